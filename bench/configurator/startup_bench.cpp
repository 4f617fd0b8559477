// Measures how long Kavrel_Configurator takes from process start to its main window shown and
// idle, and its resident memory then, against a minimal Qt Widgets program showing one empty
// window; both are started as fresh processes in the same run, under the offscreen platform.
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "configurator/i18n/localized_dialogs.h"
#include "configurator/link/ports.h"
#include "configurator/window/program_state.h"
#include "configurator/window/startup.h"

namespace {

constexpr int ROUNDS = 9;
constexpr double TIME_GOAL = 1.5;
constexpr double MEMORY_GOAL = 1.3;
constexpr int CHILD_TIMEOUT_MS = 60000;
const QString CHILD_OPTION = QStringLiteral("--child");
const QString CONFIGURATOR = QStringLiteral("configurator");
const QString BASELINE = QStringLiteral("baseline");

qint64 steady_nanoseconds() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

// Resident memory in KiB, from the kernel's own account; 0 where it is not available.
long resident_kib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const auto& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return 0;
}

// Once the event loop is idle after the window is shown, reports and ends the child.
void report_when_idle(qint64 started) {
    QTimer::singleShot(0, [started] {
        std::printf("%lld %ld\n", static_cast<long long>(steady_nanoseconds() - started),
                    resident_kib());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

int run_child(int argc, char** argv, const QString& kind, qint64 started) {
    QApplication app(argc, argv);
    if (kind == BASELINE) {
        QWidget empty;
        empty.show();
        report_when_idle(started);
        return QApplication::exec();
    }
    kavrel::window::ProgramState state;
    kavrel::i18n::LocalizedDialogs dialogs([&state] { return state.display_language; });
    auto window = kavrel::window::start_configurator(state, dialogs, {kavrel::link::get_ports, {}});
    report_when_idle(started);
    return QApplication::exec();
}

struct Sample {
    double milliseconds = 0;
    double kib = 0;
};

bool run_once(const QString& program, const QString& kind, const QString& folder, Sample& out) {
    QProcess child;
    child.setWorkingDirectory(folder);
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    const qint64 started = steady_nanoseconds();
    child.start(program, {CHILD_OPTION, kind, QString::number(started)});
    if (!child.waitForFinished(CHILD_TIMEOUT_MS) || child.exitCode() != 0) {
        return false;
    }
    const auto fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 2) {
        return false;
    }
    out.milliseconds = fields[0].toDouble() / 1e6;
    out.kib = fields[1].toDouble();
    return true;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && QString::fromLocal8Bit(argv[1]) == CHILD_OPTION) {
        return run_child(argc, argv, QString::fromLocal8Bit(argv[2]),
                         QString::fromLocal8Bit(argv[3]).toLongLong());
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;  // no settings.ini: a first start
    const QString program = QCoreApplication::applicationFilePath();
    std::vector<double> times[2];
    std::vector<double> memories[2];
    const QString kinds[2] = {BASELINE, CONFIGURATOR};
    for (int round = 0; round < ROUNDS; ++round) {
        for (int index = 0; index < 2; ++index) {  // alternate, so drift hits both alike
            Sample sample;
            if (!run_once(program, kinds[index], folder.path(), sample)) {
                std::fprintf(stderr, "the %s run failed\n", qPrintable(kinds[index]));
                return 1;
            }
            times[index].push_back(sample.milliseconds);
            memories[index].push_back(sample.kib);
        }
    }
    const double time_ratio = median(times[1]) / median(times[0]);
    const double memory_ratio = median(memories[1]) / median(memories[0]);
    std::printf("start-up to idle window, median of %d runs (offscreen)\n", ROUNDS);
    std::printf("  minimal Qt window     %8.1f ms %9.0f KiB\n", median(times[0]),
                median(memories[0]));
    std::printf("  Kavrel_Configurator  %8.1f ms %9.0f KiB\n", median(times[1]),
                median(memories[1]));
    std::printf("  ratio time   %.2fx (goal <= %.1fx) %s\n", time_ratio, TIME_GOAL,
                time_ratio <= TIME_GOAL ? "met" : "MISSED");
    std::printf("  ratio memory %.2fx (goal <= %.1fx) %s\n", memory_ratio, MEMORY_GOAL,
                memory_ratio <= MEMORY_GOAL ? "met" : "MISSED");
    return 0;
}
