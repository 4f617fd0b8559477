// Reading the PC's own settings from the store and composing them back before a write.
#include "configurator/window/pc_settings.h"

#include "configurator/i18n/translator.h"
#include "configurator/store/ini_keys.h"
#include "configurator/store/ini_store.h"
#include "configurator/store/window_position.h"
#include "configurator/window/logging_fields.h"

namespace kavrel::window {

QString ui_language_from(const store::IniStore& config) {
    const QString stored =
        config.get(store::SECTION_SETTING, store::KEY_UI_LANGUAGE, i18n::JAPANESE);
    return stored == i18n::ENGLISH ? i18n::ENGLISH : i18n::JAPANESE;
}

QString saved_port_from(const store::IniStore& config) {
    return config.get(store::SECTION_SETTING, store::KEY_SERIAL_PORT);
}

void compose_pc_settings(store::IniStore& config, const PcSettings& settings) {
    config.clear_section(store::SECTION_SETTING);
    config.set(store::SECTION_SETTING, store::KEY_SERIAL_PORT, settings.serial_port);
    config.set(store::SECTION_SETTING, store::KEY_UI_LANGUAGE, settings.ui_language);
    if (settings.main_window_position) {
        store::write_position(config, store::SECTION_WINDOW_SETUP, *settings.main_window_position);
    }
    const QString& section = store::SECTION_LOGGING;
    config.ensure_section(section);
    for (std::size_t row = 0; row < LOGGING_FIELDS.size(); ++row) {
        const auto index = static_cast<qsizetype>(row);
        const QString value =
            index < settings.logging_values.size() ? settings.logging_values[index] : QString();
        config.set(section, QString::fromLatin1(LOGGING_FIELDS[row].key), value.trimmed());
    }
}

}  // namespace kavrel::window
