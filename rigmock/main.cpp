// Rigmock's entry: the command line first (no display needed for it), then the window with the
// command line's choices, or the worker alone with --no-window.
#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "rigmock/command_line.h"
#include "rigmock/headless_run.h"
#include "rigmock/simulator_window.h"
#include "rigmock/window_dialogs.h"
#include "serial/clock.h"
#include "serial/system_ports.h"
#include "widgets/after_first_frame.h"

namespace {

#ifndef _WIN32
// The signal pipe's write end: the one thing a signal handler may touch.
int signal_pipe_write_end = -1;

extern "C" void on_stop_signal(int) {
    const char byte = 's';
    [[maybe_unused]] const ssize_t written = ::write(signal_pipe_write_end, &byte, 1);
}

// SIGINT and SIGTERM write a byte into a pipe whose read end the headless run watches; -1 when
// no pipe could be made (the run then ends only by itself).
int stop_signals_pipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return -1;
    }
    signal_pipe_write_end = ends[1];
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    return ends[0];
}
#else
// No signal pipe on Windows: a headless run there ends when its port fails or it is killed.
int stop_signals_pipe() {
    return -1;
}
#endif

}  // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const rigmock::CommandLineOutcome outcome = rigmock::read_command_line(arguments);
    if (outcome.exit_status) {
        std::fputs(outcome.to_stdout.c_str(), stdout);
        std::fputs(outcome.to_stderr.c_str(), stderr);
        return *outcome.exit_status;
    }
    if (outcome.no_window) {
        const QCoreApplication app(argc, argv);
        return rigmock::run_headless(outcome, {stdout, stderr, stop_signals_pipe()});
    }

    QApplication app(argc, argv);
    // The desktop entry's name lets the desktop match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kavrel.Rigmock"));
    const kavrel::serial::SteadyClock clock;
    rigmock::QtWindowDialogs dialogs;
    // The icon is read once the first frame is on screen, and so are the ports, unless the command
    // line names a port or connects: then the window's own refresh at its construction lists them,
    // as those options expect. Otherwise that refresh finds no port.
    const bool list_at_once = outcome.options.connect || outcome.options.port.has_value();
    bool ports_listed = list_at_once;
    rigmock::WindowServices services{
        dialogs, clock, [&ports_listed] {
            return ports_listed ? kavrel::serial::list_ports(kavrel::serial::PortOrderFor::Rigmock)
                                : QList<kavrel::serial::PortRecord>();
        }};
    // --connect that cannot connect ends the program with its reason, as a script expects.
    services.start_failed = [](const QString& reason) {
        std::fprintf(stderr, "Rigmock: error: --connect: %s\n", reason.toLocal8Bit().constData());
        // Queued: a refusal can come before the event loop runs, and exit() is lost then.
        QTimer::singleShot(0, [] { QCoreApplication::exit(rigmock::EXIT_USAGE); });
    };
    rigmock::SimulatorWindow window(std::move(services));
    window.show();
    window.set_faults(outcome.faults);
    window.apply_start_options(outcome.options);
    kavrel::widgets::after_first_frame(window, [&window, &ports_listed] {
        if (!ports_listed) {
            ports_listed = true;
            window.refresh();
        }
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/org.kavrel.Rigmock.png")));
    });
    window.poll();
    return QApplication::exec();
}
