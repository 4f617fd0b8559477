// Control settings on the wire: the CONTROL_ keys, their checks, the CONTROLSAVE line, and the
// conversion between the wire values and the pages.
#include "core/records/control_values.h"

#include <optional>

#include "core/common/failures.h"
#include "core/records/numbers.h"

namespace kavrel::records {
namespace {

constexpr double MIN_DEGREES_LOWEST = 0.0;
constexpr double MIN_DEGREES_HIGHEST = 90.0;
constexpr int SWITCH_ON = 1;
const QString WIRE_SWITCH_ON = QStringLiteral("1");
const QString WIRE_SWITCH_OFF = QStringLiteral("0");
const QString NEGATIVE_ZERO_TEXT = QStringLiteral("-0.0");

// A whole-number control key: its bounds and where its value goes.
struct WholeNumberKey {
    QString key;
    int minimum;
    int maximum;
    // A pointer to member lets one loop check a number and store it in the right field.
    int ControlSettings::*field;
};

// The version and the degrees are checked separately. Tracking may start at 1439 at the latest,
// while a mail start may be 1440, matching the start hour limits 23 and 24 in CONTROL_CLOCKS.
// Starts and ends are not compared with each other, so a window from 1320 to 360 passes.
const QList<WholeNumberKey> WHOLE_NUMBER_KEYS = {
    {CONTROL_MIN_ENABLE, 0, 1, &ControlSettings::min_enable},
    {CONTROL_TRACK_START, 0, MINUTES_PER_DAY - 1, &ControlSettings::track_start},
    {CONTROL_TRACK_END, 0, MINUTES_PER_DAY, &ControlSettings::track_end},
    {CONTROL_ALERT_ENABLE, 0, 1, &ControlSettings::alert_enable},
    {CONTROL_ALERT_MINUTES, 1, 60, &ControlSettings::alert_minutes},
    {CONTROL_MAIL_START, 0, MINUTES_PER_DAY, &ControlSettings::mail_start},
    {CONTROL_MAIL_END, 0, MINUTES_PER_DAY, &ControlSettings::mail_end},
};

QString switch_wire(bool on) {
    return on ? WIRE_SWITCH_ON : WIRE_SWITCH_OFF;
}

}  // namespace

ControlSettings validate_control_values(const ControlValues& values) {
    // Presence and version are tested before any number is read, so a reply in another format is
    // reported as a firmware matter and not as an invalid value.
    for (const QString& key : CONTROL_WIRE_KEYS) {
        if (!values.contains(key)) {
            throw ValueError(MESSAGE_CONTROL_FIRMWARE);
        }
    }
    if (values.value(CONTROL_CONFIG_VERSION) != CONTROL_CONFIG_VERSION_SUPPORTED) {
        throw ValueError(MESSAGE_CONTROL_FIRMWARE);
    }

    // Holds the parsed numbers in table order; the range loop below pairs them with
    // WHOLE_NUMBER_KEYS by index, so every entry must append exactly one.
    QList<long long> numbers;
    for (const WholeNumberKey& entry : WHOLE_NUMBER_KEYS) {
        const std::optional<long long> number = read_ascii_digits(values.value(entry.key));
        if (!number) {
            throw ValueError(MESSAGE_CONTROL_INVALID);
        }
        numbers.append(*number);
    }

    // The degrees may be text as typed, since control_values_from_form passes the entry on
    // unchanged; blanks around it are dropped here.
    const QString degrees_text = values.value(CONTROL_MIN_DEGREES).trimmed();
    const std::optional<double> degrees = read_decimal(degrees_text);
    if (!degrees) {
        throw ValueError(MESSAGE_NOT_A_NUMBER.arg(degrees_text), CONTROL_MIN_DEGREES);
    }

    // Written so that NaN, which compares false with everything, fails too.
    if (!(*degrees >= MIN_DEGREES_LOWEST && *degrees <= MIN_DEGREES_HIGHEST)) {
        throw ValueError(MESSAGE_CONTROL_INVALID, CONTROL_MIN_DEGREES);
    }
    ControlSettings settings;
    for (qsizetype i = 0; i < WHOLE_NUMBER_KEYS.size(); ++i) {
        const WholeNumberKey& entry = WHOLE_NUMBER_KEYS[i];
        // Must come before the cast: the number is still a long long, and one too large for an int
        // has to be refused, not narrowed.
        if (numbers[i] < entry.minimum || numbers[i] > entry.maximum) {
            throw ValueError(MESSAGE_CONTROL_INVALID);
        }
        settings.*entry.field = static_cast<int>(numbers[i]);
    }
    // Going through the text gives exactly the number that the CONTROLSAVE line carries. The range
    // was checked before this rounding, so 90.04 is already refused although it would be sent as
    // 90.0.
    settings.min_degrees = read_decimal(format_degrees(*degrees)).value_or(0.0);
    return settings;
}

// A negative zero gets this far because -0.0 >= 0.0 holds in the range check.
QString format_degrees(double degrees) {
    const QString text = format_one_decimal(degrees);
    // Negative zero is zero, but its text is not one the device expects.
    return text == NEGATIVE_ZERO_TEXT ? format_one_decimal(0.0) : text;
}

// Fields are written from the parsed numbers, not from the incoming texts, so "0600" and "600"
// give the same line. With the minimum off at 0.0, both windows 00:00 to 24:00 and an alert 10
// minutes ahead, the result is CONTROLSAVE|0|0.0|0|1440|1|10|0|1440.
QString control_command_from_values(const ControlValues& values) {
    const ControlSettings settings = validate_control_values(values);
    // The fields carry no keys on the wire, so their position alone tells what they mean; the
    // order must not change.
    const QStringList fields = {
        QString::number(settings.min_enable),   format_degrees(settings.min_degrees),
        QString::number(settings.track_start),  QString::number(settings.track_end),
        QString::number(settings.alert_enable), QString::number(settings.alert_minutes),
        QString::number(settings.mail_start),   QString::number(settings.mail_end)};
    return CONTROL_SAVE_COMMAND + CONTROL_SEPARATOR + fields.join(CONTROL_SEPARATOR);
}

ControlValues control_values_from_form(const ControlForm& control, const GeneralForm& general) {
    ControlValues values;
    // Filled in so that a map built from the pages passes the same version check as a received
    // one.
    values.insert(CONTROL_CONFIG_VERSION, CONTROL_CONFIG_VERSION_SUPPORTED);
    values.insert(CONTROL_MIN_ENABLE, switch_wire(control.min_elevation_enable));
    // Neither this text nor the lead time is checked here; a bad one is caught when
    // control_command_from_values validates the map.
    values.insert(CONTROL_MIN_DEGREES, control.min_elevation);
    values.insert(CONTROL_TRACK_START, QString::number(clock_minutes(control, CLOCK_TRACK, false)));
    values.insert(CONTROL_TRACK_END, QString::number(clock_minutes(control, CLOCK_TRACK, true)));
    values.insert(CONTROL_ALERT_ENABLE, switch_wire(general.alert_enable));
    values.insert(CONTROL_ALERT_MINUTES, get_entry_value(general, KEY_ALERT_MINUTES));
    values.insert(CONTROL_MAIL_START, QString::number(clock_minutes(control, CLOCK_MAIL, false)));
    values.insert(CONTROL_MAIL_END, QString::number(clock_minutes(control, CLOCK_MAIL, true)));
    return values;
}

QString build_control_save_command(const ControlForm& control, const GeneralForm& general) {
    return control_command_from_values(control_values_from_form(control, general));
}

void apply_received_control(const ControlValues& values, ControlForm& control,
                            GeneralForm& general) {
    // Validation comes before the first assignment, so a throw leaves both forms as they were.
    const ControlSettings settings = validate_control_values(values);
    // The times are set on a copy, and `control` is replaced only at the end, after the general
    // form has been updated.
    ControlForm shown = control;
    shown.min_elevation_enable = settings.min_enable == SWITCH_ON;
    shown.min_elevation = format_degrees(settings.min_degrees);
    set_clock_minutes(shown, CLOCK_TRACK, false, settings.track_start);
    set_clock_minutes(shown, CLOCK_TRACK, true, settings.track_end);
    set_clock_minutes(shown, CLOCK_MAIL, false, settings.mail_start);
    set_clock_minutes(shown, CLOCK_MAIL, true, settings.mail_end);
    general.alert_enable = settings.alert_enable == SWITCH_ON;
    set_entry_value(general, KEY_ALERT_MINUTES, QString::number(settings.alert_minutes));
    // Validated times already satisfy the 24:00 rule, as 1440 was split into "24" and "00"; this
    // pass applies it to the whole form before it is handed back.
    control = update_control_clock_state(std::move(shown));
}

}  // namespace kavrel::records
