// Reading the radio profiles from settings.ini with their fallbacks, and writing them back.
#include "configurator/records/radio_profiles.h"

namespace kavrel::records {

namespace {

// Turns the radio sections of an IniStore into a RadioProfiles and back. Reading replaces unusable
// text with a fallback rather than reporting it, and takes the active model first because the
// connection's fallback depends on it. Both directions go through ALL_RADIO_MODELS, with a section
// for each model, so the profiles of inactive models are kept too.
const QString CONNECTION_COM_TEXT = QString::number(ICOM_CONNECTION_COM);

RadioModel read_model(const store::IniStore& ini) {
    return radio_model_from_id(ini.get(RADIO_SECTION, RADIO_MODEL_INI_KEY))
        .value_or(RadioModel::Ic820h);
}

int read_icom_connection(const store::IniStore& ini, RadioModel model) {
    if (!ini.has_key(RADIO_SECTION, RADIO_ICOM_CONNECTION_INI_KEY)) {
        // The model matters only when the key is absent. A key that is present but does not read
        // exactly as the COM number gives USB, even for Ic9700.
        return model == RadioModel::Ic9700 ? ICOM_CONNECTION_COM : ICOM_CONNECTION_USB;
    }
    const QString text = ini.get(RADIO_SECTION, RADIO_ICOM_CONNECTION_INI_KEY);
    return text == CONNECTION_COM_TEXT ? ICOM_CONNECTION_COM : ICOM_CONNECTION_USB;
}

QString read_baud(const store::IniStore& ini, RadioModel model) {
    const QString& fallback = radio_default_profile(model).baud;
    const QString text = ini.get(radio_profile_section(model), RADIO_BAUD_INI_KEY, fallback);
    // Compared as text, not as a number, so a listed rate in another spelling also gives the
    // model's default.
    return radio_baud_rates(model).contains(text) ? text : fallback;
}

QString read_civ_address(const store::IniStore& ini, RadioModel model) {
    const std::optional<CivAddressRange> range = civ_address_range(model);
    // A model without an address range gets an empty address whatever the file holds, and
    // write_radio_profiles then stores that empty text.
    if (!range) {
        return {};
    }
    const QString& fallback = radio_default_profile(model).civ_address;
    const std::optional<int> address = parse_civ_address(
        ini.get(radio_profile_section(model), RADIO_CIV_ADDRESS_INI_KEY, fallback));
    // Both bounds are themselves valid addresses. An accepted address is formatted anew below, so
    // its spelling may differ from the file's.
    if (!address || *address < range->low || *address > range->high) {
        return fallback;
    }
    return format_civ_address(*address);
}

}  // namespace

RadioProfiles default_radio_profiles() {
    RadioProfiles radio;
    radio.profiles = RADIO_DEFAULTS;
    return radio;
}

QString radio_profile_section(RadioModel model) {
    return RADIO_PROFILE_SECTION_PREFIX + radio_model_id(model);
}

RadioProfiles read_local_radio_profiles(const store::IniStore& ini) {
    RadioProfiles radio;
    radio.active_radio_model = read_model(ini);
    radio.icom_connection = read_icom_connection(ini, radio.active_radio_model);
    for (const RadioModel model : ALL_RADIO_MODELS) {
        radio.profile(model) = RadioProfile{read_baud(ini, model), read_civ_address(ini, model)};
    }
    return radio;
}

void write_radio_profiles(store::IniStore& ini, const RadioProfiles& radio) {
    ini.ensure_section(RADIO_SECTION);
    ini.set(RADIO_SECTION, RADIO_MODEL_INI_KEY, radio_model_id(radio.active_radio_model));
    ini.set(RADIO_SECTION, RADIO_ICOM_CONNECTION_INI_KEY, QString::number(radio.icom_connection));
    for (const RadioModel model : ALL_RADIO_MODELS) {
        const QString section = radio_profile_section(model);
        ini.ensure_section(section);
        ini.set(section, RADIO_BAUD_INI_KEY, radio.profile(model).baud);
        ini.set(section, RADIO_CIV_ADDRESS_INI_KEY, radio.profile(model).civ_address);
    }
}

}  // namespace kavrel::records
