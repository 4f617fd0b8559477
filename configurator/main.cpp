// Kavrel_Configurator's composition root: owns the program-wide state and wires the window up.
#include <QApplication>

#include "configurator/common/clock.h"
#include "configurator/i18n/localized_dialogs.h"
#include "configurator/link/ports.h"
#include "configurator/operations/exchange.h"
#include "configurator/operations/load_settings.h"
#include "configurator/operations/save_settings.h"
#include "configurator/operations/test_mail.h"
#include "configurator/window/pages/pages_form.h"
#include "configurator/window/program_state.h"
#include "configurator/window/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program ends when the close path has written settings.ini, not when a window hides.
    QApplication::setQuitOnLastWindowClosed(false);

    kavrel::window::ProgramState state;
    kavrel::i18n::LocalizedDialogs dialogs([&state] { return state.display_language; });
    const kavrel::SteadyClock clock;
    // The pages' form outlives the window that its builders fill; LOAD and SAVE work through it.
    kavrel::window::pages::PagesForm form;

    auto window = kavrel::window::start_configurator(
        state, dialogs, {kavrel::link::get_ports, form.page_builders()});

    kavrel::operations::ExchangeContext exchange{
        *window,
        dialogs,
        clock,
        [] { QApplication::processEvents(QEventLoop::AllEvents); },
        kavrel::operations::serial_connection_opener(),
        kavrel::operations::standard_output_trace()};
    window->set_exchange_handlers(
        {.load = [&exchange, &form] { kavrel::operations::load_settings(exchange, form); },
         .save = [&exchange, &form] { kavrel::operations::save_settings(exchange, form); },
         .test_mail = [&exchange] { kavrel::operations::test_mail(exchange); }});
    QObject::connect(window.get(), &kavrel::window::MainWindow::close_completed, &app,
                     &QApplication::quit);
    return QApplication::exec();
}
