// Times the serial worker end to end over pseudo-terminals: the CAT round trip against a minimal
// blocking responder measured in the same run, reply pacing with the default timing, a flood
// through the worker and the window together, and a controller's sets with the tracking plot
// shown against hidden.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "rigmock/serial_worker.h"
#include "rigmock/simulator_window.h"
#include "rigmock/timing_box.h"
#include "rigmock/tracking_plot.h"
#include "serial/clock.h"
#include "serial/port_order.h"
#include "tests/support/pty_pair.h"

namespace {

using namespace std::chrono_literals;
using steady = std::chrono::steady_clock;
using kavrel::testing::PtyPair;

constexpr int ROUND_TRIPS = 5000;
constexpr int ROUND_TRIP_BLOCK = 100;
constexpr int WARM_UP = 200;
constexpr int PACED_QUERIES = 200;
constexpr auto FLOOD_TIME = 10s;
// The tracking rounds: sets per round (each FA and FB), rounds per kind, the step per set and
// where the sides start.
constexpr long long TRACKING_ROUND_SETS = 5000;
constexpr int TRACKING_ROUNDS = 3;
// A round moves each side by 5000 x 10 = 50,000 Hz, so the six rounds end 300,000 Hz away from the
// start.
constexpr long long TRACKING_STEP_HZ = 10;
constexpr long long TRACKING_RX_HZ = 435000000;
constexpr long long TRACKING_TX_HZ = 145000000;
constexpr char QUERY[] = "FA;";
// Serves both as the minimal responder's answer and as the text the worker's reply must equal, so
// it has to match the frequency the worker's radio starts with.
constexpr char REPLY[] = "FA00435640000;";
// sizeof counts the closing zero byte: 15 - 1 = 14.
constexpr std::size_t REPLY_SIZE = sizeof REPLY - 1;

double ms_since(steady::time_point from, steady::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Figures {
    double median = 0;
    double p99 = 0;
    double min = 0;
};

// Takes the samples by value, so sorting leaves the caller's order alone. The list must not be
// empty, since size() - 1 would wrap around.
Figures figures(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) {
        // Rounds the position down without interpolating: for 5000 samples the median is element
        // 2499 (0.5 x 4999 = 2499.5) and p99 is element 4949.
        return samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1))];
    };
    return {at(0.5), at(0.99), samples.front()};
}

// The least a CAT responder can do: blocking reads, one reply per ";".
class MinimalResponder {
  public:
    explicit MinimalResponder(const std::string& path)
        : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY)), thread_([this] { run(); }) {}
    ~MinimalResponder() {
        // The flag, the join and the close must keep this order, so that the thread never polls or
        // reads a closed descriptor. The join can take up to one 50 ms poll.
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }

  private:
    void run() {
        char chunk[4096];
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The 50 ms limit lets the loop look at stop_ again when no query comes; a timeout and
            // an error both lead back to that check.
            if (::poll(&p, 1, 50) <= 0) {
                continue;
            }
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            // One read may bring several queries, and each ";" gets its own reply. A failed read
            // gives -1, so the loop body is skipped.
            for (ssize_t i = 0; i < n; ++i) {
                if (chunk[i] == ';' && ::write(fd_, REPLY, REPLY_SIZE) < 0) {
                    return;
                }
            }
        }
    }

    // Members are initialised in this order, so the descriptor and the stop flag are ready before
    // thread_ starts run(). Moving thread_ up would let it use them too early.
    int fd_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A worker on its own QThread, its events drained by the caller.
class WorkerOnPty {
  public:
    WorkerOnPty(PtyPair& pty, int delay_ms, int gap_ms) {
        const QString port = QString::fromStdString(pty.device_path());
        thread_.reset(QThread::create([this, port, delay_ms, gap_ms] {
            rigmock::serial_worker(port, 115200, events_, actions_, stop_, nullptr, delay_ms,
                                   gap_ms);
        }));
        thread_->start();
        // Returns only after the worker has queued three events, so the caller's first query does
        // not include the start of the thread.
        while (events_.size() < 3) {
            std::this_thread::sleep_for(1ms);
        }
    }
    ~WorkerOnPty() {
        // Tells the worker to stop before waiting for it, while the queues it uses are still
        // alive. The pty belongs to the caller and must outlive this object.
        stop_.set();
        thread_->wait();
    }
    void drain() {
        while (events_.try_take()) {
        }
    }

  private:
    rigmock::EventQueue events_;
    rigmock::ActionQueue actions_;
    rigmock::StopEvent stop_;
    std::unique_ptr<QThread> thread_;
};

// worker is null for the minimal responder, which has no events to drain. A reply that differs
// from REPLY ends the whole program, so no figure is built on a failed exchange.
std::vector<double> round_trips(PtyPair& pty, int count, WorkerOnPty* worker) {
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) {
        const auto asked = steady::now();
        pty.write(QUERY);
        if (pty.read_exactly(REPLY_SIZE, 2000) != REPLY) {
            std::fprintf(stderr, "round trip %d: wrong or missing reply\n", i);
            std::exit(1);
        }
        // The sample is closed before draining, so emptying the queue is not counted as part of
        // the round trip.
        samples.push_back(ms_since(asked, steady::now()));
        if (worker) {
            worker->drain();
        }
    }
    return samples;
}

void bench_round_trip() {
    // Both responders run at once and take turns in short blocks, so a change of machine load
    // during the run falls on both alike.
    PtyPair minimal_pty;
    // Declared after its pty, and so destroyed before it; the same holds for the worker below.
    MinimalResponder responder(minimal_pty.device_path());
    PtyPair worker_pty;
    WorkerOnPty worker(worker_pty, 0, 0);
    // The returned samples are dropped: these rounds only bring both sides up to speed.
    round_trips(minimal_pty, WARM_UP, nullptr);
    round_trips(worker_pty, WARM_UP, &worker);
    std::vector<double> minimal;
    std::vector<double> served;
    // Runs 50 turns of 100 queries for each side. The blocks are pooled, so the median and p99 are
    // taken over all 5000 samples and not averaged from block figures.
    for (int done = 0; done < ROUND_TRIPS; done += ROUND_TRIP_BLOCK) {
        const std::vector<double> base_block = round_trips(minimal_pty, ROUND_TRIP_BLOCK, nullptr);
        const std::vector<double> our_block = round_trips(worker_pty, ROUND_TRIP_BLOCK, &worker);
        minimal.insert(minimal.end(), base_block.begin(), base_block.end());
        served.insert(served.end(), our_block.begin(), our_block.end());
    }

    const Figures base = figures(minimal);
    const Figures ours = figures(served);
    std::printf("CAT round trip, %d queries, delay 0, gap 0 (ms)\n", ROUND_TRIPS);
    std::printf("  minimal responder  median %.3f  p99 %.3f\n", base.median, base.p99);
    std::printf("  serial worker      median %.3f  p99 %.3f\n", ours.median, ours.p99);
    std::printf("  ratio              median %.2fx (goal <= 1.5x)  p99 %.2fx (goal <= 3x)\n",
                ours.median / base.median, ours.p99 / base.p99);
}

// Separates the two delays by stamping each arriving piece: query to first byte shows the response
// delay, first to last byte shows the gap between characters.
void bench_pacing() {
    PtyPair pty;
    WorkerOnPty worker(pty, rigmock::DEFAULT_RESPONSE_DELAY_MS, rigmock::DEFAULT_CHAR_DELAY_MS);
    std::vector<double> first_byte;
    std::vector<double> spread;
    for (int i = 0; i < PACED_QUERIES; ++i) {
        const auto asked = steady::now();
        pty.write(QUERY);
        std::string reply;
        steady::time_point first{};
        steady::time_point last{};
        while (reply.size() < REPLY_SIZE) {
            const std::string chunk = pty.read_some(2000);
            if (chunk.empty()) {
                std::fprintf(stderr, "paced query %d: no reply\n", i);
                std::exit(1);
            }
            last = steady::now();
            // first is fixed by the piece that finds reply still empty, while last moves on with
            // each piece. This must run before the append. A reply that came in one piece would
            // have a spread of 0.
            first = reply.empty() ? last : first;
            reply += chunk;
        }
        first_byte.push_back(ms_since(asked, first));
        spread.push_back(ms_since(first, last));
        worker.drain();
    }
    const Figures delay = figures(first_byte);
    const Figures gaps = figures(spread);
    // The text names 20 ms and 1 ms itself, so it and the goals below must be changed together
    // with the default constants. The spread goal of 13 ms comes from the 13 gaps between 14
    // bytes.
    std::printf("Pacing with the defaults (20 ms delay, 1 ms gap), %d queries (ms)\n",
                PACED_QUERIES);
    std::printf("  first byte after query  min %.2f (goal >= 20)  median %.2f (goal <= 21.5)\n",
                delay.min, delay.median);
    std::printf("  14-byte reply spread    min %.2f (goal >= 13)  median %.2f (goal <= 16)\n",
                gaps.min, gaps.median);
}

// The first two fields of statm are the total and the resident size in pages. With 4096-byte pages
// each counts as 4 kB, so 10,000 resident pages give 40,000. If the file cannot be read the result
// is 0.
long resident_kb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Reads the worker's received-byte count from the window's own status text: "| RX 1200 / TX" gives
// 1200. Without a match it returns -1, which the callers take as not connected yet, so this
// pattern must follow the wording of the status line.
long long status_rx_bytes(const QLabel* status) {
    static const QRegularExpression RX(QStringLiteral("\\| RX (\\d+) / TX"));
    const auto match = RX.match(status->text());
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// Sends errors to stderr and answers the file question with no name, so nothing in an unattended
// run waits for a user.
class SilentDialogs final : public rigmock::WindowDialogs {
  public:
    void error(const QString& title, const QString& message, QWidget*) override {
        std::fprintf(stderr, "dialog %s: %s\n", qPrintable(title), qPrintable(message));
    }
    std::optional<QString> save_file_name(const QString&, const QString&, QWidget*) override {
        return std::nullopt;
    }
};

// name must be the object name of a TimingBox in the window that contains a QLineEdit: findChild
// gives null when nothing matches, and the result is used directly.
void set_timing_text(rigmock::SimulatorWindow& window, const char* name, const char* text) {
    window.findChild<rigmock::TimingBox*>(QLatin1String(name))
        ->findChild<QLineEdit*>()
        ->setText(QLatin1String(text));
}

void bench_flood() {
    PtyPair pty;
    SilentDialogs dialogs;
    const kavrel::serial::SteadyClock clock;
    const QString port = QString::fromStdString(pty.device_path());
    // Keeps references to, or is built from, the objects above, so they are declared first and
    // destroyed after it.
    rigmock::SimulatorWindow window(
        {dialogs, clock, [port] { return kavrel::serial::records_named({port}); }});
    window.show();
    // Both delays are set to zero before connecting, so the flood measures processing and not the
    // configured pauses.
    set_timing_text(window, "response_delay", "0");
    set_timing_text(window, "char_delay", "0");
    const auto* status = window.findChild<QLabel*>(QStringLiteral("status_line"));
    window.connect_or_disconnect();
    // No event loop is running here, so the window is polled and Qt's events are processed by hand
    // until the status line shows a byte count.
    while (status_rx_bytes(status) < 0) {
        window.poll();
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(10ms);
    }

    std::atomic<bool> flooding{true};
    std::atomic<long long> written{0};
    std::atomic<long long> replies{0};
    // The explicit lengths keep the zero byte, which would otherwise end the string. The pieces
    // are joined with + because in a single literal the hex escape \xFF would swallow the "FA"
    // that follows it.
    const std::string pattern = std::string("\x00\xFF", 2) + "FA;AI;" + "FB00145965000;" +
                                std::string("\x7F", 1) + "SA;\r\nTN;xyz;MD;";
    std::atomic<bool> writer_done{false};
    std::thread writer([&] {
        while (flooding) {
            pty.write(pattern);
            // Counted after the write returns, so a write still blocked on a full pty is not yet
            // in the total.
            written += static_cast<long long>(pattern.size());
        }
        writer_done = true;
    });
    // Takes the replies away during the flood, so the worker is not held up by a full pty in the
    // other direction.
    std::thread reader([&] {
        while (flooding) {
            replies += static_cast<long long>(pty.read_some(50).size());
        }
    });

    // Taken once the window is connected, so the growth covers the flood and not the start-up.
    const long rss_before = resident_kb();
    std::vector<double> ticks;
    std::vector<long long> backlog;
    const auto start = steady::now();
    auto next_sample = start + 1s;
    while (steady::now() - start < FLOOD_TIME) {
        const auto tick = steady::now();
        window.poll();
        // Times only the window's poll; processEvents, with any painting it does, falls outside
        // the figure.
        ticks.push_back(ms_since(tick, steady::now()));
        QCoreApplication::processEvents();
        if (steady::now() >= next_sample) {
            // The received count comes from the status line, so the backlog also includes what the
            // window has not shown yet: 1,000,000 written and 990,000 shown gives 10,000.
            backlog.push_back(written - status_rx_bytes(status));
            // Adds to the planned time and not to the present one, so a late tick does not shift
            // later samples.
            next_sample += 1s;
        }
        // Counts the 50 ms from the start of the tick, so the work done in it shortens the sleep.
        std::this_thread::sleep_until(tick + 50ms);
    }
    flooding = false;
    while (!writer_done) {  // the writer may sit in a full pty until the window takes events
        window.poll();
        std::this_thread::sleep_for(10ms);
    }
    writer.join();
    reader.join();
    const long rss_after = resident_kb();

    const Figures tick = figures(ticks);
    std::printf("Flood, %lld s of noise and queries through worker and window\n",
                static_cast<long long>(FLOOD_TIME.count()));
    std::printf("  bytes written %lld, reply bytes read %lld\n", written.load(), replies.load());
    std::printf("  backlog (written - received by the worker) each second:");
    for (const long long b : backlog) {
        std::printf(" %lld", b);
    }
    std::printf("\n  window poll tick  median %.2f ms  p99 %.2f ms (goal: median < 50)\n",
                tick.median, tick.p99);
    std::printf("  resident memory growth %.2f MB (goal < 5 MB)\n",
                static_cast<double>(rss_after - rss_before) / 1024.0);
    window.connect_or_disconnect();
    // The window must go on polling until the worker has ended; only then may the window and the
    // pty be destroyed.
    while (window.worker_running()) {
        window.poll();
        std::this_thread::sleep_for(10ms);
    }
}

// Counts a widget's paint events.
class PaintCounter final : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        // Returning false passes the event on, so the plot still paints and its real cost is
        // measured.
        return false;
    }
};

struct TrackingRound {
    double seconds = 0;
    std::vector<double> ticks;
};

// A controller sets both sides TRACKING_ROUND_SETS times as fast as the worker takes them, every
// set a move; the round ends when the window has the last one on its plot.
TrackingRound tracking_round(PtyPair& pty, rigmock::SimulatorWindow& window,
                             const rigmock::TrackingPlot& plot, long long& hz) {
    // hz carries over from the last round, so even the first set of a round is a move: the first
    // round covers offsets 10 to 50,000, the second 50,010 to 100,000.
    const long long first_hz = hz + TRACKING_STEP_HZ;
    const long long last_hz = hz + TRACKING_ROUND_SETS * TRACKING_STEP_HZ;
    // Writes from its own thread, because a full pty would block the loop below, which has to keep
    // polling the window.
    std::thread writer([&pty, first_hz, last_hz] {
        char frame[64];
        for (long long at = first_hz; at <= last_hz; at += TRACKING_STEP_HZ) {
            // Pads to the eleven digits of a CAT frequency while the sides move in opposite
            // directions: offset 10 gives FA00435000010; and FB00144999990;, 28 characters in all.
            std::snprintf(frame, sizeof frame, "FA%011lld;FB%011lld;", TRACKING_RX_HZ + at,
                          TRACKING_TX_HZ - at);
            pty.write(frame);
        }
    });
    // A point is stored as an offset from the trace's base, so the two are added before comparing;
    // the first round ends at 435,050,000. The trace must keep collecting while the plot is
    // hidden, or a hidden round would never end.
    const auto arrived = [&plot, last_hz] {
        const auto base = plot.trace().base(0);
        return base && !plot.trace().points(0).empty() &&
               *base + plot.trace().points(0).back().offset_hz == TRACKING_RX_HZ + last_hz;
    };
    TrackingRound round;
    const auto start = steady::now();
    // The end is noticed only at a tick, so a round's time is exact to about 50 ms, little against
    // a round that lasts seconds.
    while (!arrived()) {
        const auto tick = steady::now();
        window.poll();
        round.ticks.push_back(ms_since(tick, steady::now()));
        QCoreApplication::processEvents();
        std::this_thread::sleep_until(tick + 50ms);
    }
    round.seconds = ms_since(start, steady::now()) / 1000.0;
    writer.join();
    hz = last_hz;
    return round;
}

// The tracking plot's cost: a controller's sets through worker and window with the plot shown,
// against the same with the plot hidden, in rounds taken in turn in the same run.
void bench_tracking() {
    PtyPair pty;
    SilentDialogs dialogs;
    const kavrel::serial::SteadyClock clock;
    const QString port = QString::fromStdString(pty.device_path());
    rigmock::SimulatorWindow window(
        {dialogs, clock, [port] { return kavrel::serial::records_named({port}); }});
    window.show();
    set_timing_text(window, "response_delay", "0");
    set_timing_text(window, "char_delay", "0");
    auto* plot = window.findChild<rigmock::TrackingPlot*>(QStringLiteral("tracking_plot"));
    auto* shown = window.findChild<QCheckBox*>(QStringLiteral("plot_switch"));
    const auto* status = window.findChild<QLabel*>(QStringLiteral("status_line"));
    window.connect_or_disconnect();
    while (status_rx_bytes(status) < 0) {
        window.poll();
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(10ms);
    }
    // A hidden plot gets no paint events: every one counted comes in a shown round.
    PaintCounter counter;
    // The counter is declared after the window and so dies first; it is also removed explicitly
    // once the results are printed.
    plot->installEventFilter(&counter);
    long long hz = 0;
    std::array<double, 2> seconds{};  // 0: hidden, 1: shown
    std::array<std::vector<double>, 2> ticks;
    for (int round = 0; round < 2 * TRACKING_ROUNDS; ++round) {
        // Even rounds run hidden and odd ones shown, three of each; the value doubles as the index
        // into seconds and ticks.
        const int drawn = round % 2;
        shown->setChecked(drawn == 1);
        TrackingRound done = tracking_round(pty, window, *plot, hz);
        seconds[drawn] += done.seconds;
        ticks[drawn].insert(ticks[drawn].end(), done.ticks.begin(), done.ticks.end());
    }
    // Counts FA and FB separately: 2 x 5000 x 3 = 30,000 commands for each kind of round.
    const double sets = 2.0 * TRACKING_ROUND_SETS * TRACKING_ROUNDS;
    std::printf(
        "Tracking plot, %lld sets of both sides (each a move) in %d rounds hidden and %d "
        "shown, in turn\n",
        TRACKING_ROUND_SETS * TRACKING_ROUNDS, TRACKING_ROUNDS, TRACKING_ROUNDS);
    // Both kinds handle the same number of sets, so hidden time over shown time equals shown rate
    // over hidden rate: 9.5 s against 10 s gives 0.950.
    std::printf("  sets handled per second  hidden %.0f  shown %.0f  ratio %.3fx (goal >= 0.95x)\n",
                sets / seconds[0], sets / seconds[1], seconds[0] / seconds[1]);
    std::printf("  window poll tick median  hidden %.2f ms  shown %.2f ms\n",
                figures(ticks[0]).median, figures(ticks[1]).median);
    // Divides by the shown seconds alone, since the hidden rounds add no paints.
    std::printf("  plot repaints per second shown %.1f (goal <= 10), points kept %zu + %zu\n",
                counter.paints / seconds[1], plot->trace().points(0).size(),
                plot->trace().points(1).size());
    plot->removeEventFilter(&counter);
    window.connect_or_disconnect();
    while (window.worker_running()) {
        window.poll();
        std::this_thread::sleep_for(10ms);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    // Must be set before QApplication is constructed, which picks its platform plugin then;
    // offscreen lets the windows work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Line buffering brings each result out as it is finished, even when the output goes to a pipe
    // or a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    bench_round_trip();
    bench_pacing();
    bench_flood();
    bench_tracking();
    return 0;
}
