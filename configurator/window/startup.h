// The start-up sequence of Kavrel_Configurator, shared by the program, its benchmark and tools.
#pragma once

#include <memory>

#include "configurator/window/main_window.h"

namespace kavrel::window {

inline const QString STARTUP_WARNING_TITLE = QStringLiteral("Kavrel");

// When start-up lists the serial ports: before the window is shown, or once its first frame is
// on screen (still before any input reaches it), which brings that frame sooner.
enum class PortListing { BeforeShowing, AfterFirstFrame };

// Reads settings.ini into `state`, builds the main window with its pages, selects the port,
// fills the defaults, applies the display language, places and shows the window. What the seams
// and `port_listing` leave for later (the hidden pages, the port listing) is done just after the
// first frame, or before the first input or close if that comes sooner.
std::unique_ptr<MainWindow> start_configurator(
    ProgramState& state, WindowDialogs& dialogs, WindowSeams seams,
    PortListing port_listing = PortListing::BeforeShowing);

}  // namespace kavrel::window
