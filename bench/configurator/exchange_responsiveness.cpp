// How long window events wait while an exchange waits for a silent device, against an idle loop.
//
// A chain of posted events stands in for the window's work: each event, when processed, records
// how long it sat in the queue and posts the next one. The same chain runs first under an idle
// event loop (the baseline), then while a reply wait reads a silent pty through the real
// QSerialPort connection and pumps events as the exchanges do. Goal: no event waits longer than
// 50 ms during the silent wait.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "configurator/link/protocol.h"
#include "configurator/link/reply_lines.h"
#include "configurator/link/serial_connection.h"
#include "serial/clock.h"
#include "tests/support/pty_pair.h"

namespace {

constexpr double RUN_SECONDS = 3.0;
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

Figures silent_reply_wait(const QString& port) {
    const auto connection = kavrel::link::open_serial(port, kavrel::link::READ_TIMEOUT_SECONDS);
    const kavrel::serial::SteadyClock clock;
    kavrel::link::ReplyReader reader(
        *connection, clock, [] { QCoreApplication::processEvents(); }, RUN_SECONDS);
    QueueProbe probe;
    probe.start();
    const bool silent = !reader.next().has_value();
    probe.stop();
    QCoreApplication::processEvents();  // drop the last probe event
    if (!silent) {
        std::fprintf(stderr, "the pty was expected to stay silent\n");
    }
    return summarize(probe.waits_ms());
}

void print(const char* name, const Figures& f) {
    std::printf("%-28s events %8zu   longest wait %8.3f ms   p99 %8.3f ms\n", name, f.events,
                f.max_ms, f.p99_ms);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    kavrel::testing::PtyPair pty;
    const Figures baseline = idle_loop();
    const Figures waiting = silent_reply_wait(QString::fromStdString(pty.device_path()));
    print("idle event loop (baseline)", baseline);
    print("silent reply wait over pty", waiting);
    std::printf("longest wait, silent reply wait / idle loop: %.1fx\n",
                waiting.max_ms / std::max(baseline.max_ms, 1e-3));
    std::printf("longest wait against the 50 ms goal: %.2f of the goal (%s)\n",
                waiting.max_ms / GOAL_MS, waiting.max_ms <= GOAL_MS ? "met" : "MISSED");
    return waiting.max_ms <= GOAL_MS ? 0 : 1;
}
