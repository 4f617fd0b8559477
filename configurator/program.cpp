// Builds Kavrel_Configurator from its parts: window, pages, exchanges and the serial link.
#include "configurator/program.h"

#include <QApplication>

#include "configurator/window/backup_actions.h"
#include "configurator/window/startup.h"
#include "core/link/trace.h"
#include "core/operations/load_settings.h"
#include "core/operations/save_settings.h"
#include "core/operations/test_mail.h"
#include "core/records/general_save.h"
#include "serial/system_ports.h"

namespace kavrel {

// Builds the window first, then the exchange context that refers to it, and last gives the window
// the handlers that use both. LOAD, SAVE and TEST MAIL each run through a handler into the
// context, which reaches back to the window as its host and to `form` for the current passwords.
// The backup handlers bypass the context and work on the window and `form` directly.
StartedConfigurator start_program(window::ProgramState& state, WindowDialogs& dialogs,
                                  const serial::Clock& clock, window::pages::PagesForm& form,
                                  window::PortListing port_listing,
                                  window::HiddenPages hidden_pages) {
    StartedConfigurator program;
    program.window = window::start_configurator(
        state, dialogs,
        {[] { return serial::list_ports(serial::PortOrderFor::Configurator); },
         form.page_builders(),
         [](const serial::PortRecord& port) {
             return serial::may_be_device_port(port, serial::extra_port_names());
         },
         {},
         hidden_pages},
        port_listing);
    // processEvents with AllEvents also delivers user input, so the window can repaint and react
    // whenever an exchange calls the pump. The password lambda reads the form at each call, so
    // entries edited after start-up count.
    program.exchange = std::make_unique<operations::ExchangeContext>(operations::ExchangeContext{
        *program.window, dialogs, clock, [] { QApplication::processEvents(QEventLoop::AllEvents); },
        operations::serial_connection_opener(program.window.get()), link::standard_output_trace(),
        [&form] { return records::secret_values(form.general()); }});
    // Refers to the heap object, not to `program`: moving the returned struct leaves that address
    // unchanged, so the captures below stay valid.
    operations::ExchangeContext& exchange = *program.exchange;
    program.window->set_exchange_handlers(
        {.load =
             [&exchange, &form] {
                 operations::load_settings_observed(exchange, form,
                                                    [&form](const records::SettingLine& setting) {
                                                        form.note_received_setting(setting.key);
                                                    });
             },
         .save = [&exchange, &form] { operations::save_settings(exchange, form); },
         .test_mail = [&exchange] { operations::test_mail(exchange); }});
    program.window->set_backup_handlers(
        {.save =
             [&window = *program.window, &form](bool include_passwords) {
                 window::save_backup(window, form, window::system_backup_files(), include_passwords,
                                     QStringLiteral(KAVREL_VERSION));
             },
         .open = [&window = *program.window,
                  &form] { window::open_backup(window, form, window::system_backup_files()); }});
    return program;
}

}  // namespace kavrel
