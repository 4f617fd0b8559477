// The supported radio models: lookups over the model tables and the CI-V address forms.
#include "core/records/radio_models.h"

namespace kavrel::records {

namespace {

// Answers questions about a radio model by using its enum value as an index into parallel tables,
// and converts CI-V addresses between numbers and text. The enum order, the identifier list and
// the tables must therefore stay aligned. Whether a model counts as Icom follows from its having
// an address range, not from a separate flag. Parsing an address checks only its form, so callers
// compare the result with the model's range themselves.
const QString HEX_PREFIX = QStringLiteral("0x");
constexpr int HEX_BASE = 16;
constexpr int CIV_ADDRESS_DIGITS = 2;
// Beyond this many significant digits no value can lie inside any address range.
constexpr qsizetype MAX_SIGNIFICANT_HEX_DIGITS = 4;

std::size_t index_of(RadioModel model) {
    return static_cast<std::size_t>(model);
}

// The value of one ASCII hexadecimal digit, or nothing for any other character.
std::optional<int> hex_digit_value(QChar c) {
    const char16_t code = c.unicode();
    if (code >= u'0' && code <= u'9') {
        return code - u'0';
    }
    if (code >= u'a' && code <= u'f') {
        return code - u'a' + 10;
    }
    if (code >= u'A' && code <= u'F') {
        return code - u'A' + 10;
    }
    return std::nullopt;
}

}  // namespace

std::optional<RadioModel> radio_model_at(int number) {
    // The bounds are tested before the cast because the lookups here index their tables with the
    // enum value unchecked.
    if (number < 0 || number >= RADIO_MODEL_COUNT) {
        return std::nullopt;
    }
    return static_cast<RadioModel>(number);
}

const QString& radio_model_id(RadioModel model) {
    return RADIO_MODELS[radio_model_number(model)];
}

std::optional<RadioModel> radio_model_from_id(const QString& id) {
    // The match is exact and case-sensitive; indexOf gives -1 for an unknown identifier, and
    // otherwise the position is the wire number.
    const qsizetype number = RADIO_MODELS.indexOf(id);
    if (number < 0) {
        return std::nullopt;
    }
    return radio_model_at(static_cast<int>(number));
}

bool is_icom(RadioModel model) {
    return civ_address_range(model).has_value();
}

const QStringList& radio_baud_rates(RadioModel model) {
    return RADIO_BAUD_RATES[index_of(model)];
}

const RadioProfile& radio_default_profile(RadioModel model) {
    return RADIO_DEFAULTS[index_of(model)];
}

std::optional<CivAddressRange> civ_address_range(RadioModel model) {
    return RADIO_CIV_RANGES[index_of(model)];
}

QStringList civ_address_choices(RadioModel model) {
    // Models without an address show the IC-820H list, disabled and with nothing selected.
    const CivAddressRange range =
        civ_address_range(model).value_or(*civ_address_range(RadioModel::Ic820h));
    QStringList choices;
    // Both ends are included, hence the + 1: 0x02 to 0xDF gives 222 items.
    choices.reserve(range.high - range.low + 1);
    for (int address = range.low; address <= range.high; ++address) {
        choices.append(format_civ_address(address));
    }
    return choices;
}

QString format_civ_address(int address) {
    // Upper-casing happens before the prefix is joined, so the "x" stays small: 10 becomes "A",
    // then "0A", then "0x0A". Padding never shortens, so 256 would give "0x100".
    return HEX_PREFIX +
           QString::number(address, HEX_BASE).toUpper().rightJustified(CIV_ADDRESS_DIGITS, u'0');
}

std::optional<int> parse_civ_address(const QString& text) {
    QStringView digits = QStringView(text).trimmed();
    if (digits.startsWith(HEX_PREFIX, Qt::CaseInsensitive)) {
        digits = digits.sliced(HEX_PREFIX.size());
    }
    // Catches blank text as well as a bare "0x".
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    int value = 0;
    qsizetype significant = 0;
    for (const QChar c : digits) {
        const std::optional<int> digit = hex_digit_value(c);
        if (!digit) {
            return std::nullopt;
        }
        // Leading zeros are not counted, so "0x00042" still reads as 66. At most four digits
        // count, which keeps the value at or below 65535 and the int from overflowing.
        if (value > 0 || *digit > 0) {
            ++significant;
        }
        if (significant > MAX_SIGNIFICANT_HEX_DIGITS) {
            return std::nullopt;
        }
        value = value * HEX_BASE + *digit;
    }
    return value;
}

}  // namespace kavrel::records
