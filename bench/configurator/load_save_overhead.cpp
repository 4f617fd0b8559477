// The time LOAD and a full SAVE take beyond the protocol's own waits, against a fake device that
// answers at once over a pty.
//
// One port is opened once, so the 2.5 s settle wait is paid before timing starts; each run then
// borrows the open port. The baseline is the wire alone: the same command lines written and the
// same replies read up to their end words with the bare reply reader, nothing parsed. The
// exchange's own time is the median exchange less the median baseline, over 20 runs each.
// Goals: LOAD under 20 ms and SAVE under 50 ms of own time.
#include <QCoreApplication>
#include <cstdio>

#include "bench/support/exchange_harness.h"
#include "core/link/protocol.h"
#include "core/link/serial_connection.h"
#include "core/operations/load_settings.h"
#include "core/operations/save_settings.h"
#include "tests/core/operations/exchange_fixtures.h"
#include "tests/support/recording_dialogs.h"

namespace {

using namespace kavrel;
using namespace kavrel::operations;

constexpr int RUNS = 20;
constexpr double LOAD_GOAL_MS = 20.0;
constexpr double SAVE_GOAL_MS = 50.0;

bench::Figures measure(DeviceConnection& port,
                       const std::function<void(ExchangeContext&, SettingsForm&)>& exchange,
                       const QString& success) {
    const serial::SteadyClock clock;
    RecordingHost host;
    testing::RecordingDialogs dialogs;
    QByteArrayList* written = nullptr;
    ExchangeContext context{
        host,
        dialogs,
        clock,
        [] { QCoreApplication::processEvents(); },
        [&](const QString&) { return std::make_unique<bench::LentPort>(port, *written); },
        {}};
    return bench::measure_against_replay(port, RUNS, clock, [&](QByteArrayList& record) {
        written = &record;
        FakeSettingsForm form;
        records::set_entry_value(form.general_form, QStringLiteral("SSID"), QStringLiteral("net"));
        dialogs.shown.clear();
        exchange(context, form);
        return !dialogs.shown.empty() && dialogs.shown.back().message == success;
    });
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::PtyPair pty;
    sim::FakeKavrel device;
    sim::FakeKavrelThread serving(device, pty.controller_fd());
    const auto port =
        link::open_serial(QString::fromStdString(pty.device_path()), link::READ_TIMEOUT_SECONDS);
    const bench::Figures load = measure(*port, load_settings, SETTINGS_LOADED_MESSAGE);
    const bench::Figures save = measure(*port, save_settings, SAVE_SUCCESS_MESSAGE);
    std::printf("median of %d runs each, settle wait excluded (the port is opened once)\n", RUNS);
    const bool load_met = bench::report("LOAD", load, LOAD_GOAL_MS);
    const bool save_met = bench::report("SAVE", save, SAVE_GOAL_MS);
    port->close();
    serving.stop();
    return load_met && save_met ? 0 : 1;
}
