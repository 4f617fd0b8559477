// A radio served by the real serial worker on a fresh pseudo-terminal, with the events it sent.
#pragma once

#include <gtest/gtest.h>

#include <QThread>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "rigmock/serial_worker.h"
#include "tests/support/pty_pair.h"

namespace rigmock::testing {

using namespace std::chrono_literals;

// A worker serving `radio` on the device side of a fresh pty, with no reply delay and the
// faults asked for.
class RadioRun {
  public:
    RadioRun(radios::ServedRadio& radio, int baud, const WorkerFaults& faults = {}) {
        const QString port = QString::fromStdString(pty.device_path());
        thread_.reset(QThread::create([this, port, baud, &radio, faults] {
            serve_radio(port, baud, events, actions, stop, radio, 0, 0, nullptr, faults);
        }));
        thread_->start();
        EXPECT_TRUE(wait_until([this] { return count(EventKind::State) > 0; }));
    }
    ~RadioRun() {
        stop.set();
        thread_->wait();
        // Taking the last events through the queue's lock orders them before the queue goes
        // (the thread's end is a Qt wait that ThreadSanitizer cannot see).
        while (events.try_take()) {
        }
    }
    RadioRun(const RadioRun&) = delete;
    RadioRun& operator=(const RadioRun&) = delete;

    bool wait_until(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < deadline) {
            while (std::optional<Event> event = events.try_take()) {
                seen.push_back(std::move(*event));
            }
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }
    std::size_t count(EventKind kind) const {
        std::size_t n = 0;
        for (const Event& e : seen) {
            n += e.kind == kind ? 1 : 0;
        }
        return n;
    }
    bool logged(const std::string& line) {
        return wait_until([&] {
            for (const Event& e : seen) {
                if (e.kind == EventKind::Log && std::get<std::string>(e.data) == line) {
                    return true;
                }
            }
            return false;
        });
    }
    std::string opened() const {
        for (const Event& e : seen) {
            if (e.kind == EventKind::Opened) {
                return std::get<std::string>(e.data);
            }
        }
        return {};
    }
    SidesState last_state() const {
        SidesState state;
        for (const Event& e : seen) {
            if (const auto* sides = std::get_if<SidesState>(&e.data)) {
                state = *sides;
            }
        }
        return state;
    }

    kavrel::testing::PtyPair pty;
    EventQueue events;
    ActionQueue actions;
    StopEvent stop;
    std::vector<Event> seen;

  private:
    std::unique_ptr<QThread> thread_;
};

}  // namespace rigmock::testing
