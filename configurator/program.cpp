// Builds Kavrel_Configurator from its parts: window, pages, exchanges and the serial link.
#include "configurator/program.h"

#include <QApplication>

#include "configurator/link/trace.h"
#include "configurator/operations/load_settings.h"
#include "configurator/operations/save_settings.h"
#include "configurator/operations/test_mail.h"
#include "configurator/window/startup.h"
#include "serial/system_ports.h"

namespace kavrel {

StartedConfigurator start_program(window::ProgramState& state, Dialogs& dialogs,
                                  const serial::Clock& clock, window::pages::PagesForm& form) {
    StartedConfigurator program;
    program.window = window::start_configurator(
        state, dialogs,
        {[] { return serial::list_ports(serial::PortOrderFor::Configurator); },
         form.page_builders()});
    program.exchange = std::make_unique<operations::ExchangeContext>(operations::ExchangeContext{
        *program.window, dialogs, clock, [] { QApplication::processEvents(QEventLoop::AllEvents); },
        operations::serial_connection_opener(), link::standard_output_trace()});
    operations::ExchangeContext& exchange = *program.exchange;
    program.window->set_exchange_handlers(
        {.load = [&exchange, &form] { operations::load_settings(exchange, form); },
         .save = [&exchange, &form] { operations::save_settings(exchange, form); },
         .test_mail = [&exchange] { operations::test_mail(exchange); }});
    return program;
}

}  // namespace kavrel
