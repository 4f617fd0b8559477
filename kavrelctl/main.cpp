// kavrelctl: the Kavrel unit's settings from a terminal. Composition root: the process's
// streams, environment, serial ports and Ctrl-C handling.
#include <QCoreApplication>
#include <csignal>
#include <cstdlib>

#include "kavrelctl/app.h"
#include "kavrelctl/console.h"
#include "kavrelctl/port_choice.h"

namespace {

volatile std::sig_atomic_t exchange_running = 0;
volatile std::sig_atomic_t stop_requested = 0;

// During an exchange Ctrl-C only asks it to stop, so that it closes the port itself; a second
// Ctrl-C, or one outside an exchange, ends the program at once as usual.
void on_interrupt(int) {
    if (exchange_running == 0 || stop_requested != 0) {
        std::_Exit(kavrel::ctl::EXIT_INTERRUPTED);
    }
    stop_requested = 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::signal(SIGINT, on_interrupt);
    kavrel::ctl::StandardConsole console;
    const kavrel::ctl::Environment environment{qEnvironmentVariable("LANG"),
                                               qEnvironmentVariable(kavrel::ctl::PORT_VARIABLE)};
    const kavrel::ctl::Interrupts interrupts{
        [] { return stop_requested != 0; },
        [](bool running) { exchange_running = running ? 1 : 0; }};
    return kavrel::ctl::run_kavrelctl(QCoreApplication::arguments().mid(1), environment, console,
                                      kavrel::ctl::system_port_candidates, interrupts);
}
