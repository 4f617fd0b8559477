// A simulated Kavrel device for the tests and kavrel-sim: answers command lines from a handler
// table over a key/value store, and serves them on the controlling side of a pseudo-terminal
// (POSIX only).
#include "simulator/fake_kavrel.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace kavrel::sim {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds POLL_INTERVAL{10};
constexpr std::size_t MAX_PENDING_BYTES = 64 * 1024;
constexpr char UNKNOWN_REPLY[] = "UNKNOWN";
constexpr char LINE_ENDING[] = "\r\n";  // the firmware prints lines the way serial consoles do

FakeReplies answer_test_mail(FakeKavrel& device, const std::string&) {
    const TestMailBehaviour& behaviour = device.test_mail;
    if (behaviour.silent) {
        return {};
    }
    FakeReplies replies;
    for (const std::string& line : behaviour.progress) {
        replies.push_back({behaviour.delay, line});
    }
    replies.push_back({behaviour.delay, behaviour.answer});
    return replies;
}

std::string command_word(const std::string& line) {
    return line.substr(0, line.find('|'));
}

enum class PortState { Closed, Idle, Readable, Gone };

// Waits up to POLL_INTERVAL for input; tells whether the device side is open and has sent bytes.
PortState poll_port(int fd) {
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(POLL_INTERVAL.count()));
    if (ready < 0) {
        return errno == EINTR ? PortState::Idle : PortState::Gone;
    }
    if ((p.revents & POLLNVAL) != 0) {
        return PortState::Gone;
    }
    if ((p.revents & POLLHUP) != 0) {
        return PortState::Closed;
    }
    return (p.revents & POLLIN) != 0 ? PortState::Readable : PortState::Idle;
}

// Reads what is waiting; false when the device side has hung up.
bool read_waiting(int fd, std::string& pending) {
    char chunk[4096];
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) {
        return n < 0 && (errno == EAGAIN || errno == EINTR);
    }
    pending.append(chunk, static_cast<std::size_t>(n));
    if (pending.size() > MAX_PENDING_BYTES) {
        pending.clear();
    }
    return true;
}

void write_line(int fd, const std::string& line) {
    const std::string bytes = line + LINE_ENDING;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            return;  // the port went away; the next poll notices
        }
        done += static_cast<std::size_t>(n);
    }
}

// Sleeps in short steps so that stopping is never held up by a long reply delay.
bool pause_for(milliseconds delay, const std::atomic<bool>& stop) {
    const auto end = Clock::now() + delay;
    while (Clock::now() < end) {
        if (stop) {
            return false;
        }
        std::this_thread::sleep_for(std::min<Clock::duration>(POLL_INTERVAL, end - Clock::now()));
    }
    return !stop;
}

// One power-on of the device: from the port's opening until it closes or serving stops.
class Session {
  public:
    Session(FakeKavrel& device, int fd, const FakeBoot& boot, const std::atomic<bool>& stop)
        : device_(device), fd_(fd), boot_(boot), stop_(stop), opened_(Clock::now()) {}

    // Returns when the device side closes (true) or is gone for good / stop is set (false).
    bool run() {
        notify(LineEvent::Opened, {});
        while (!stop_) {
            const PortState state = poll_port(fd_);
            if (state == PortState::Closed || state == PortState::Gone) {
                return state == PortState::Closed;
            }
            send_banner_when_due();
            if (state == PortState::Readable && !read_waiting(fd_, pending_)) {
                return true;
            }
            if (Clock::now() - opened_ < boot_.reset_time) {
                pending_.clear();  // still resetting: the bytes are lost
                continue;
            }
            answer_pending_lines();
        }
        return false;
    }

  private:
    void send_banner_when_due() {
        if (banner_sent_ || boot_.banner.empty() || Clock::now() - opened_ < boot_.banner_delay) {
            return;
        }
        banner_sent_ = true;
        send(boot_.banner);
    }

    void answer_pending_lines() {
        std::size_t end = 0;
        while ((end = pending_.find('\n')) != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            notify(LineEvent::Received, line);
            for (const FakeReply& reply : device_.answer(line)) {
                if (!pause_for(reply.delay, stop_)) {
                    return;
                }
                send(reply.line);
            }
        }
    }

    void send(const std::string& line) {
        write_line(fd_, line);
        notify(LineEvent::Sent, line);
    }

    void notify(LineEvent event, const std::string& line) const {
        if (device_.observer) {
            device_.observer(device_, event, line);
        }
    }

    FakeKavrel& device_;
    int fd_;
    const FakeBoot& boot_;
    const std::atomic<bool>& stop_;
    Clock::time_point opened_;
    std::string pending_;
    bool banner_sent_ = false;
};

}  // namespace

FakeKavrel::FakeKavrel() : store(default_fake_store()) {
    set_handler("TESTMAIL", answer_test_mail);
    add_settings_handlers(*this);
}

void FakeKavrel::set_handler(const std::string& command, Handler handler) {
    handlers_[command] = std::move(handler);
}

FakeReplies FakeKavrel::answer(const std::string& line) {
    received.push_back(line);
    const std::string word = command_word(line);
    if (settings.silent_to.count(word) != 0) {
        return {};
    }
    FakeReplies replies;
    for (const std::string& extra : settings.extra_lines) {
        replies.push_back({milliseconds{0}, extra});
    }
    const auto failure = settings.fail_with.find(word);
    const auto handler = handlers_.find(word);
    FakeReplies answer =
        failure != settings.fail_with.end() ? FakeReplies{{milliseconds{0}, failure->second}}
        : handler == handlers_.end()        ? FakeReplies{{milliseconds{0}, UNKNOWN_REPLY}}
                                            : handler->second(*this, line);
    replies.insert(replies.end(), answer.begin(), answer.end());
    for (FakeReply& reply : replies) {
        reply.delay += settings.delay;
    }
    return replies;
}

void serve_fake_kavrel(FakeKavrel& device, int fd, const FakeBoot& boot, bool wait_for_open,
                       const std::atomic<bool>& stop) {
    while (!stop) {
        if (wait_for_open && poll_port(fd) == PortState::Closed) {
            std::this_thread::sleep_for(POLL_INTERVAL);  // a hung-up pty polls ready at once
            continue;
        }
        if (!Session(device, fd, boot, stop).run()) {
            return;
        }
        if (!wait_for_open) {
            std::this_thread::sleep_for(POLL_INTERVAL);
        }
    }
}

FakeKavrelThread::FakeKavrelThread(FakeKavrel& device, int fd, FakeBoot boot)
    : thread_([this, &device, fd, boot = std::move(boot)] {
          serve_fake_kavrel(device, fd, boot, true, stop_);
      }) {}

FakeKavrelThread::~FakeKavrelThread() {
    stop();
}

void FakeKavrelThread::stop() {
    stop_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
}

}  // namespace kavrel::sim
