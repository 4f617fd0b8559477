// LOAD: reads every setting the device holds into the form, then records it in settings.ini.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "core/operations/exchange.h"
#include "core/operations/settings_form.h"
#include "core/records/general_load.h"

namespace kavrel::operations {

inline const QString LOAD_COMMAND = QStringLiteral("LOAD");
inline const QString LOAD_END_WORD = QStringLiteral("END");
inline const QString RADIO_KEY_PREFIX = QStringLiteral("RADIO_");

inline const QString LOAD_RETURNED_MESSAGE = QStringLiteral("ESP32から {line} が返されました。");
inline const QString LOAD_TIMEOUT_MESSAGE = QStringLiteral("LOAD timeout");
inline const QString SETTINGS_LOADED_MESSAGE = QStringLiteral("設定を読み込みました。");
// Followed by a line feed and the keys whose values were cut (the count is MAX_ENTRY_LENGTH).
inline const QString VALUES_CUT_WARNING = QStringLiteral(
    "Some values from Kavrel are longer than their fields can hold (32,767 characters) and are "
    "not shown whole. SAVE refuses these fields until you edit them:");

// The LOAD button's handler. General keys go into the form as their lines arrive; the radio and
// control values are applied after the reply's END, each group with a warning when the device
// sent none. Nothing is rolled back after a failure. Whatever happens after the busy state is
// entered, the port is closed and the buttons are restored.
ExchangeOutcome load_settings(ExchangeContext& context, SettingsForm& form);

// Sees every setting line of the LOAD reply as it arrives, split and decoded but not yet routed.
using SettingObserver = std::function<void(const records::SettingLine& setting)>;

// Sends LOAD on an open connection and reads its reply until an END that follows a setting line,
// showing `each` every setting line, split and decoded, as it arrives. Throws DeviceError for an
// error word and TimeoutError when the reply does not end in time.
// `line_received`, when given, is called for every line of the reply, setting or not.
void read_load_settings(ExchangeContext& context, DeviceConnection& connection,
                        link::ExchangeTrace& trace, const SettingObserver& each,
                        const std::function<void()>& line_received = {});

// LOAD as above, showing `observe` every setting line first: for a front end that keeps the
// device's own keys and values besides the form.
ExchangeOutcome load_settings_observed(ExchangeContext& context, SettingsForm& form,
                                       const SettingObserver& observe);

}  // namespace kavrel::operations
