// The Control Settings page as plain values: minimum elevation, the two time windows, 24:00.
#include "core/records/control_form.h"

#include <optional>

#include "core/common/failures.h"
#include "core/records/numbers.h"

namespace kavrel::records {
namespace {

// These pieces must spell the entries of CLOCK_SELECTOR_NAMES exactly, because clock_vars is
// looked up by the joined text: "track", END and MINUTE_SUFFIX give "track_end_m".
const QString START = QStringLiteral("start");
const QString END = QStringLiteral("end");
const QString HOUR_SUFFIX = QStringLiteral("h");
const QString MINUTE_SUFFIX = QStringLiteral("m");
const QString NAME_SEPARATOR = QStringLiteral("_");
const QString CLOCK_MIDNIGHT_HOUR = QStringLiteral("00");
constexpr int CLOCK_TEXT_WIDTH = 2;

QString two_digits(int value) {
    return QStringLiteral("%1").arg(value, CLOCK_TEXT_WIDTH, 10, QChar(u'0'));
}

// A selector's text as a number within 0 to `maximum`, or nothing.
std::optional<int> clock_part(const QString& text, int maximum) {
    const std::optional<long long> value = read_ascii_digits(text);
    // The limit is tested on the long long, so the narrowing to int below only sees values up to
    // `maximum`.
    if (!value || *value > maximum) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

}  // namespace

QString clock_selector_name(const QString& prefix, bool ending, bool minute) {
    return prefix + NAME_SEPARATOR + (ending ? END : START) + NAME_SEPARATOR +
           (minute ? MINUTE_SUFFIX : HOUR_SUFFIX);
}

QStringList clock_choices(int maximum) {
    QStringList choices;
    // The bound is inclusive: 23 gives the 24 items "00" to "23", and a negative maximum gives an
    // empty list.
    for (int value = 0; value <= maximum; ++value) {
        choices.append(two_digits(value));
    }
    return choices;
}

QMap<QString, QString> default_clock_vars() {
    QMap<QString, QString> vars;
    for (const ControlClock& clock : CONTROL_CLOCKS) {
        vars.insert(clock_selector_name(clock.prefix, false, false), CLOCK_MIDNIGHT_HOUR);
        vars.insert(clock_selector_name(clock.prefix, false, true), CLOCK_ZERO_MINUTE);
        vars.insert(clock_selector_name(clock.prefix, true, false), CLOCK_FULL_DAY_HOUR);
        vars.insert(clock_selector_name(clock.prefix, true, true), CLOCK_ZERO_MINUTE);
    }
    return vars;
}

// Works on its own copy, so the caller must take the returned form. An end time reading "24" and
// "30" comes back as "24" and "00".
ControlForm update_control_clock_state(ControlForm form) {
    for (const ControlClock& clock : CONTROL_CLOCKS) {
        for (const bool ending : {false, true}) {
            if (clock_minute_locked(form, clock.prefix, ending)) {
                form.clock_vars.insert(clock_selector_name(clock.prefix, ending, true),
                                       CLOCK_ZERO_MINUTE);
            }
        }
    }
    return form;
}

bool clock_minute_locked(const ControlForm& form, const QString& prefix, bool ending) {
    // Compares texts, not numbers. An absent hour selector yields an empty text and therefore
    // counts as unlocked.
    return form.clock_vars.value(clock_selector_name(prefix, ending, false)) == CLOCK_FULL_DAY_HOUR;
}

void set_clock_minutes(ControlForm& form, const QString& prefix, bool ending, int minutes) {
    // Whole hours and remainder: 1439 shows as "23" and "59", 1440 as "24" and "00". The range is
    // not checked here, so the caller must pass 0 to 1440.
    form.clock_vars.insert(clock_selector_name(prefix, ending, false),
                           two_digits(minutes / MINUTES_PER_HOUR));
    form.clock_vars.insert(clock_selector_name(prefix, ending, true),
                           two_digits(minutes % MINUTES_PER_HOUR));
}

QString clock_text(int minutes) {
    return two_digits(minutes / MINUTES_PER_HOUR) + QLatin1Char(':') +
           two_digits(minutes % MINUTES_PER_HOUR);
}

int clock_minutes(const ControlForm& form, const QString& prefix, bool ending) {
    // The hour limit is 24 for starts as well. A tracking start of 24:00 thus passes here as 1440
    // and is refused later by validate_control_values, whose limit for that key is 1439.
    const std::optional<int> hour = clock_part(
        form.clock_vars.value(clock_selector_name(prefix, ending, false)), CLOCK_END_HOUR_LIMIT);
    const std::optional<int> minute = clock_part(
        form.clock_vars.value(clock_selector_name(prefix, ending, true)), CLOCK_MINUTE_LIMIT);
    // Both parts are tested for presence before being dereferenced. 24:00 goes on to return 1440,
    // while 24:01 throws.
    if (!hour || !minute || (*hour == CLOCK_END_HOUR_LIMIT && *minute != 0)) {
        throw ValueError(MESSAGE_CLOCK_OUT_OF_DAY);
    }
    return *hour * MINUTES_PER_HOUR + *minute;
}

}  // namespace kavrel::records
