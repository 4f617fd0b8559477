// A fake Kavrel device for end-to-end tests: answers command lines from a handler table over
// a key/value store, and serves them on the controlling side of a pseudo-terminal (POSIX only).
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace kavrel::testing {

// One line the fake device sends, after waiting `delay` (counted from the previous line).
struct FakeReply {
    std::chrono::milliseconds delay{0};
    std::string line;
};
using FakeReplies = std::vector<FakeReply>;

// How the device answers TESTMAIL.
struct TestMailBehaviour {
    std::string answer = "MAIL_OK";
    std::vector<std::string> progress;   // lines sent before the answer
    std::chrono::milliseconds delay{0};  // before each line
    bool silent = false;                 // answer nothing at all
};

// The device's protocol side: a table from command word (the text before the first "|") to
// handler, over the settings the device stores. Lines without a handler get "UNKNOWN".
// Configure it before serving starts; look at `received` after serving has stopped.
class FakeKavrel {
  public:
    using Store = std::map<std::string, std::string>;
    using Handler = std::function<FakeReplies(FakeKavrel& device, const std::string& line)>;

    FakeKavrel();

    void set_handler(const std::string& command, Handler handler);
    // The replies to one received line (without its line ending).
    FakeReplies answer(const std::string& line);

    Store store;
    TestMailBehaviour test_mail;
    std::vector<std::string> received;

  private:
    std::map<std::string, Handler> handlers_;
};

// What the device does when its port is opened: it resets, sends `banner` after `banner_delay`
// and ignores everything it receives until `reset_time` has passed.
struct FakeBoot {
    std::chrono::milliseconds reset_time{1000};
    std::chrono::milliseconds banner_delay{200};
    std::string banner = "Kavrel boot";
};

// Serves `device` on `fd`, the controlling side of a pty. With `wait_for_open`, every opening of
// the pty's device side (seen as the end of its hang-up) resets the device; without, it resets
// once at the start. Runs until `stop` is set.
void serve_fake_kavrel(FakeKavrel& device, int fd, const FakeBoot& boot, bool wait_for_open,
                       const std::atomic<bool>& stop);

// Runs serve_fake_kavrel on a thread for the lifetime of the object.
class FakeKavrelThread {
  public:
    FakeKavrelThread(FakeKavrel& device, int fd, FakeBoot boot = {});
    ~FakeKavrelThread();
    FakeKavrelThread(const FakeKavrelThread&) = delete;
    FakeKavrelThread& operator=(const FakeKavrelThread&) = delete;

    // Stops serving and joins the thread; the device may be inspected afterwards.
    void stop();

  private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace kavrel::testing
