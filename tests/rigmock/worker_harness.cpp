// Runs a serial worker on one end of a pseudo-terminal pair and collects what it reports.
#include "tests/rigmock/worker_harness.h"

#include <QString>
#include <thread>

namespace rigmock::testing {

// The lambda copies the port name and the options, so the caller's WorkerOptions may go away once
// this returns. It reaches the queues, stop event and radio through this, and holds the clock as a
// bare pointer, so both must outlive the thread.
WorkerRun::WorkerRun(const WorkerOptions& options) {
    const QString port =
        QString::fromStdString(options.port.empty() ? pty.device_path() : options.port);
    thread_.reset(QThread::create([this, port, options] {
        serial_worker(port, options.baud, events, actions, stop, &radio, options.response_delay_ms,
                      options.char_delay_ms, options.clock);
    }));
    thread_->start();
}

WorkerRun::~WorkerRun() {
    // The thread has to end here, while the members it works on still exist; they are destroyed
    // only after this body.
    stop_and_join();
}

// May run twice, by hand and then from the destructor: waiting on a finished thread returns at
// once. The drain comes after the wait so that the worker's last events, such as Closed, reach
// seen.
void WorkerRun::stop_and_join() {
    stop.set();
    if (thread_) {
        thread_->wait();
    }
    drain();
}

void WorkerRun::drain() {
    while (std::optional<Event> event = events.try_take()) {
        seen.push_back(std::move(*event));
    }
}

// Runs done on the calling thread right after a drain, so it can read seen without a lock. It is
// called at least once, even with a zero timeout, and then about every 2 ms, which matters when it
// has side effects.
bool WorkerRun::wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        drain();
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool WorkerRun::wait_for_log(const std::string& line, std::chrono::milliseconds timeout) {
    return wait_until([&] { return count_log(line) > 0; }, timeout);
}

bool WorkerRun::wait_for_kind(EventKind kind, std::chrono::milliseconds timeout) {
    return wait_until([&] { return count(kind) > 0; }, timeout);
}

std::vector<std::string> WorkerRun::log_lines() const {
    std::vector<std::string> lines;
    for (const Event& event : seen) {
        if (event.kind == EventKind::Log) {
            lines.push_back(std::get<std::string>(event.data));
        }
    }
    return lines;
}

std::size_t WorkerRun::count(EventKind kind) const {
    std::size_t n = 0;
    for (const Event& event : seen) {
        n += event.kind == kind ? 1 : 0;
    }
    return n;
}

std::size_t WorkerRun::count_log(const std::string& line) const {
    std::size_t n = 0;
    for (const std::string& logged : log_lines()) {
        n += logged == line ? 1 : 0;
    }
    return n;
}

// Later heartbeats overwrite earlier ones.
Heartbeat WorkerRun::last_heartbeat() const {
    Heartbeat beat;
    for (const Event& event : seen) {
        if (event.kind == EventKind::Heartbeat) {
            beat = std::get<Heartbeat>(event.data);
        }
    }
    return beat;
}

}  // namespace rigmock::testing
