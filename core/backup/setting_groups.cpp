// Setting lines by group: routing a line to its group, finding a value, naming the passwords.
#include "core/backup/setting_groups.h"

#include "core/operations/load_settings.h"
#include "core/records/control_values.h"

namespace kavrel::backup {
namespace {

// Sorts setting lines into a control, a radio and a general list by the prefix of their key, and
// finds values in such lists. SettingGroups::add() picks the list and put() keeps one line per key
// in it: A=1, B=2, A=3 leaves A=3, B=2.
void put(QList<records::SettingLine>& lines, const records::SettingLine& setting) {
    for (records::SettingLine& line : lines) {
        if (line.key == setting.key) {
            line.value = setting.value;
            return;
        }
    }
    lines.append(setting);
}

}  // namespace

void SettingGroups::add(const records::SettingLine& setting) {
    if (setting.key.startsWith(records::CONTROL_KEY_PREFIX)) {
        put(control, setting);
    } else if (setting.key.startsWith(operations::RADIO_KEY_PREFIX)) {
        put(radio, setting);
    } else {
        // The catch-all: a key with neither prefix lands here, known or not.
        put(general, setting);
    }
}

std::optional<QString> value_of(const QList<records::SettingLine>& lines, const QString& key) {
    for (const records::SettingLine& line : lines) {
        if (line.key == key) {
            return line.value;
        }
    }
    // Differs from a key stored with an empty value, which returns an empty text.
    return std::nullopt;
}

bool is_secret_key(const QString& key) {
    return key == records::KEY_PASS || key == records::KEY_SMTP_PASSWORD;
}

}  // namespace kavrel::backup
