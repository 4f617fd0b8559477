// The device settings of a form as shown values, and which of them differ from the unit's.
#include "core/records/device_settings.h"

#include <optional>

#include "core/records/general_save.h"
#include "core/records/numbers.h"

namespace kavrel::records {
namespace {

// Turns three form objects into one map of setting names to shown values and reports which of
// those values differ from the ones known to be on the unit. Each group has its own builder, and
// device_settings merges the three maps. The result goes to changed_settings as `shown`, which
// decides name by name through same_setting_value. Nothing here validates or throws by itself, so
// half-typed text is compared as it stands.
QString switch_value(bool on) {
    return on ? WIRE_ON : WIRE_OFF;
}

}  // namespace

DeviceSettings general_device_settings(const GeneralForm& general) {
    // save_values is used rather than collect_save_values, because the latter throws on the first
    // invalid entry.
    DeviceSettings settings = save_values(general);
    // The lists as they show: their labels, not their wire numbers.
    settings.insert(KEY_DEBUG, general.debug);
    // Inserting under an existing key replaces its value, so the wire value "0" from save_values
    // becomes "English" here. The inserts must therefore follow save_values.
    settings.insert(KEY_LANGUAGE, general.language);
    return settings;
}

DeviceSettings control_device_settings(const ControlForm& control) {
    DeviceSettings settings{
        {SETTING_MIN_ELEVATION, control.min_elevation.trimmed()},
        {SETTING_MIN_ELEVATION_ENABLE, switch_value(control.min_elevation_enable)}};
    for (const QString& name : CLOCK_SELECTOR_NAMES) {
        settings.insert(name, control.clock_vars.value(name));
    }
    return settings;
}

DeviceSettings radio_device_settings(const RadioProfiles& radio) {
    DeviceSettings settings{
        {RADIO_MODEL, radio_model_id(radio.active_radio_model)},
        {RADIO_ICOM_CONNECTION, RADIO_CONNECTIONS.value(radio.icom_connection)}};
    // The profiles of all four models are listed, not just the active one.
    for (const ProfileKeys& keys : PROFILE_KEYS) {
        settings.insert(keys.baud, radio.profile(keys.model).baud);
        // Ft847 and Ts2000 have no address key. Without this test both would be stored under the
        // empty name and show up as a nameless setting.
        if (!keys.address.isEmpty()) {
            settings.insert(keys.address, radio.profile(keys.model).civ_address);
        }
    }
    return settings;
}

DeviceSettings device_settings(const GeneralForm& general, const ControlForm& control,
                               const RadioProfiles& radio) {
    DeviceSettings settings = general_device_settings(general);
    // Where two maps share a name, the one inserted later wins.
    settings.insert(control_device_settings(control));
    settings.insert(radio_device_settings(radio));
    return settings;
}

bool same_setting_value(const QString& name, const QString& first, const QString& second) {
    const QString first_text = first.trimmed();
    const QString second_text = second.trimmed();
    // Equal text settles it before any parsing, so two identical entries match even when neither
    // is a number.
    if (first_text == second_text) {
        return true;
    }
    if (!NUMBER_SETTINGS.contains(name)) {
        return false;
    }
    const std::optional<double> first_number = read_decimal(first_text);
    const std::optional<double> second_number = read_decimal(second_text);
    // Both texts must parse. If only one does, or neither, the differing texts count as a change.
    return first_number && second_number && *first_number == *second_number;
}

QStringList changed_settings(const DeviceSettings& shown, const DeviceSettings& known) {
    QStringList changed;
    for (auto setting = shown.constBegin(); setting != shown.constEnd(); ++setting) {
        const auto unit = known.constFind(setting.key());
        // The end test must come first, since unit.value() may not be read when the name is
        // missing. Names found only in `known` are not reported, as the loop walks `shown`.
        if (unit == known.constEnd() ||
            !same_setting_value(setting.key(), setting.value(), unit.value())) {
            changed.append(setting.key());
        }
    }
    return changed;
}

}  // namespace kavrel::records
