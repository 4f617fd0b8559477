// The start-up steps in their order, from reading settings.ini to the window on screen.
#include "configurator/window/startup.h"

#include "configurator/i18n_widgets/window_dialogs.h"
#include "configurator/window/pc_settings.h"
#include "configurator/window/program_state.h"
#include "core/store/ini_file.h"
#include "widgets/after_first_frame.h"

namespace kavrel::window {

std::unique_ptr<MainWindow> start_configurator(ProgramState& state, WindowDialogs& dialogs,
                                               WindowSeams seams, PortListing port_listing) {
    // An unreadable file is reported once; whatever could be read before the fault is kept.
    auto loaded = store::load_ini(state.settings_path);
    state.config = std::move(loaded.store);
    if (!loaded.problem.isEmpty()) {
        dialogs.warning(STARTUP_WARNING_TITLE, loaded.problem);
    }
    state.display_language = ui_language_from(state.config);
    state.logging_vars.initialize_from(state.config);

    auto window = std::make_unique<MainWindow>(state, dialogs, std::move(seams));
    if (port_listing == PortListing::BeforeShowing) {
        window->fill_ports_at_start();
    }
    window->set_default_values();
    window->apply_ui_language();
    window->update_mail_button();
    window->restore_window_position();
    window->show();
    const bool list_ports_later = port_listing == PortListing::AfterFirstFrame;
    if (list_ports_later || window->hidden_pages_pending()) {
        widgets::after_first_frame(*window, [shown = window.get(), list_ports_later] {
            shown->build_hidden_pages();
            if (list_ports_later) {
                shown->fill_ports_at_start();
            }
        });
    }
    return window;
}

}  // namespace kavrel::window
