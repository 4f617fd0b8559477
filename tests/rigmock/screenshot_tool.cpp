// Draws Rigmock's window connected over a pseudo-terminal, after a CAT client's first queries and
// one manual change, into a PNG file: `rigmock_screenshot <file.png> [ic9700|pass]` (the TS-2000,
// the IC-9700 asked over CI-V, or the tracking plot alone while kavrel-sim's simulated pass steers
// the TS-2000, the clock moved on by the tool so that the S-curve forms in seconds).
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "rigmock/simulator_window.h"
#include "rigmock/tracking_plot.h"
#include "serial/port_order.h"
#include "simulator/doppler.h"
#include "tests/support/pty_pair.h"

namespace {

using namespace std::chrono_literals;

// Refuses every dialog: the picture is of a run without errors.
class NoDialogs final : public rigmock::WindowDialogs {
  public:
    void error(const QString& title, const QString& message, QWidget*) override {
        std::fprintf(stderr, "unexpected dialog %s: %s\n", qPrintable(title), qPrintable(message));
    }
    std::optional<QString> save_file_name(const QString&, const QString&, QWidget*) override {
        return std::nullopt;
    }
};

// The steady clock, moved on by the tool as a pass goes by faster than in life.
class PassClock final : public kavrel::serial::Clock {
  public:
    double now() const override { return steady_.now() + ahead_.load(); }
    void advance(double seconds) { ahead_.store(ahead_.load() + seconds); }

  private:
    kavrel::serial::SteadyClock steady_;
    std::atomic<double> ahead_{0.0};
};

constexpr double PASS_STEP_SECONDS = 2.0;
// The pass is watched in a window grown taller than its start-up size.
constexpr int PASS_WINDOW_HEIGHT = 832;

// The picture is taken during the pass, shortly before LOS.
constexpr double PASS_SHOWN_SECONDS = 360.0;
// Where the user nudges the uplink by hand, and by how much; the controller takes it back.
constexpr double MANUAL_AT_SECONDS = 240.0;
constexpr long long MANUAL_NUDGE_HZ = 1500;

std::string set_commands(const kavrel::sim::PassFrequencies& at) {
    char text[64];
    std::snprintf(text, sizeof text, "FA%011lld;FB%011lld;", at.downlink_hz, at.uplink_hz);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const bool icom = arguments.size() == 3 && arguments[2] == QStringLiteral("ic9700");
    const bool pass = arguments.size() == 3 && arguments[2] == QStringLiteral("pass");
    if (arguments.size() != 2 && !icom && !pass) {
        std::fprintf(stderr, "usage: rigmock_screenshot <file.png> [ic9700|pass]\n");
        return 2;
    }
    const QString target = QFileInfo(QCoreApplication::arguments()[1]).absoluteFilePath();

    kavrel::testing::PtyPair pty;
    NoDialogs dialogs;
    PassClock clock;
    const QString port = QString::fromStdString(pty.device_path());
    rigmock::SimulatorWindow window(
        {dialogs, clock, [port] { return kavrel::serial::records_named({port}); }});
    window.show();
    if (pass) {
        window.resize(window.width(), PASS_WINDOW_HEIGHT);
    }
    if (icom) {
        window.choose_radio(rigmock::radios::RadioModel::Ic9700);
    }
    const auto pump_until = [&window](const std::function<bool()>& done,
                                      std::chrono::milliseconds limit = 5s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            window.poll();
            QApplication::processEvents();
            std::this_thread::sleep_for(10ms);
        }
        return done();
    };
    auto* state_line = window.findChild<QLabel*>(QStringLiteral("state_line"));
    window.connect_or_disconnect();
    if (!pump_until([&] { return state_line->text().startsWith(QStringLiteral("Actual")); })) {
        std::fprintf(stderr, "the worker did not connect\n");
        return 1;
    }
    if (!pass) {
        window.findChild<QLineEdit*>(QStringLiteral("tx_frequency"))
            ->setText(QStringLiteral("145800000"));
        window.findChild<QComboBox*>(QStringLiteral("tx_mode"))
            ->setCurrentText(QStringLiteral("FM"));
        window.apply(1);
        pump_until(
            [&] { return state_line->text().contains(QStringLiteral("145.800.000 Hz FM")); });
    }
    auto* plot = window.findChild<rigmock::TrackingPlot*>(QStringLiteral("tracking_plot"));
    for (double second = 0.0; pass && second <= PASS_SHOWN_SECONDS; second += PASS_STEP_SECONDS) {
        const kavrel::sim::PassFrequencies at = kavrel::sim::doppler_at(second);
        const std::size_t before = plot->trace().points(0).size();
        pty.write(set_commands(at));
        pump_until([&] { return plot->trace().points(0).size() > before; });
        if (second == MANUAL_AT_SECONDS) {
            window.findChild<QLineEdit*>(QStringLiteral("tx_frequency"))
                ->setText(QString::number(at.uplink_hz + MANUAL_NUDGE_HZ));
            const std::size_t manual_before = plot->trace().points(1).size();
            window.apply(1);
            pump_until([&] { return plot->trace().points(1).size() > manual_before; });
        }
        clock.advance(PASS_STEP_SECONDS);
    }
    static const std::vector<std::string> CAT_QUERIES = {"AI;", "FA;", "FB;", "MD;"};
    static const std::vector<std::string> CIV_QUERIES = {
        std::string("\xFE\xFE\xA2\xE0\x16\x5A\x01\xFD", 8),
        std::string("\xFE\xFE\xA2\xE0\x25\x00\x00\x00\x65\x35\x04\xFD", 12),
        std::string("\xFE\xFE\xA2\xE0\x25\x01\xFD", 7),
        std::string("\xFE\xFE\xA2\xE0\x26\x01\xFD", 7)};
    for (const std::string& query : icom ? CIV_QUERIES : CAT_QUERIES) {
        if (pass) {
            break;
        }
        pty.write(query);
        pty.read_some(1000);
    }
    // Long enough for the last reply's log line and a heartbeat with the counters.
    pump_until([] { return false; }, 1500ms);

    // The pass is shown by the plot alone: the README's picture stays small.
    const bool saved = (pass ? plot->grab() : window.grab()).save(target);
    window.connect_or_disconnect();
    pump_until([&] { return !window.worker_running(); });
    if (!saved) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
