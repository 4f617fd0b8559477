// Control settings on the wire: the CONTROL_ keys, their checks, the CONTROLSAVE line, and the
// conversion between the wire values and the pages.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include "core/records/control_form.h"
#include "core/records/general_form.h"

namespace kavrel::records {

// Wire key to text, as received or as built from the pages.
using ControlValues = QMap<QString, QString>;

inline const QString CONTROL_KEY_PREFIX = QStringLiteral("CONTROL_");
inline const QString CONTROL_CONFIG_VERSION = QStringLiteral("CONTROL_CONFIG_VERSION");
inline const QString CONTROL_MIN_ENABLE = QStringLiteral("CONTROL_MIN_ENABLE");
inline const QString CONTROL_MIN_DEGREES = QStringLiteral("CONTROL_MIN_DEGREES");
inline const QString CONTROL_TRACK_START = QStringLiteral("CONTROL_TRACK_START");
inline const QString CONTROL_TRACK_END = QStringLiteral("CONTROL_TRACK_END");
inline const QString CONTROL_ALERT_ENABLE = QStringLiteral("CONTROL_ALERT_ENABLE");
inline const QString CONTROL_ALERT_MINUTES = QStringLiteral("CONTROL_ALERT_MINUTES");
inline const QString CONTROL_MAIL_START = QStringLiteral("CONTROL_MAIL_START");
inline const QString CONTROL_MAIL_END = QStringLiteral("CONTROL_MAIL_END");

inline const QStringList CONTROL_WIRE_KEYS = {
    CONTROL_CONFIG_VERSION, CONTROL_MIN_ENABLE, CONTROL_MIN_DEGREES,
    CONTROL_TRACK_START,    CONTROL_TRACK_END,  CONTROL_ALERT_ENABLE,
    CONTROL_ALERT_MINUTES,  CONTROL_MAIL_START, CONTROL_MAIL_END};

// The only control format this program speaks; it is checked, never sent.
inline const QString CONTROL_CONFIG_VERSION_SUPPORTED = QStringLiteral("1");

inline const QString CONTROL_LOAD_COMMAND = QStringLiteral("CONTROLLOAD");
inline const QString CONTROL_SAVE_COMMAND = QStringLiteral("CONTROLSAVE");
inline const QString CONTROL_SEPARATOR = QStringLiteral("|");

// Failure texts, stored in their source language.
inline const QString MESSAGE_CONTROL_FIRMWARE = QStringLiteral(
    "Control synchronization requires updated Kavrel firmware. Existing control inputs were kept.");
inline const QString MESSAGE_CONTROL_INVALID = QStringLiteral("Invalid control settings.");
// A minimum elevation that is no number; %1 is the text.
inline const QString MESSAGE_NOT_A_NUMBER = QStringLiteral("Cannot read \"%1\" as a number.");

// Validated control values: the eight numbers in the order of the CONTROLSAVE line.
struct ControlSettings {
    int min_enable = 0;
    double min_degrees = 0.0;  // already rounded to one decimal
    int track_start = 0;
    int track_end = 0;
    int alert_enable = 0;
    int alert_minutes = 0;
    int mail_start = 0;
    int mail_end = 0;
};

// Checks a map of control values; keys other than the nine are ignored. Throws ValueError:
// MESSAGE_CONTROL_FIRMWARE for a missing key or another version, MESSAGE_CONTROL_INVALID for
// whole numbers that are not ASCII digits or any value out of range, MESSAGE_NOT_A_NUMBER for
// degrees that are no number.
ControlSettings validate_control_values(const ControlValues& values);

// The degrees as sent and shown: one digit after the point, never "-0.0".
QString format_degrees(double degrees);

// The CONTROLSAVE line for a map of control values, after validate_control_values; so a line
// built from the pages and one rebuilt from a read-back compare equal exactly when the device
// holds the same settings.
QString control_command_from_values(const ControlValues& values);

// The control values the pages stand for: minimum elevation text unchanged, the four times from
// clock_minutes, the alert switch and trimmed lead time from the general form. Throws the first
// clock failure.
ControlValues control_values_from_form(const ControlForm& control, const GeneralForm& general);

// The CONTROLSAVE line for the pages; throws ValueError, and then nothing may be sent.
QString build_control_save_command(const ControlForm& control, const GeneralForm& general);

// Validates received control values and shows them: the minimum elevation and both windows on
// `control`, the alert switch and lead time on `general`. On failure both are left untouched.
void apply_received_control(const ControlValues& values, ControlForm& control,
                            GeneralForm& general);

}  // namespace kavrel::records
