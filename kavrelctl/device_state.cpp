// The unit's settings as kavrelctl holds them.
#include "kavrelctl/device_state.h"

#include "core/i18n/translator.h"
#include "core/operations/load_settings.h"
#include "core/records/control_values.h"

namespace kavrel::ctl {
namespace {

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

DeviceForm::DeviceForm(FormState initial, QString display_language)
    : state(std::move(initial)), language_(std::move(display_language)) {}

records::Translate DeviceForm::translator() const {
    return
        [language = language_](const QString& source) { return i18n::translate(source, language); };
}

void SettingGroups::add(const records::SettingLine& setting) {
    if (setting.key.startsWith(records::CONTROL_KEY_PREFIX)) {
        put(control, setting);
    } else if (setting.key.startsWith(operations::RADIO_KEY_PREFIX)) {
        put(radio, setting);
    } else {
        put(general, setting);
    }
}

std::optional<QString> value_of(const QList<records::SettingLine>& lines, const QString& key) {
    for (const records::SettingLine& line : lines) {
        if (line.key == key) {
            return line.value;
        }
    }
    return std::nullopt;
}

}  // namespace kavrel::ctl
