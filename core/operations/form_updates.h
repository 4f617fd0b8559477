// Putting values the device reported into the form, and texts composed in the display language.
#pragma once

#include <QString>

#include "core/operations/settings_form.h"
#include "core/records/control_values.h"
#include "core/records/radio_values.h"

namespace kavrel::operations {

// The title of LOAD's and SAVE's own success and warning dialogs.
inline const QString KAVREL_TITLE = QStringLiteral("Kavrel");

// Validates received radio values and shows them on the Radio page and in the profiles; on
// failure throws and the form is left as it was.
void apply_radio_to_form(SettingsForm& form, const records::RadioValues& values);

// Validates received control values and shows them on the Control Settings page (the alert
// switch and lead time included); on failure throws and the form is left as it was.
void apply_control_to_form(SettingsForm& form, const records::ControlValues& values);

// `source` rendered by the form's translator, or unchanged when it has none.
QString render(const SettingsForm& form, const QString& source);

// A failure text raised inside another exchange step, in the display language. A text composed
// of a fixed part, a blank and the device's line (which no whole-text lookup can find) gets its
// fixed part rendered; a text already rendered stays as it is.
QString render_failure(const SettingsForm& form, const QString& message);

}  // namespace kavrel::operations
