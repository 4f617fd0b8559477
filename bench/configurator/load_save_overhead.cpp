// The time LOAD and a full SAVE take beyond the protocol's own waits, against a fake device that
// answers at once over a pty.
//
// One port is opened once, so the 2.5 s settle wait is paid before timing starts; each run then
// borrows the open port. The baseline is the wire alone: the same command lines written and the
// same replies read up to their end words with the bare reply reader, nothing parsed. The
// exchange's own time is the median exchange less the median baseline, over 20 runs each.
// Goals: LOAD under 20 ms and SAVE under 50 ms of own time.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "configurator/link/protocol.h"
#include "configurator/link/reply_lines.h"
#include "configurator/link/reply_wait.h"
#include "configurator/link/serial_connection.h"
#include "configurator/operations/load_settings.h"
#include "configurator/operations/save_settings.h"
#include "tests/configurator/operations/exchange_fixtures.h"
#include "tests/support/recording_dialogs.h"

namespace {

using namespace kavrel;
using namespace kavrel::operations;

constexpr int RUNS = 20;
constexpr double LOAD_GOAL_MS = 20.0;
constexpr double SAVE_GOAL_MS = 50.0;
const QStringList END_WORDS = {QStringLiteral("END"),         QStringLiteral("RADIO_END"),
                               QStringLiteral("CONTROL_END"), QStringLiteral("OK"),
                               QStringLiteral("RADIO_OK"),    QStringLiteral("CONTROL_OK")};

// The open port, lent to each run; closing it is left to the benchmark. Records what is written.
class LentPort final : public DeviceConnection {
  public:
    explicit LentPort(DeviceConnection& port, QByteArrayList& written)
        : port_(port), written_(written) {}
    void write(const QByteArray& bytes) override {
        written_.append(bytes);
        port_.write(bytes);
    }
    QByteArray read_line(const EventPump& pump) override { return port_.read_line(pump); }
    bool is_open() const override { return true; }
    void close() override {}

  private:
    DeviceConnection& port_;
    QByteArrayList& written_;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The wire alone: each command written, its reply read up to its end word.
double replay_ms(DeviceConnection& port, const QByteArrayList& commands,
                 const serial::Clock& clock) {
    QElapsedTimer timer;
    timer.start();
    for (const QByteArray& command : commands) {
        port.write(command);
        link::ReplyReader reader(port, clock, {}, link::SAVE_TIMEOUT_SECONDS);
        while (const std::optional<QString> line = reader.next()) {
            if (END_WORDS.contains(*line)) {
                break;
            }
        }
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

struct Figures {
    double exchange_ms;
    double wire_ms;
    bool succeeded;
};

Figures measure(DeviceConnection& port,
                const std::function<void(ExchangeContext&, SettingsForm&)>& exchange,
                const QString& success) {
    const serial::SteadyClock clock;
    RecordingHost host;
    testing::RecordingDialogs dialogs;
    QByteArrayList written;
    ExchangeContext context{
        host,
        dialogs,
        clock,
        [] { QCoreApplication::processEvents(); },
        [&](const QString&) { return std::make_unique<LentPort>(port, written); },
        {}};
    std::vector<double> exchanges;
    std::vector<double> wires;
    bool succeeded = true;
    for (int run = 0; run < RUNS; ++run) {
        FakeSettingsForm form;
        records::set_entry_value(form.general_form, QStringLiteral("SSID"), QStringLiteral("net"));
        written.clear();
        dialogs.shown.clear();
        QElapsedTimer timer;
        timer.start();
        exchange(context, form);
        exchanges.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        succeeded = succeeded && !dialogs.shown.empty() && dialogs.shown.back().message == success;
        wires.push_back(replay_ms(port, written, clock));
    }
    return {median(exchanges), median(wires), succeeded};
}

bool report(const char* name, const Figures& f, double goal_ms) {
    const double own = f.exchange_ms - f.wire_ms;
    std::printf(
        "%-5s exchange %7.3f ms  wire replay (baseline) %7.3f ms  ratio %5.2fx  "
        "own time %7.3f ms  goal < %.0f ms: %s%s\n",
        name, f.exchange_ms, f.wire_ms, f.exchange_ms / std::max(f.wire_ms, 1e-3), own, goal_ms,
        own < goal_ms ? "met" : "MISSED", f.succeeded ? "" : "  (exchange FAILED)");
    return own < goal_ms && f.succeeded;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::PtyPair pty;
    sim::FakeKavrel device;
    sim::FakeKavrelThread serving(device, pty.controller_fd());
    const auto port =
        link::open_serial(QString::fromStdString(pty.device_path()), link::READ_TIMEOUT_SECONDS);
    const Figures load = measure(*port, load_settings, SETTINGS_LOADED_MESSAGE);
    const Figures save = measure(*port, save_settings, SAVE_SUCCESS_MESSAGE);
    std::printf("median of %d runs each, settle wait excluded (the port is opened once)\n", RUNS);
    const bool load_met = report("LOAD", load, LOAD_GOAL_MS);
    const bool save_met = report("SAVE", save, SAVE_GOAL_MS);
    port->close();
    serving.stop();
    return load_met && save_met ? 0 : 1;
}
