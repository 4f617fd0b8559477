// The program-wide state of Kavrel_Configurator, owned by the composition root and lent by
// reference to the window and its editors.
#pragma once

#include <QString>

#include "configurator/i18n_widgets/widget_walk.h"
#include "configurator/window/logging_values.h"
#include "core/i18n/translator.h"
#include "core/store/ini_store.h"

namespace kavrel::window {

struct ProgramState {
    store::IniStore config;  // settings.ini as read at start-up and updated by every write
    QString settings_path = store::INI_FILE;
    QString display_language = i18n::JAPANESE;
    LoggingValues logging_vars;
    i18n::FirstTexts first_texts;
};

}  // namespace kavrel::window
