// Reading the PC's own settings from the store and composing them back before a write.
#include "configurator/window/pc_settings.h"

#include "configurator/window/logging_fields.h"
#include "core/i18n/translator.h"
#include "core/store/ini_keys.h"
#include "core/store/ini_store.h"
#include "core/store/window_position.h"

#include <utility>
#include <vector>

namespace kavrel::window {
namespace {

// Rebuilds SETTING with the program's own keys first; keys the program does not know (another
// version's, or the user's) follow in their order, unchanged.
void compose_setting_section(store::IniStore& config, const PcSettings& settings) {
    const QString& section = store::SECTION_SETTING;
    const QStringList own{store::KEY_SERIAL_PORT, store::KEY_UI_LANGUAGE};
    std::vector<std::pair<QString, QString>> others;
    // The other keys are copied out before the section is cleared, since clearing it drops their
    // values too.
    for (const QString& key : config.keys(section)) {
        if (!own.contains(key)) {
            others.emplace_back(key, config.get(section, key));
        }
    }
    config.clear_section(section);
    config.set(section, store::KEY_SERIAL_PORT, settings.serial_port);
    config.set(section, store::KEY_UI_LANGUAGE, settings.ui_language);
    for (const auto& [key, value] : others) {
        config.set(section, key, value);
    }
}

}  // namespace

QString ui_language_from(const store::IniStore& config) {
    // A missing key falls back to Japanese, and so does any unknown value: a stored "French" gives
    // Japanese. Callers therefore get one of exactly two languages.
    const QString stored =
        config.get(store::SECTION_SETTING, store::KEY_UI_LANGUAGE, i18n::JAPANESE);
    return stored == i18n::ENGLISH ? i18n::ENGLISH : i18n::JAPANESE;
}

QString saved_port_from(const store::IniStore& config) {
    return config.get(store::SECTION_SETTING, store::KEY_SERIAL_PORT);
}

// Changes only the store in memory. Sections not named here are left alone.
void compose_pc_settings(store::IniStore& config, const PcSettings& settings) {
    compose_setting_section(config, settings);
    // Without a position the stored one stays as it is, so a write before the window exists does
    // not lose it.
    if (settings.main_window_position) {
        store::write_position(config, store::SECTION_WINDOW_SETUP, *settings.main_window_position);
    }
    const QString& section = store::SECTION_LOGGING;
    config.ensure_section(section);
    // Each logging key is written on every call. If only two values are given, rows 0 and 1 take
    // them and the remaining keys are set to empty, so no old value lingers behind a short list.
    for (std::size_t row = 0; row < LOGGING_FIELDS.size(); ++row) {
        const auto index = static_cast<qsizetype>(row);
        const QString value =
            index < settings.logging_values.size() ? settings.logging_values[index] : QString();
        config.set(section, QString::fromLatin1(LOGGING_FIELDS[row].key), value.trimmed());
    }
}

}  // namespace kavrel::window
