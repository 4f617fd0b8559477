// Measures how long Kavrel_Configurator takes from process start to its main window shown and
// idle, and its resident memory then, against a minimal Qt Widgets program showing one empty
// window; both are started as fresh processes in the same run, under the offscreen platform.
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "configurator/i18n_widgets/localized_dialogs.h"
#include "configurator/window/pages/pages_form.h"
#include "configurator/window/program_state.h"
#include "configurator/window/startup.h"
#include "serial/system_ports.h"

namespace {

constexpr int ROUNDS = 9;
constexpr double TIME_GOAL = 1.5;
constexpr double MEMORY_GOAL = 1.3;
constexpr int CHILD_TIMEOUT_MS = 60000;
const QString CHILD_OPTION = QStringLiteral("--child");
const QString CONFIGURATOR = QStringLiteral("configurator");
const QString BASELINE = QStringLiteral("baseline");
// A minimal window that shows one line of Japanese text: what any window with captions pays for
// loading the font database and the CJK fallback font, which the empty window never does.
const QString TEXT_BASELINE = QStringLiteral("text-baseline");
constexpr int KINDS = 3;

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
    if (kind == TEXT_BASELINE) {
        QLabel text(QStringLiteral("COMポートが選択されていません。"));
        text.show();
        report_when_idle(started);
        return QApplication::exec();
    }
    kavrel::window::pages::PagesForm form;
    kavrel::window::ProgramState state;
    kavrel::i18n::LocalizedDialogs dialogs([&state] { return state.display_language; });
    auto window = kavrel::window::start_configurator(
        state, dialogs,
        {[] { return kavrel::serial::list_ports(kavrel::serial::PortOrderFor::Configurator); },
         form.page_builders()});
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
    std::vector<double> times[KINDS];
    std::vector<double> memories[KINDS];
    const QString kinds[KINDS] = {BASELINE, TEXT_BASELINE, CONFIGURATOR};
    for (int round = 0; round < ROUNDS; ++round) {
        for (int index = 0; index < KINDS; ++index) {  // alternate, so drift hits all alike
            Sample sample;
            if (!run_once(program, kinds[index], folder.path(), sample)) {
                std::fprintf(stderr, "the %s run failed\n", qPrintable(kinds[index]));
                return 1;
            }
            times[index].push_back(sample.milliseconds);
            memories[index].push_back(sample.kib);
        }
    }
    const char* names[KINDS] = {"minimal Qt window", "minimal window with text",
                                "Kavrel_Configurator"};
    std::printf("start-up to idle window, median of %d runs (offscreen)\n", ROUNDS);
    for (int index = 0; index < KINDS; ++index) {
        std::printf("  %-26s %8.1f ms %9.0f KiB\n", names[index], median(times[index]),
                    median(memories[index]));
    }
    for (int base = 0; base < KINDS - 1; ++base) {
        const double time_ratio = median(times[KINDS - 1]) / median(times[base]);
        const double memory_ratio = median(memories[KINDS - 1]) / median(memories[base]);
        std::printf(
            "  against the %s: time %.2fx (goal <= %.1fx) %s, memory %.2fx (goal <= %.1fx) %s\n",
            names[base], time_ratio, TIME_GOAL, time_ratio <= TIME_GOAL ? "met" : "MISSED",
            memory_ratio, MEMORY_GOAL, memory_ratio <= MEMORY_GOAL ? "met" : "MISSED");
    }
    return 0;
}
