// The Control Settings page: minimum elevation, the tracking and mail windows with the 24:00
// rule, and the alert fields of the general settings.
#pragma once

#include <QString>

#include "configurator/window/pages/form_widgets.h"
#include "core/records/control_form.h"

class QWidget;

namespace kavrel::window::pages {

inline constexpr int MIN_ELEVATION_CHARACTERS = 8;
inline constexpr int CLOCK_CHARACTERS = 3;
inline const QString ELEVATION_NOTE = QStringLiteral(
    "Passes below this maximum elevation are excluded from mail, voice, tracking "
    "and Doppler control.");
inline const QString TRACKING_NOTE = QStringLiteral(
    "LOCAL time: start included, end excluded. Overnight ranges supported. "
    "00:00–24:00 or equal times means all day.");
inline const QString CONTROL_NOTE = QStringLiteral(
    "Control settings are shared with the Web page and LCD. LOAD reads them; SAVE "
    "writes them to Kavrel.");

// The units after a time's selectors, and what screen readers call the selectors that have no
// row caption of their own.
inline const QString CLOCK_HOUR_UNIT = QStringLiteral("h");
inline const QString CLOCK_MINUTE_UNIT = QStringLiteral("min");
inline const QString CLOCK_START_MINUTE = QStringLiteral("start minute");
inline const QString CLOCK_END_HOUR = QStringLiteral("end hour");
inline const QString CLOCK_END_MINUTE = QStringLiteral("end minute");

// Fills the page; the alert switch and lead time go into `general`. Ends with the 24:00 rule
// applied, so both end minutes start locked.
void build_control_page(QWidget* content, GeneralWidgets& general, ControlWidgets& control);

// A time-range row: caption, then start hour : minute ~ end hour : minute LOCAL. The start hour
// goes up to `clock.start_hour_limit`, the end hour to 24. Every choice runs the 24:00 rule.
void add_control_clock(QWidget* parent, int row, const records::ControlClock& clock,
                       ControlWidgets& control);

// The 24:00 rule on the selectors: an hour "24" sets its minute to "00" and locks it; any other
// hour unlocks it, leaving the minute as it is.
void update_control_clock_state(ControlWidgets& control);

// What the page shows now; the minimum elevation as typed.
records::ControlForm read_control(const ControlWidgets& control);
// Shows `form` with the 24:00 rule applied.
void write_control(ControlWidgets& control, const records::ControlForm& form);

}  // namespace kavrel::window::pages
