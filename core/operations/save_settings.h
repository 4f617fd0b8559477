// SAVE: writes the form to the device as one transaction, confirms the radio and control
// settings by reading them back, then records the confirmed state in settings.ini.
#pragma once

#include <QString>

#include "core/operations/exchange.h"
#include "core/operations/settings_form.h"

namespace kavrel::operations {

inline const QString SAVE_FAILED_MESSAGE = QStringLiteral("SAVE失敗: {result}");
inline const QString RADIO_READBACK_MISMATCH =
    QStringLiteral("Radio read-back does not match the saved settings.");
inline const QString CONTROL_READBACK_MISMATCH =
    QStringLiteral("Control read-back does not match the saved settings.");
// First lines of a failure after SAVEALL; the failure's own text follows on the next line.
inline const QString RADIO_STAGE_FAILED = QStringLiteral(
    "General settings were saved, but radio settings could not be confirmed. "
    "Reload before retrying.");
inline const QString CONTROL_STAGE_FAILED = QStringLiteral(
    "Other settings were saved, but control settings could not be confirmed. "
    "Reload before retrying.");
// Followed by one line per cut field: its caption and, in parentheses, its key.
inline const QString CUT_FIELD_REFUSED = QStringLiteral(
    "These fields hold values from Kavrel that were too long to show whole. Edit them before "
    "saving; nothing was sent:");
// With the general settings read back: the first line of a stop after the SAVEALL line was
// written and before its answer came, and of a general read-back that failed.
inline const QString GENERAL_STAGE_STOPPED = QStringLiteral(
    "The general settings may have been saved; radio and control settings were not sent. "
    "Reload before retrying.");
inline const QString GENERAL_READBACK_FAILED = QStringLiteral(
    "Radio and control settings were saved, but the general settings could not be confirmed. "
    "Reload before retrying.");
// Followed by the keys whose stored values differ from those sent.
inline const QString GENERAL_READBACK_MISMATCH =
    QStringLiteral("General read-back does not match the saved settings:");
inline const QString SAVE_SUCCESS_MESSAGE = QStringLiteral(
    "General, radio and control settings saved on Kavrel. Updated firmware applies "
    "radio changes automatically and reconnects.");

// The SAVE button's handler. Validates all three groups before the busy state (a bad value stops
// SAVE before the port is opened), probes the device's radio and control support before
// anything is written, and writes settings.ini only after everything was confirmed. Whatever
// happens after the busy state is entered, the port is closed and the buttons are restored.
ExchangeOutcome save_settings(ExchangeContext& context, SettingsForm& form);

// SAVE as above, confirming the general settings beyond the unit's "OK", which the window takes
// alone: by a LOAD after the control stage that must report every general key as sent. A stop
// after the SAVEALL line was written and before its answer (a time-out, a lost link, an
// interruption) counts as a partial save too, since the unit may hold the line.
ExchangeOutcome save_settings_with_general_read_back(ExchangeContext& context, SettingsForm& form);

}  // namespace kavrel::operations
