// kavrelctl's own time for show and restore beyond the protocol's waits, against a fake device
// that answers at once over a pty.
//
// The whole command runs as the program runs it (argument parsing, the backup file, LOAD with
// the lines kept, the checks, the differences, SAVE's transaction, the printed results), except
// that the port is opened once beforehand, so the 2.5 s settle wait falls outside the timing.
// The baseline, measured in the same run, replays the command lines each run wrote and reads
// each reply to its end word, nothing parsed. Restore alternates between two backups that differ
// in one setting, so every run writes. Goals: show under 20 ms, restore under 50 ms of own time.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/support/exchange_harness.h"
#include "core/link/protocol.h"
#include "core/link/serial_connection.h"
#include "kavrelctl/app.h"
#include "simulator/fake_kavrel.h"
#include "tests/support/pty_pair.h"

namespace {

using namespace kavrel;

constexpr int RUNS = 40;
constexpr double SHOW_GOAL_MS = 20.0;
constexpr double RESTORE_GOAL_MS = 50.0;
const QString PORT_NAME = QStringLiteral("bench-port");

// Prints nothing; results and messages are produced as usual and dropped.
class SilentConsole final : public ctl::Console {
  public:
    void out(const QString&) override {}
    void err(const QString& text) override { last_message = text; }
    void progress(const QString&) override {}
    bool can_ask() const override { return false; }
    std::optional<QString> read_answer() override { return std::nullopt; }
    QString last_message;
};

bench::Figures measure(DeviceConnection& port,
                       const std::function<QStringList(int run)>& arguments) {
    const serial::SteadyClock clock;
    int run = 0;
    return bench::measure_against_replay(port, RUNS, clock, [&](QByteArrayList& written) {
        SilentConsole console;
        const int status = ctl::run_kavrelctl(
            arguments(run++), {QStringLiteral("C"), {}}, console,
            [] { return QList<ctl::PortCandidate>{}; }, {},
            [&](const QString&) { return std::make_unique<bench::LentPort>(port, written); });
        return status == ctl::EXIT_SUCCESS_STATUS;
    });
}

bool write_backup(const QString& path, const QByteArray& host) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write("# Kavrel settings backup\n[general]\nHOSTNAME=" + host +
                      "\nSSID=net\n[radio]\nRADIO_MODEL=2\n[control]\nCONTROL_MIN_DEGREES=12.5\n") >
               0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("a.ini"));
    const QString second = dir.filePath(QStringLiteral("b.ini"));
    if (!dir.isValid() || !write_backup(first, "bench-a") || !write_backup(second, "bench-b")) {
        std::fprintf(stderr, "cannot write the backups\n");
        return 1;
    }
    testing::PtyPair pty;
    sim::FakeKavrel device;
    sim::FakeKavrelThread serving(device, pty.controller_fd());
    const auto port =
        link::open_serial(QString::fromStdString(pty.device_path()), link::READ_TIMEOUT_SECONDS);
    const bench::Figures show = measure(*port, [](int) {
        return QStringList{"show", "--port", PORT_NAME};
    });
    const bench::Figures restore = measure(*port, [&](int run) {
        return QStringList{"restore", run % 2 == 0 ? first : second, "--yes", "--port", PORT_NAME};
    });
    std::printf("median of %d runs each, settle wait excluded (the port is opened once)\n", RUNS);
    const bool show_met = bench::report("show", show, SHOW_GOAL_MS);
    const bool restore_met = bench::report("restore", restore, RESTORE_GOAL_MS);
    port->close();
    serving.stop();
    return show_met && restore_met ? 0 : 1;
}
