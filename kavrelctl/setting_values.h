// A setting's value as show prints it: as the window shows it for people, typed for JSON.
#pragma once

#include <QJsonValue>
#include <QString>

#include "core/records/radio_text.h"

namespace kavrel::ctl {

// The value as the window shows it: model and interface names, CI-V addresses as "0x42", times
// of day as "HH:MM", switches as on/off, the debug level's and the device language's labels.
// A value the window could not show (out of range, not a number) is printed as the unit sent it.
QString readable_value(const QString& key, const QString& wire,
                       const records::Translate& translate);

// The value for JSON: switches sent as "1" or "0" as booleans, numbers as numbers, text as
// strings. A value of a number or switch key that has no such form stays the unit's string.
QJsonValue typed_value(const QString& key, const QString& wire);

}  // namespace kavrel::ctl
