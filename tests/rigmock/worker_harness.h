// Runs a serial worker on one end of a pseudo-terminal pair and collects what it reports.
#pragma once

#include <QThread>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rigmock/serial_worker.h"
#include "tests/support/pty_pair.h"

namespace rigmock::testing {

// A clock that moves only when the test moves it; read from the worker's thread.
class ManualClock final : public kavrel::serial::Clock {
  public:
    double now() const override { return now_.load(); }
    void advance(double seconds) { now_.store(now_.load() + seconds); }

  private:
    std::atomic<double> now_{5000.0};
};

struct WorkerOptions {
    int baud = 9600;
    int response_delay_ms = DEFAULT_RESPONSE_DELAY_MS;
    int char_delay_ms = DEFAULT_CHAR_DELAY_MS;
    const kavrel::serial::Clock* clock = nullptr;
    std::string port;  // the pty's device side when empty
};

class WorkerRun {
  public:
    explicit WorkerRun(const WorkerOptions& options = {});
    ~WorkerRun();
    WorkerRun(const WorkerRun&) = delete;
    WorkerRun& operator=(const WorkerRun&) = delete;

    // Takes the events that arrived into `seen` until `done` holds or the time is up.
    bool wait_until(const std::function<bool()>& done,
                    std::chrono::milliseconds timeout = std::chrono::seconds(5));
    bool wait_for_log(const std::string& line,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5));
    bool wait_for_kind(EventKind kind, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Ends the worker and waits for its thread.
    void stop_and_join();

    std::vector<std::string> log_lines() const;
    std::size_t count(EventKind kind) const;
    std::size_t count_log(const std::string& line) const;
    // The last heartbeat seen, or a default one.
    Heartbeat last_heartbeat() const;

    kavrel::testing::PtyPair pty;
    EventQueue events;
    ActionQueue actions;
    StopEvent stop;
    Radio radio;
    std::vector<Event> seen;

  private:
    void drain();
    std::unique_ptr<QThread> thread_;
};

}  // namespace rigmock::testing
