// Settings' values in the window's forms and as typed JSON, by tables of keys.
#include "kavrelctl/setting_values.h"

#include <QMap>
#include <cmath>
#include <functional>
#include <optional>

#include "core/records/control_form.h"
#include "core/records/control_values.h"
#include "core/records/general_form.h"
#include "core/records/general_load.h"
#include "core/records/numbers.h"
#include "core/records/radio_models.h"
#include "core/records/radio_values.h"
#include "kavrelctl/texts.h"

namespace kavrel::ctl {
namespace {

// Turns the string a unit sent for a setting into text for people or into a JSON value. Both entry
// points first pick out switches that hold a proper on or off value, then part ways:
// readable_value() looks up a formatting function for the key, while typed_value() tries to read a
// number. A formatter returns nothing for a value it cannot show, and both paths then fall back to
// the wire string, so odd values from the unit stay visible. The tables are constant, so calls may
// come in any order.
constexpr int MINUTES_PER_DAY = 24 * 60;
// The highest value one byte can hold: 255 is still formatted as an address, 256 is shown as it
// was sent.
constexpr int LAST_CIV_ADDRESS = 0xFF;

// Both public functions test this list before anything else. A switch key holding some other value
// falls through to the later steps.
const QStringList SWITCH_KEYS = {records::KEY_DHCP,           records::KEY_DST,
                                 records::KEY_SUMMER_TIME,    records::KEY_DAYLIGHT_SAVING,
                                 records::KEY_ALERT_ENABLE,   records::KEY_MAIL_ENABLE,
                                 records::CONTROL_MIN_ENABLE, records::CONTROL_ALERT_ENABLE};

// Keys whose values are numbers (the switches aside): every radio and control value, and the
// general settings the window checks as numbers.
const QStringList GENERAL_NUMBER_KEYS = {
    records::KEY_DEBUG,    records::KEY_DEBUG_LEVEL,   records::KEY_LANGUAGE,
    records::KEY_LATITUDE, records::KEY_LONGITUDE,     records::KEY_ALTITUDE,
    records::KEY_TIMEZONE, records::KEY_ALERT_MINUTES, records::KEY_SMTP_PORT};

bool is_number_key(const QString& key) {
    return GENERAL_NUMBER_KEYS.contains(key) || records::RADIO_VALUE_KEYS.contains(key) ||
           records::CONTROL_WIRE_KEYS.contains(key);
}

// Reads digits and rejects a number above `last`, which is itself an accepted value. The
// comparison is made in long long before the cast, so a large number cannot wrap round into the
// allowed range.
std::optional<int> whole_number(const QString& wire, int last) {
    const std::optional<long long> number = records::read_ascii_digits(wire);
    if (!number || *number > last) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

// The label of a choice list whose item sends `wire`, or nothing.
std::optional<QString> choice_label(const QList<records::LabelledWireValue>& choices,
                                    const QString& wire) {
    // The match is on the exact string, not on the number: an item that sends "1" is not found for
    // "01". If two items sent the same value, the first would win.
    for (const records::LabelledWireValue& choice : choices) {
        if (choice.wire == wire) {
            return choice.label;
        }
    }
    return std::nullopt;
}

// The label at a wire position of a list, or nothing.
std::optional<QString> listed(const QStringList& list, const QString& wire) {
    // The highest position is one less than the size: for three entries "2" gives the last one and
    // "3" gives nothing. For an empty list the limit is -1, which even "0" exceeds.
    const std::optional<int> position = whole_number(wire, static_cast<int>(list.size()) - 1);
    return position ? std::optional<QString>(list.at(*position)) : std::nullopt;
}

// The number 66, for instance, becomes the address 0x42.
std::optional<QString> civ_address(const QString& wire) {
    const std::optional<int> address = whole_number(wire, LAST_CIV_ADDRESS);
    return address ? std::optional<QString>(records::format_civ_address(*address)) : std::nullopt;
}

// The limit is inclusive, so 1440, the end of the day, is passed on to clock_text() as well. 1441
// gives nothing and is shown as sent.
std::optional<QString> clock(const QString& wire) {
    const std::optional<int> minutes = whole_number(wire, MINUTES_PER_DAY);
    return minutes ? std::optional<QString>(records::clock_text(*minutes)) : std::nullopt;
}

using Shown = std::function<std::optional<QString>(const QString& wire)>;

// Maps a key to the function that formats its value. A key without an entry needs no special form,
// and readable_value() prints its value unchanged.
const QMap<QString, Shown>& shown_forms() {
    static const QMap<QString, Shown> table = [] {
        const Shown debug = [](const QString& wire) {
            return choice_label(records::DEBUG_MODES, wire);
        };
        QMap<QString, Shown> t = {
            {records::KEY_DEBUG, debug},
            {records::KEY_DEBUG_LEVEL, debug},
            {records::KEY_LANGUAGE,
             [](const QString& wire) { return choice_label(records::LANGUAGE_MODES, wire); }},
            {records::RADIO_MODEL,
             [](const QString& wire) { return listed(records::RADIO_MODELS, wire); }},
            {records::RADIO_ICOM_CONNECTION,
             [](const QString& wire) { return listed(records::RADIO_CONNECTIONS, wire); }},
            {records::RADIO_IC820_ADDRESS, civ_address},
            {records::RADIO_IC9700_ADDRESS, civ_address},
        };
        for (const QString& key : {records::CONTROL_TRACK_START, records::CONTROL_TRACK_END,
                                   records::CONTROL_MAIL_START, records::CONTROL_MAIL_END}) {
            t.insert(key, clock);
        }
        return t;
    }();
    return table;
}

using records::rendered;

}  // namespace

QString readable_value(const QString& key, const QString& wire,
                       const records::Translate& translate) {
    // Both conditions are needed: a switch value that is neither on nor off must not be reported
    // as off. No switch key has an entry in shown_forms(), so such a value ends up printed as
    // sent.
    if (SWITCH_KEYS.contains(key) && (wire == records::WIRE_ON || wire == records::WIRE_OFF)) {
        return rendered(translate, wire == records::WIRE_ON ? TEXT_ON : TEXT_OFF);
    }
    const auto form = shown_forms().constFind(key);
    if (form == shown_forms().cend()) {
        return wire;
    }
    // Labels of choice lists are shown untranslated, as the window's lists show them.
    return (*form)(wire).value_or(wire);
}

QJsonValue typed_value(const QString& key, const QString& wire) {
    // Must come before the number test, since a control switch may also be listed among the
    // control wire keys and would otherwise come out as the number 1 or 0.
    if (SWITCH_KEYS.contains(key) && (wire == records::WIRE_ON || wire == records::WIRE_OFF)) {
        return wire == records::WIRE_ON;
    }
    if (!is_number_key(key)) {
        return wire;
    }
    const std::optional<double> number = records::read_decimal(wire);
    // JSON has no form for infinity or NaN, so a value read as one of these stays a string.
    if (!number || !std::isfinite(*number)) {
        return wire;
    }
    return *number;
}

}  // namespace kavrel::ctl
