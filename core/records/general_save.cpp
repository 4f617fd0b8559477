// Checks of the general settings before a SAVE, and the SAVEALL line built from them.
#include "core/records/general_save.h"

#include <QStringList>
#include <cmath>
#include <functional>
#include <optional>

#include "core/common/failures.h"
#include "core/records/numbers.h"

namespace kavrel::records {
namespace {

// Checks the general form and turns it into the SAVEALL line. build_save_command goes through
// collect_save_values, which runs the checks and then reads the values, and it encodes each one
// before joining them. The first problem stops the work with a ValueError, which names the setting
// so the caller can point at its entry. save_values skips the checks for callers that only want
// the present values. The last two functions tell which parts of the line and which texts are
// secret, both going by the `masked` flag of the field table.
const QString PLACEHOLDER_KEY = QStringLiteral("{key}");
const QString PLACEHOLDER_MINIMUM = QStringLiteral("{minimum}");
const QString PLACEHOLDER_MAXIMUM = QStringLiteral("{maximum}");
// A line break inside a value would split the one-line command, so such values are refused rather
// than altered.
const QString FORBIDDEN_CHARACTERS = QStringLiteral("|\r\n");
constexpr int BOUND_DECIMALS = 1;

// The message is taken by value because replace() changes the string in place, and the shared
// message text must stay as it is.
QString with_key(QString message, const QString& key) {
    return message.replace(PLACEHOLDER_KEY, key);
}

// The bounds arrive as finished text, so whole-number checks can show "1" and "60" while decimal
// checks show "-90.0" and "90.0".
QString range_message(const QString& key, const QString& minimum, const QString& maximum) {
    return with_key(MESSAGE_OUT_OF_RANGE, key)
        .replace(PLACEHOLDER_MINIMUM, minimum)
        .replace(PLACEHOLDER_MAXIMUM, maximum);
}

enum class CheckKind { NotEmpty, Decimal, WholeNumber };

// NotEmpty uses only empty_message and ignores the bounds; the two number kinds use only the
// bounds, both inclusive.
struct Check {
    QString key;
    CheckKind kind;
    double minimum;
    double maximum;
    QString empty_message;
};

// The checks made before a SAVE, in the order the first failure is looked for.
const QList<Check> SAVE_CHECKS = {
    {KEY_HOSTNAME, CheckKind::NotEmpty, 0, 0, MESSAGE_ENTER_HOSTNAME},
    {KEY_SSID, CheckKind::NotEmpty, 0, 0, MESSAGE_ENTER_SSID},
    {KEY_LATITUDE, CheckKind::Decimal, -90.0, 90.0, {}},
    {KEY_LONGITUDE, CheckKind::Decimal, -180.0, 180.0, {}},
    {KEY_ALTITUDE, CheckKind::Decimal, -500.0, 10000.0, {}},
    {KEY_TIMEZONE, CheckKind::WholeNumber, -12, 14, {}},
    {KEY_ALERT_MINUTES, CheckKind::WholeNumber, 1, 60, {}},
    {KEY_SMTP_PORT, CheckKind::WholeNumber, 1, 65535, {}},
};

void run_check(const GeneralForm& form, const Check& check) {
    switch (check.kind) {
        case CheckKind::NotEmpty:
            if (get_entry_value(form, check.key).isEmpty()) {
                throw ValueError(check.empty_message, check.key);
            }
            return;
        case CheckKind::Decimal:
            // The returned number is dropped, since only the throw matters here.
            validate_float(form, check.key, check.minimum, check.maximum);
            return;
        case CheckKind::WholeNumber:
            // The bounds are stored as double for all kinds. Those of the whole-number checks are
            // small whole numbers, so the cast loses nothing.
            validate_integer(form, check.key, static_cast<int>(check.minimum),
                             static_cast<int>(check.maximum));
            return;
    }
}

QString switch_wire(bool on) {
    return on ? WIRE_ON : WIRE_OFF;
}

// How each field that is not a text entry becomes its wire value.
const QMap<QString, std::function<QString(const GeneralForm&)>> NON_TEXT_WIRE_VALUES = {
    {KEY_DHCP, [](const GeneralForm& form) { return switch_wire(form.dhcp); }},
    {KEY_DST, [](const GeneralForm& form) { return switch_wire(form.dst); }},
    {KEY_ALERT_ENABLE, [](const GeneralForm& form) { return switch_wire(form.alert_enable); }},
    {KEY_MAIL_ENABLE, [](const GeneralForm& form) { return switch_wire(form.mail_enable); }},
    {KEY_DEBUG,
     [](const GeneralForm& form) {
         // A label missing from the table is sent as the wire value of "2 INFO", which is "2". The
         // innermost empty fallback is reached only if that default label itself leaves the table.
         return wire_for_label(DEBUG_MODES, form.debug,
                               wire_for_label(DEBUG_MODES, DEFAULT_DEBUG_LABEL, {}));
     }},
    {KEY_LANGUAGE,
     [](const GeneralForm& form) {
         return wire_for_label(LANGUAGE_MODES, form.language,
                               wire_for_label(LANGUAGE_MODES, LANGUAGE_ENGLISH, {}));
     }},
};

}  // namespace

QString encode_value(const QString& value) {
    for (const QChar c : FORBIDDEN_CHARACTERS) {
        if (value.contains(c)) {
            // No key is given because only the text is known here; build_save_command adds it.
            throw ValueError(MESSAGE_FORBIDDEN_CHARACTER);
        }
    }
    // An empty value is sent as the marker, which decode_value turns back into empty text on
    // loading.
    return value.isEmpty() ? EMPTY_MARKER : value;
}

int validate_integer(const GeneralForm& form, const QString& key, int minimum, int maximum) {
    const std::optional<long long> value = read_whole_number(get_entry_value(form, key));
    if (!value) {
        throw ValueError(with_key(MESSAGE_NOT_INTEGER, key), key);
    }
    // The range is tested on the long long before the cast. Cut to int first, 4294967297 would
    // become 1 and pass the ALERT_MINUTES range of 1 to 60.
    if (*value < minimum || *value > maximum) {
        throw ValueError(range_message(key, QString::number(minimum), QString::number(maximum)),
                         key);
    }
    return static_cast<int>(*value);
}

double validate_float(const GeneralForm& form, const QString& key, double minimum, double maximum) {
    const std::optional<double> value = read_decimal(get_entry_value(form, key));
    if (!value) {
        throw ValueError(with_key(MESSAGE_NOT_NUMBER, key), key);
    }
    // Written so that NaN, which compares false with everything, fails too.
    if (!(*value >= minimum && *value <= maximum)) {
        throw ValueError(range_message(key, QString::number(minimum, 'f', BOUND_DECIMALS),
                                       QString::number(maximum, 'f', BOUND_DECIMALS)),
                         key);
    }
    return *value;
}

void validate_settings(const GeneralForm& form) {
    // The table order decides which problem is reported: with both HOSTNAME and SSID empty, only
    // HOSTNAME is named.
    for (const Check& check : SAVE_CHECKS) {
        run_check(form, check);
    }
}

void validate_field(const GeneralForm& form, const QString& key) {
    for (const Check& check : SAVE_CHECKS) {
        // A key without a check, such as LOCAL_IP, passes silently.
        if (check.key == key) {
            run_check(form, check);
        }
    }
}

QMap<QString, QString> collect_save_values(const GeneralForm& form) {
    // Must come before reading, because save_values accepts whatever the form holds.
    validate_settings(form);
    return save_values(form);
}

QMap<QString, QString> save_values(const GeneralForm& form) {
    QMap<QString, QString> values;
    for (const QString& key : SAVE_FIELD_ORDER) {
        const auto reader = NON_TEXT_WIRE_VALUES.constFind(key);
        // Keys without a reader are text entries and are sent trimmed. LOCAL_IP and GATEWAY are
        // included even while DHCP disables them.
        values.insert(key, reader != NON_TEXT_WIRE_VALUES.cend() ? (*reader)(form)
                                                                 : get_entry_value(form, key));
    }
    return values;
}

QString build_save_command(const GeneralForm& form) {
    const QMap<QString, QString> values = collect_save_values(form);
    QStringList parts{SAVE_COMMAND};
    // Walks the field order and not the map, because QMap sorts by key and would put ALERT_ENABLE
    // before HOSTNAME, giving values the wrong positions.
    for (const QString& key : SAVE_FIELD_ORDER) {
        try {
            parts.append(encode_value(values.value(key)));
        } catch (const ValueError& failure) {
            // Rethrown with the key, so that the failure names its setting as those of the checks
            // do.
            throw ValueError(failure.message(), key);
        }
    }
    return parts.join(SAVE_SEPARATOR);
}

link::SecretFieldLine save_line_secret_fields() {
    link::SecretFieldLine fields{SAVE_COMMAND, SAVE_SEPARATOR.front(), {}};
    for (const GeneralTextField& field : GENERAL_TEXT_FIELDS) {
        if (field.masked) {
            // Positions count from 0 at HOSTNAME and leave out the command word: PASS is 5 and
            // SMTP_PASSWORD is 22. A change to SAVE_FIELD_ORDER carries through by itself, but a
            // masked field missing from that list would give -1.
            fields.positions.append(SAVE_FIELD_ORDER.indexOf(field.key));
        }
    }
    return fields;
}

QStringList secret_values(const GeneralForm& form) {
    QStringList values;
    for (const GeneralTextField& field : GENERAL_TEXT_FIELDS) {
        const QString value = form.entries.value(field.key);
        // Empty secrets are left out, since empty text is contained in every string and a search
        // for it would match anywhere.
        if (field.masked && !value.isEmpty()) {
            values.append(value);
        }
    }
    return values;
}

}  // namespace kavrel::records
