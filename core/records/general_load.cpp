// What a key of the device's LOAD reply does to the general settings form.
#include "core/records/general_load.h"

#include <QMap>
#include <functional>

#include "core/records/general_save.h"

namespace kavrel::records {
namespace {

using FieldSetter = std::function<void(GeneralForm&, const QString&)>;

// Builds one setter per switch from a pointer to the member, so DST, SUMMER_TIME and
// DAYLIGHT_SAVING can all write the same field. The pointer is captured by value because the
// setter outlives this call in the table. The comparison binds tighter than the assignment, so an
// empty or unknown value turns the switch off.
FieldSetter switch_setter(bool GeneralForm::*field) {
    return [field](GeneralForm& form, const QString& value) { form.*field = value == WIRE_ON; };
}

void set_debug(GeneralForm& form, const QString& value) {
    // The form holds the label, not the wire value: "3" becomes "3 VERBOSE", while "7" or an empty
    // value becomes "2 INFO".
    form.debug = label_for_wire(DEBUG_MODES, value, DEFAULT_DEBUG_LABEL);
}

// The general keys that do not name a text entry, and what each one sets.
const QMap<QString, FieldSetter> NON_TEXT_SETTERS = {
    {KEY_CURRENT_IP, [](GeneralForm& form, const QString& value) { form.current_ip = value; }},
    {KEY_DHCP, switch_setter(&GeneralForm::dhcp)},
    {KEY_DST, switch_setter(&GeneralForm::dst)},
    {KEY_SUMMER_TIME, switch_setter(&GeneralForm::dst)},
    {KEY_DAYLIGHT_SAVING, switch_setter(&GeneralForm::dst)},
    {KEY_ALERT_ENABLE, switch_setter(&GeneralForm::alert_enable)},
    {KEY_MAIL_ENABLE, switch_setter(&GeneralForm::mail_enable)},
    {KEY_LANGUAGE,
     [](GeneralForm& form, const QString& value) {
         // WIRE_ON is borrowed here for its text "1", which is also the wire value of Japanese in
         // LANGUAGE_MODES. The two must stay equal, or a saved language would load back as the
         // other one.
         form.language = value == WIRE_ON ? LANGUAGE_JAPANESE : LANGUAGE_ENGLISH;
     }},
    {KEY_DEBUG, set_debug},
    {KEY_DEBUG_LEVEL, set_debug},
};

}  // namespace

QString decode_value(const QString& value) {
    return value == EMPTY_MARKER ? QString() : value;
}

std::optional<SettingLine> split_setting_line(const QString& line) {
    const qsizetype separator = line.indexOf(SETTING_SEPARATOR);
    if (separator < 0) {
        return std::nullopt;
    }
    // Trimming comes before decoding, so a marker with blanks around it is still recognised. "SSID
    // = a=b" gives the key "SSID" and the value "a=b". A line that starts with the separator gives
    // an empty key, which apply_received_general answers with false.
    return SettingLine{line.left(separator).trimmed(),
                       decode_value(line.mid(separator + SETTING_SEPARATOR.size()).trimmed())};
}

bool apply_received_general(GeneralForm& form, const QString& key, const QString& value) {
    // Decoding a value that split_setting_line already decoded changes nothing, so both raw and
    // split values may be passed in.
    const QString decoded = decode_value(value);
    if (is_text_field(key)) {
        set_entry_value(form, key, decoded);
        return true;
    }
    const auto setter = NON_TEXT_SETTERS.constFind(key);
    // An unknown key leaves the form untouched.
    if (setter == NON_TEXT_SETTERS.cend()) {
        return false;
    }
    (*setter)(form, decoded);
    return true;
}

}  // namespace kavrel::records
