// How long window events wait while an exchange waits for a silent device, and for a chatty one,
// against an idle loop.
//
// A chain of posted events stands in for the window's work: each event, when processed, records
// how long it sat in the queue and posts the next one. The same chain runs first under an idle
// event loop (the baseline), then while a reply wait reads a pty through the real QSerialPort
// connection and pumps events as the exchanges do: once with the device silent, once with a
// device that sends a line every 10 ms. Goal: no event waits longer than 50 ms in either wait.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "core/link/protocol.h"
#include "core/link/reply_lines.h"
#include "core/link/serial_connection.h"
#include "serial/clock.h"
#include "tests/support/pty_pair.h"

namespace {

constexpr double RUN_SECONDS = 3.0;
constexpr std::chrono::milliseconds CHATTY_LINE_GAP{10};
constexpr double GOAL_MS = 50.0;
const QEvent::Type PROBE_EVENT = static_cast<QEvent::Type>(QEvent::registerEventType());

// Posts itself an event, and on receiving it records the wait and posts the next.
class QueueProbe final : public QObject {
  public:
    void start() {
        clock_.start();
        running_ = true;
        post();
    }
    void stop() { running_ = false; }
    const std::vector<double>& waits_ms() const { return waits_ms_; }

  protected:
    void customEvent(QEvent* event) override {
        if (event->type() != PROBE_EVENT || !running_) {
            return;
        }
        waits_ms_.push_back(static_cast<double>(clock_.nsecsElapsed() - posted_ns_) / 1e6);
        post();
    }

  private:
    void post() {
        posted_ns_ = clock_.nsecsElapsed();
        QCoreApplication::postEvent(this, new QEvent(PROBE_EVENT));
    }

    QElapsedTimer clock_;
    qint64 posted_ns_ = 0;
    bool running_ = false;
    std::vector<double> waits_ms_;
};

struct Figures {
    double max_ms = 0;
    double p99_ms = 0;
    std::size_t events = 0;
};

Figures summarize(std::vector<double> waits) {
    if (waits.empty()) {
        return {};
    }
    std::sort(waits.begin(), waits.end());
    return {waits.back(), waits[waits.size() * 99 / 100], waits.size()};
}

Figures idle_loop() {
    QueueProbe probe;
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(RUN_SECONDS * 1000), &loop, &QEventLoop::quit);
    probe.start();
    loop.exec();
    probe.stop();
    return summarize(probe.waits_ms());
}

// Reads lines through a reply wait for RUN_SECONDS while the probe measures the event waits.
// Returns the figures and the number of lines read.
std::pair<Figures, int> reply_wait(const QString& port) {
    const auto connection = kavrel::link::open_serial(port, kavrel::link::READ_TIMEOUT_SECONDS);
    const kavrel::serial::SteadyClock clock;
    kavrel::link::ReplyReader reader(
        *connection, clock, [] { QCoreApplication::processEvents(); }, RUN_SECONDS);
    QueueProbe probe;
    probe.start();
    int lines = 0;
    while (reader.next()) {
        ++lines;
    }
    probe.stop();
    QCoreApplication::processEvents();  // drop the last probe event
    return {summarize(probe.waits_ms()), lines};
}

Figures silent_reply_wait(const QString& port) {
    const auto [figures, lines] = reply_wait(port);
    if (lines != 0) {
        std::fprintf(stderr, "the pty was expected to stay silent\n");
    }
    return figures;
}

// The device side sends "PROGRESS n" every CHATTY_LINE_GAP while the wait reads.
Figures chatty_reply_wait(kavrel::testing::PtyPair& pty) {
    std::atomic<bool> running{true};
    std::thread device([&pty, &running] {
        // The settle wait of the open discards the first 2.5 s; the lines after it count.
        for (int n = 0; running; ++n) {
            pty.write("PROGRESS " + std::to_string(n) + "\n");
            std::this_thread::sleep_for(CHATTY_LINE_GAP);
        }
    });
    const auto [figures, lines] = reply_wait(QString::fromStdString(pty.device_path()));
    running = false;
    device.join();
    std::printf("chatty device: %d lines read in %.1f s\n", lines, RUN_SECONDS);
    return figures;
}

void print(const char* name, const Figures& f) {
    std::printf("%-28s events %8zu   longest wait %8.3f ms   p99 %8.3f ms\n", name, f.events,
                f.max_ms, f.p99_ms);
}

void compare(const char* name, const Figures& wait, const Figures& baseline) {
    std::printf("longest wait, %s / idle loop: %.1fx; against the 50 ms goal: %.2f (%s)\n", name,
                wait.max_ms / std::max(baseline.max_ms, 1e-3), wait.max_ms / GOAL_MS,
                wait.max_ms <= GOAL_MS ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    kavrel::testing::PtyPair silent_pty;
    kavrel::testing::PtyPair chatty_pty;
    const Figures baseline = idle_loop();
    const Figures silent = silent_reply_wait(QString::fromStdString(silent_pty.device_path()));
    const Figures chatty = chatty_reply_wait(chatty_pty);
    print("idle event loop (baseline)", baseline);
    print("silent reply wait over pty", silent);
    print("line every 10 ms over pty", chatty);
    compare("silent reply wait", silent, baseline);
    compare("line every 10 ms", chatty, baseline);
    return silent.max_ms <= GOAL_MS && chatty.max_ms <= GOAL_MS ? 0 : 1;
}
