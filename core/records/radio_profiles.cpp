// Reading the radio profiles from settings.ini with their fallbacks, and writing them back.
#include "core/records/radio_profiles.h"

#include "core/store/ini_keys.h"

namespace kavrel::records {

namespace {

// Moves the radio state between settings.ini and a RadioProfiles value. Reading repairs each value
// on its own, so one bad entry costs only that entry its stored text, while writing stores what it
// is given without checking it against the model tables. Both directions walk the same model list
// and build section names through the same function, which keeps them in step.
const QString CONNECTION_COM_TEXT = QString::number(ICOM_CONNECTION_COM);

RadioModel read_model(const store::IniStore& ini) {
    return radio_model_from_id(ini.get(store::SECTION_RADIO, store::KEY_MODEL))
        .value_or(RadioModel::Ic820h);
}

int read_icom_connection(const store::IniStore& ini, RadioModel model) {
    // A missing key and an unusable value differ: only a missing key makes the fallback depend on
    // the model.
    if (!ini.has_key(store::SECTION_RADIO, store::KEY_ICOM_CONNECTION)) {
        return model == RadioModel::Ic9700 ? ICOM_CONNECTION_COM : ICOM_CONNECTION_USB;
    }
    const QString text = ini.get(store::SECTION_RADIO, store::KEY_ICOM_CONNECTION);
    return text == CONNECTION_COM_TEXT ? ICOM_CONNECTION_COM : ICOM_CONNECTION_USB;
}

QString read_baud(const store::IniStore& ini, RadioModel model) {
    const QString& fallback = radio_default_profile(model).baud;
    const QString text = ini.get(radio_profile_section(model), store::KEY_BAUD, fallback);
    // Rates are compared as text with the model's own list, so "57600" stored for the IC-820H
    // gives "9600".
    return radio_baud_rates(model).contains(text) ? text : fallback;
}

QString read_civ_address(const store::IniStore& ini, RadioModel model) {
    const std::optional<CivAddressRange> range = civ_address_range(model);
    if (!range) {
        return {};
    }
    const QString& fallback = radio_default_profile(model).civ_address;
    const std::optional<int> address =
        parse_civ_address(ini.get(radio_profile_section(model), store::KEY_CIV_ADDRESS, fallback));
    // For the IC-9700, "0x01" parses but lies below 0x02, so "0xA2" is used instead.
    if (!address || *address < range->low || *address > range->high) {
        return fallback;
    }
    // Formatting the parsed number normalizes the spelling: "a2" comes back as "0xA2".
    return format_civ_address(*address);
}

}  // namespace

RadioProfiles default_radio_profiles() {
    RadioProfiles radio;
    radio.profiles = RADIO_DEFAULTS;
    return radio;
}

QString radio_profile_section(RadioModel model) {
    return store::radio_profile_section(radio_model_id(model));
}

RadioProfiles read_local_radio_profiles(const store::IniStore& ini) {
    RadioProfiles radio;
    radio.active_radio_model = read_model(ini);
    // Must follow the model, which decides the fallback for a missing interface.
    radio.icom_connection = read_icom_connection(ini, radio.active_radio_model);
    // Inactive models are read too, so a later write does not replace their stored profiles with
    // empty ones.
    for (const RadioModel model : ALL_RADIO_MODELS) {
        radio.profile(model) = RadioProfile{read_baud(ini, model), read_civ_address(ini, model)};
    }
    return radio;
}

void write_radio_profiles(store::IniStore& ini, const RadioProfiles& radio) {
    ini.ensure_section(store::SECTION_RADIO);
    ini.set(store::SECTION_RADIO, store::KEY_MODEL, radio_model_id(radio.active_radio_model));
    ini.set(store::SECTION_RADIO, store::KEY_ICOM_CONNECTION,
            QString::number(radio.icom_connection));
    for (const RadioModel model : ALL_RADIO_MODELS) {
        const QString section = radio_profile_section(model);
        ini.ensure_section(section);
        ini.set(section, store::KEY_BAUD, radio.profile(model).baud);
        // Models without an address write their empty text too, so the key is set in all four
        // sections.
        ini.set(section, store::KEY_CIV_ADDRESS, radio.profile(model).civ_address);
    }
}

}  // namespace kavrel::records
