// The wiring of Kavrel_Configurator's parts, shared by main.cpp and the whole-program tests.
#pragma once

#include <memory>

#include "configurator/i18n_widgets/window_dialogs.h"
#include "configurator/window/main_window.h"
#include "configurator/window/pages/pages_form.h"
#include "configurator/window/program_state.h"
#include "configurator/window/startup.h"
#include "core/operations/exchange.h"
#include "serial/clock.h"

namespace kavrel {

// The started program. The window's buttons refer to `exchange`, which refers to the window:
// keep both for as long as the window may run an exchange.
struct StartedConfigurator {
    std::unique_ptr<operations::ExchangeContext> exchange;
    std::unique_ptr<window::MainWindow> window;
};

// Starts the window with the five pages of `form` and the platform's ports, and wires LOAD, SAVE
// and TEST MAIL to the real serial link. `state`, `dialogs`, `clock` and `form` stay the
// caller's and must outlive the result.
StartedConfigurator start_program(
    window::ProgramState& state, WindowDialogs& dialogs, const serial::Clock& clock,
    window::pages::PagesForm& form,
    window::PortListing port_listing = window::PortListing::BeforeShowing,
    window::HiddenPages hidden_pages = window::HiddenPages::BuiltWithWindow);

}  // namespace kavrel
