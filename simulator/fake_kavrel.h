// A simulated Kavrel device for the tests and kavrel-sim: answers command lines from a handler
// table over a key/value store, and serves them on the controlling side of a pseudo-terminal
// (POSIX only).
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace kavrel::sim {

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

// How the device answers the settings commands: LOAD, SAVEALL, RADIOLOAD, the four RADIOSAVE
// forms, CONTROLLOAD and CONTROLSAVE.
struct SettingsBehaviour {
    // The radio format version: what RADIOLOAD reports and the one RADIOSAVE form accepted (the
    // other forms answer UNKNOWN, as firmware of that version does).
    int radio_version = 4;
    // Without radio or control support those commands answer UNKNOWN and LOAD leaves their keys
    // out.
    bool radio_supported = true;
    bool control_supported = true;
    // Command word to the one line answered instead of the real answer (nothing is stored).
    std::map<std::string, std::string> fail_with;
    // Command words answered with nothing at all.
    std::set<std::string> silent_to;
    // Key to the value a save stores instead of the one sent, so that a read-back differs.
    std::map<std::string, std::string> store_instead;
    // Lines sent before every answer, as firmware that prints progress does.
    std::vector<std::string> extra_lines;
    // Added to the wait before each reply line.
    std::chrono::milliseconds delay{0};
};

// What the serving loop tells an observer: the port was opened (the device resets), or a line
// was received or sent (without its line ending).
enum class LineEvent { Opened, Received, Sent };

// The device's protocol side: a table from command word (the text before the first "|") to
// handler, over the settings the device stores (general, RADIO_ and CONTROL_ keys, with the
// empty text for an empty value). Lines without a handler get "UNKNOWN".
// Configure it before serving starts; look at `received` after serving has stopped.
class FakeKavrel {
  public:
    using Store = std::map<std::string, std::string>;
    using Handler = std::function<FakeReplies(FakeKavrel& device, const std::string& line)>;
    using Observer =
        std::function<void(const FakeKavrel& device, LineEvent event, const std::string& line)>;

    FakeKavrel();

    void set_handler(const std::string& command, Handler handler);
    // The replies to one received line (without its line ending).
    FakeReplies answer(const std::string& line);

    // Starts with a plausible station's settings; see fake_kavrel_settings.cpp.
    Store store;
    SettingsBehaviour settings;
    TestMailBehaviour test_mail;
    std::vector<std::string> received;
    // Called on the serving thread; none by default.
    Observer observer;

  private:
    std::map<std::string, Handler> handlers_;
};

// The settings a fresh fake device stores.
FakeKavrel::Store default_fake_store();
// Registers the settings commands' handlers on `device`.
void add_settings_handlers(FakeKavrel& device);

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

}  // namespace kavrel::sim
