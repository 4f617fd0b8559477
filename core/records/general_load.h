// What a key of the device's LOAD reply does to the general settings form.
#pragma once

#include <QMap>
#include <QString>
#include <optional>

#include "core/records/general_form.h"

namespace kavrel::records {

// Keys the device may use for a field besides the field's own wire key.
inline const QString KEY_SUMMER_TIME = QStringLiteral("SUMMER_TIME");
inline const QString KEY_DAYLIGHT_SAVING = QStringLiteral("DAYLIGHT_SAVING");
inline const QString KEY_DEBUG_LEVEL = QStringLiteral("DEBUG_LEVEL");
// Each of those keys to the field's own wire key.
inline const QMap<QString, QString> KEY_ALIASES = {
    {KEY_SUMMER_TIME, KEY_DST}, {KEY_DAYLIGHT_SAVING, KEY_DST}, {KEY_DEBUG_LEVEL, KEY_DEBUG}};

inline const QString SETTING_SEPARATOR = QStringLiteral("=");

// One setting line of a reply: key and value, each trimmed, the value decoded.
struct SettingLine {
    QString key;
    QString value;
};

// EMPTY_MARKER becomes the empty text; every other value is kept.
QString decode_value(const QString& value);

// Splits a reply line at its first "=" (the value may hold more); nothing for a line without
// one. Key and value are trimmed and the value decoded.
std::optional<SettingLine> split_setting_line(const QString& line);

// Applies one received general key: a text entry takes the value (also while disabled),
// CURRENT_IP the display, a switch is on for "1" only, the device language is Japanese for "1"
// only, DEBUG takes the label whose wire value matches ("2 INFO" when none does). The value is
// decoded here too, so a raw EMPTY_MARKER also empties. False for a key that is no general key
// (the caller routes CONTROL_ and RADIO_ keys before asking).
bool apply_received_general(GeneralForm& form, const QString& key, const QString& value);

}  // namespace kavrel::records
