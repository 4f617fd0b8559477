// What the tests of Rigmock's window share: a worker the test plays itself, children found by
// name, a dialog service that records its boxes, and waiting on a window whose real worker runs.
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QString>
#include <QThread>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "rigmock/simulator_window.h"

namespace rigmock::testing {

struct Shown {
    QString title;
    QString message;
};

// Records every box the window shows and answers the save dialog with `answer`.
class RecordingWindowDialogs final : public WindowDialogs {
  public:
    void error(const QString& title, const QString& message, QWidget*) override {
        shown.push_back({title, message});
    }
    std::optional<QString> save_file_name(const QString& suggested, const QString& suffix,
                                          QWidget*) override {
        asked_name = suggested;
        asked_suffix = suffix;
        return answer;
    }

    std::vector<Shown> shown;
    std::optional<QString> answer;
    QString asked_name;
    QString asked_suffix;
};

// Gives the window a worker thread that does nothing: the test plays the worker through the event
// queue the window hands it, kept in `job`, which must outlive the window.
inline void play_worker(WindowServices& services, std::optional<WorkerJob>& job) {
    services.start_worker = [&job](const WorkerJob& started) {
        job.emplace(started);
        std::unique_ptr<QThread> thread(QThread::create([] {}));
        thread->start();
        return thread;
    };
}

// The child called `name`, or a failed expectation naming it.
template <typename T>
T* named_child(const QObject& parent, const char* name) {
    T* found = parent.findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Lets the window take its worker's events until `done` holds, for five seconds at most.
inline bool pump_until(SimulatorWindow& window, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        window.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// Connects the window's real worker and waits for the radio's first state line.
inline bool connect_and_wait(SimulatorWindow& window) {
    auto* state_line = named_child<QLabel>(window, "state_line");
    window.connect_or_disconnect();
    return state_line != nullptr && pump_until(window, [state_line] {
               return state_line->text().startsWith(QStringLiteral("Actual"));
           });
}

}  // namespace rigmock::testing
