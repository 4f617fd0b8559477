// kavrelctl: the Kavrel unit's settings from a terminal. Composition root: the process's
// streams, environment, serial ports and Ctrl-C handling.
#include <QCoreApplication>
#include <csignal>
#include <cstdlib>

#include "kavrelctl/app.h"
#include "kavrelctl/console.h"
#include "kavrelctl/exit_status.h"
#include "kavrelctl/port_choice.h"

namespace {

volatile std::sig_atomic_t exchange_running = 0;
volatile std::sig_atomic_t save_writing = 0;
volatile std::sig_atomic_t stop_signal = 0;

// During an exchange Ctrl-C, SIGTERM and SIGHUP only ask it to stop, so that it closes the port
// itself; a second one, or one outside an exchange, ends the program at once as usual, except
// while SAVE writes to the unit: then every stop waits for the stage under way.
void on_stop(int signal_number) {
    if (save_writing != 0) {
        if (stop_signal == 0) {
            stop_signal = signal_number;
        }
        return;
    }
    if (exchange_running == 0 || stop_signal != 0) {
        std::_Exit(kavrel::ctl::EXIT_SIGNAL_BASE + signal_number);
    }
    stop_signal = signal_number;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::signal(SIGINT, on_stop);
    std::signal(SIGTERM, on_stop);
#ifndef _WIN32
    std::signal(SIGHUP, on_stop);
    // A reader that went away (`kavrelctl ... | head`) must not end an exchange half way: writes
    // to it fail and are passed over.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    kavrel::ctl::StandardConsole console;
    const kavrel::ctl::Environment environment{qEnvironmentVariable("LANG"),
                                               qEnvironmentVariable(kavrel::ctl::PORT_VARIABLE)};
    const kavrel::ctl::Interrupts interrupts{
        [] { return static_cast<int>(stop_signal); },
        [](bool running) { exchange_running = running ? 1 : 0; },
        [](bool writing) { save_writing = writing ? 1 : 0; }};
    return kavrel::ctl::run_kavrelctl(QCoreApplication::arguments().mid(1), environment, console,
                                      kavrel::ctl::system_port_candidates, interrupts);
}
