// Validation of the device's radio values, the RADIOSAVE lines, and the profile conversions.
#include "core/records/radio_values.h"

#include <array>

#include "core/common/failures.h"

namespace kavrel::records {

namespace {

// More significant digits than this cannot be any valid field, and would overflow an int.
constexpr qsizetype MAX_SIGNIFICANT_DIGITS = 9;
constexpr int DECIMAL_BASE = 10;

// RADIOSAVE command words by version, version 1 first.
const std::array<const QString*, 4> SAVE_WORDS = {&RADIO_SAVE_WORD_V1, &RADIO_SAVE_WORD_V2,
                                                  &RADIO_SAVE_WORD_V3, &RADIO_SAVE_WORD_V4};
// Runs parallel to SAVE_WORDS and HIGHEST_MODEL: index i stands for version i + 1 in all three, so
// a new version needs an entry at the same place in each.
const std::array<const QString*, 4> VERSIONS = {&RADIO_VERSION_1, &RADIO_VERSION_2,
                                                &RADIO_VERSION_3, &RADIO_VERSION_4};
// The highest model number each version carries, version 1 first.
constexpr std::array<int, 4> HIGHEST_MODEL = {1, 2, 3, 3};

// The first version that carries the interface and the IC-9700 fields, and the TS-2000 baud.
constexpr int FIRST_ICOM_VERSION = 2;
constexpr int FIRST_TS2000_VERSION = 4;

// Compares the text as it stands, without parsing it: "2" gives 2, but "02" gives nothing,
// although the numeric fields do accept leading zeros.
std::optional<int> version_number(const QString& text) {
    for (std::size_t i = 0; i < VERSIONS.size(); ++i) {
        if (*VERSIONS[i] == text) {
            return static_cast<int>(i) + 1;
        }
    }
    return std::nullopt;
}

// The sets grow with the version, so the highest threshold is tested first. A version of 4 also
// meets the second test and would otherwise get the shorter list.
const QStringList& required_keys(int version) {
    if (version >= FIRST_TS2000_VERSION) {
        return RADIO_VALUE_KEYS;
    }
    return version >= FIRST_ICOM_VERSION ? RADIO_WIRE_KEYS : RADIO_LEGACY_KEYS;
}

// One or more ASCII digits, leading zeros allowed; nothing for any other text.
std::optional<int> parse_wire_number(const QString& text) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    int value = 0;
    qsizetype significant = 0;
    for (const QChar c : text) {
        if (c.unicode() < u'0' || c.unicode() > u'9') {
            return std::nullopt;
        }
        // Zeros before the first other digit are not counted: "0066" has two significant digits
        // and gives 66, while "000" has none and gives 0.
        if (value > 0 || c != u'0') {
            ++significant;
        }
        // Tested before the digit is added, so value never exceeds 999999999, which fits a 32-bit
        // int. A tenth significant digit ends the parse instead of overflowing.
        if (significant > MAX_SIGNIFICANT_DIGITS) {
            return std::nullopt;
        }
        value = value * DECIMAL_BASE + (c.unicode() - u'0');
    }
    return value;
}

// Needs a version from 1 to 4, since version - 1 indexes the table unchecked. Model 2 is thus
// refused at version 1 and accepted at version 2; model 3 needs version 3 or later.
bool model_in_range(int value, int version) {
    return value >= 0 && value <= HIGHEST_MODEL[static_cast<std::size_t>(version - 1)];
}

// The version is ignored here and in the next two checks; the parameter is there so that they fit
// FieldRule::accepts beside model_in_range, which does need it.
template <RadioModel Model>
bool offered_baud(int value, int /*version*/) {
    // The rate list holds texts, so the number is turned back into one. A received "09600" is
    // therefore looked up as "9600".
    return radio_baud_rates(Model).contains(QString::number(value));
}

template <RadioModel Model>
bool address_in_range(int value, int /*version*/) {
    // The range is dereferenced without a test, so this may be instantiated only for models that
    // have one, as the two address rules below do.
    const CivAddressRange range = *civ_address_range(Model);
    return value >= range.low && value <= range.high;
}

bool known_connection(int value, int /*version*/) {
    return value == ICOM_CONNECTION_USB || value == ICOM_CONNECTION_COM;
}

// Ties a wire key to the struct member that receives its number, the first version that carries it
// and its check. Validation and the field list both walk the same table, so a field added there
// takes part in both, and its place decides its position in the RADIOSAVE line. The key is held by
// reference and must outlive the table.
struct FieldRule {
    const QString& key;
    int ValidatedRadioValues::*field;
    int first_version;
    bool (*accepts)(int value, int version);
};

// Every numeric field in RADIOSAVE order.
const std::array<FieldRule, 8> FIELD_RULES = {
    FieldRule{RADIO_MODEL, &ValidatedRadioValues::model, 1, model_in_range},
    FieldRule{RADIO_IC820_BAUD, &ValidatedRadioValues::ic820_baud, 1,
              offered_baud<RadioModel::Ic820h>},
    FieldRule{RADIO_FT847_BAUD, &ValidatedRadioValues::ft847_baud, 1,
              offered_baud<RadioModel::Ft847>},
    FieldRule{RADIO_IC820_ADDRESS, &ValidatedRadioValues::ic820_address, 1,
              address_in_range<RadioModel::Ic820h>},
    FieldRule{RADIO_ICOM_CONNECTION, &ValidatedRadioValues::icom_connection, FIRST_ICOM_VERSION,
              known_connection},
    FieldRule{RADIO_IC9700_BAUD, &ValidatedRadioValues::ic9700_baud, FIRST_ICOM_VERSION,
              offered_baud<RadioModel::Ic9700>},
    FieldRule{RADIO_IC9700_ADDRESS, &ValidatedRadioValues::ic9700_address, FIRST_ICOM_VERSION,
              address_in_range<RadioModel::Ic9700>},
    FieldRule{RADIO_TS2000_BAUD, &ValidatedRadioValues::ts2000_baud, FIRST_TS2000_VERSION,
              offered_baud<RadioModel::Ts2000>}};

// The profiles keep addresses as hexadecimal text while the wire uses decimal: "42" becomes "66".
// An unreadable address gives an empty text, which parse_wire_number later refuses.
QString address_in_decimal(const QString& civ_address) {
    const std::optional<int> address = parse_civ_address(civ_address);
    return address ? QString::number(*address) : QString();
}

RadioProfile received_profile(int baud, std::optional<int> address) {
    return RadioProfile{QString::number(baud), address ? format_civ_address(*address) : QString()};
}

}  // namespace

QList<int> radio_fields(const ValidatedRadioValues& values) {
    QList<int> fields;
    for (const FieldRule& rule : FIELD_RULES) {
        // At version 3 this passes over the TS-2000 baud alone, leaving seven fields; its 0 in the
        // struct means "not carried" and must not be sent.
        if (values.version >= rule.first_version) {
            fields.append(values.*rule.field);
        }
    }
    return fields;
}

ValidatedRadioValues validate_radio_values(const RadioValues& values) {
    const std::optional<int> version = version_number(values.value(RADIO_CONFIG_VERSION));
    // An unknown version is checked against the version 1 keys and then refused below with the
    // same message, so the caller sees no difference between the two cases.
    for (const QString& key : required_keys(version.value_or(1))) {
        if (!values.contains(key)) {
            throw ValueError(RADIO_INCOMPLETE_MESSAGE);
        }
    }
    if (!version) {
        throw ValueError(RADIO_INCOMPLETE_MESSAGE);
    }
    ValidatedRadioValues validated;
    validated.version = *version;
    for (const FieldRule& rule : FIELD_RULES) {
        if (*version < rule.first_version) {
            continue;
        }
        const std::optional<int> number = parse_wire_number(values.value(rule.key));
        // The order matters: accepts is called only once a number exists, and only with a version
        // already known to be 1 to 4, as model_in_range requires.
        if (!number || !rule.accepts(*number, *version)) {
            throw ValueError(RADIO_INVALID_MESSAGE);
        }
        validated.*rule.field = *number;
    }
    return validated;
}

QString radio_command_from_values(const RadioValues& values) {
    const ValidatedRadioValues validated = validate_radio_values(values);
    QStringList parts{*SAVE_WORDS[static_cast<std::size_t>(validated.version - 1)]};
    for (const int field : radio_fields(validated)) {
        // Fields are printed from the parsed numbers, not copied from the input, so leading zeros
        // do not reach the device.
        parts.append(QString::number(field));
    }
    return parts.join(RADIO_FIELD_SEPARATOR);
}

RadioValues radio_values_from_profiles(const RadioProfiles& radio, const QString& version) {
    // The keys are filled in whatever the version, since validation ignores those it does not
    // carry. Baud texts are passed on unchecked and are first tested there.
    return RadioValues{
        {RADIO_CONFIG_VERSION, version},
        {RADIO_MODEL, QString::number(radio_model_number(radio.active_radio_model))},
        {RADIO_IC820_BAUD, radio.profile(RadioModel::Ic820h).baud},
        {RADIO_FT847_BAUD, radio.profile(RadioModel::Ft847).baud},
        {RADIO_IC820_ADDRESS, address_in_decimal(radio.profile(RadioModel::Ic820h).civ_address)},
        {RADIO_ICOM_CONNECTION, QString::number(radio.icom_connection)},
        {RADIO_IC9700_BAUD, radio.profile(RadioModel::Ic9700).baud},
        {RADIO_IC9700_ADDRESS, address_in_decimal(radio.profile(RadioModel::Ic9700).civ_address)},
        {RADIO_TS2000_BAUD, radio.profile(RadioModel::Ts2000).baud}};
}

QString build_radio_save_command(const RadioProfiles& radio, const QString& version) {
    // Must be asked here: below version 4 validation skips the TS-2000 baud, so the line would be
    // built without it and the choice lost unnoticed.
    if (radio.active_radio_model == RadioModel::Ts2000 && version != RADIO_VERSION_4) {
        throw ValueError(RADIO_TS2000_FIRMWARE_MESSAGE);
    }
    // The interface counts even when another model is active, because a version 1 line has no
    // field for it and would drop a COM setting silently.
    const bool needs_icom_fields = radio.active_radio_model == RadioModel::Ic9700 ||
                                   radio.icom_connection != ICOM_CONNECTION_USB;
    if (version == RADIO_VERSION_1 && needs_icom_fields) {
        throw ValueError(RADIO_IC9700_FIRMWARE_MESSAGE);
    }
    return radio_command_from_values(radio_values_from_profiles(radio, version));
}

RadioProfiles apply_received_radio(const RadioProfiles& radio, const RadioValues& values) {
    const ValidatedRadioValues received = validate_radio_values(values);
    RadioProfiles applied = radio;
    applied.profile(RadioModel::Ic820h) =
        received_profile(received.ic820_baud, received.ic820_address);
    applied.profile(RadioModel::Ft847) = received_profile(received.ft847_baud, std::nullopt);
    applied.icom_connection = ICOM_CONNECTION_USB;
    // The fields a version lacks are 0 in received. Without this condition a version 1 reply would
    // overwrite the IC-9700 profile with a baud of "0".
    if (received.version >= FIRST_ICOM_VERSION) {
        applied.icom_connection = received.icom_connection;
        applied.profile(RadioModel::Ic9700) =
            received_profile(received.ic9700_baud, received.ic9700_address);
    }
    if (received.version >= FIRST_TS2000_VERSION) {
        applied.profile(RadioModel::Ts2000) = received_profile(received.ts2000_baud, std::nullopt);
    }
    // Dereferencing relies on model_in_range having limited the number to 0 to 3; raising
    // HIGHEST_MODEL requires radio_model_at to know the new number too.
    applied.active_radio_model = *radio_model_at(received.model);
    return applied;
}

}  // namespace kavrel::records
