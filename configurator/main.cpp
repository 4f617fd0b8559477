// Kavrel_Configurator's composition root: owns the program-wide state and wires the window up.
#include <QApplication>
#include <cstdio>

#include "configurator/common/clock.h"
#include "configurator/i18n/localized_dialogs.h"
#include "configurator/link/ports.h"
#include "configurator/link/serial_connection.h"
#include "configurator/operations/exchange.h"
#include "configurator/operations/test_mail.h"
#include "configurator/window/program_state.h"
#include "configurator/window/startup.h"

namespace {

constexpr double READ_TIMEOUT_SECONDS = 0.25;

// One flushed line per entry, so a redirected trace is complete even if the program is killed.
void trace_line(const QString& line) {
    std::fputs(line.toUtf8().append('\n').constData(), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program ends when the close path has written settings.ini, not when a window hides.
    QApplication::setQuitOnLastWindowClosed(false);

    kavrel::window::ProgramState state;
    kavrel::i18n::LocalizedDialogs dialogs([&state] { return state.display_language; });
    const kavrel::SteadyClock clock;

    auto window = kavrel::window::start_configurator(state, dialogs, {kavrel::link::get_ports, {}});

    kavrel::operations::ExchangeContext exchange{
        *window,
        dialogs,
        clock,
        [] { QApplication::processEvents(QEventLoop::AllEvents); },
        [](const QString& port) { return kavrel::link::open_serial(port, READ_TIMEOUT_SECONDS); },
        trace_line};
    window->set_exchange_handlers({.load = {}, .save = {}, .test_mail = [&exchange] {
                                       kavrel::operations::test_mail(exchange);
                                   }});
    QObject::connect(window.get(), &kavrel::window::MainWindow::close_completed, &app,
                     &QApplication::quit);
    return QApplication::exec();
}
