// The general settings form as plain values: its fields, their defaults and the DHCP rule.
#include "core/records/general_form.h"

#include <utility>

#include "core/records/general_defaults.h"

namespace kavrel::records {
namespace {

// Keeps the general form's entry texts by wire key and answers questions about them from constant
// tables. The lookup here backs is_text_field, entry_label and entry_width, and through
// is_text_field it decides which keys set_entry_value accepts. Its result points into the constant
// field table, so callers must not free it, and it is null for switches, lists and CURRENT_IP.
// Choice fields are stored as labels, and wire_for_label and label_for_wire convert them at the
// edges.
const GeneralTextField* find_text_field(const QString& key) {
    for (const GeneralTextField& field : GENERAL_TEXT_FIELDS) {
        if (field.key == key) {
            return &field;
        }
    }
    return nullptr;
}

// Every entry's start-up text; an entry not named here starts empty.
const QList<std::pair<QString, QString>> DEFAULT_ENTRY_TEXTS = {
    {KEY_HOSTNAME, DEFAULT_HOSTNAME},   {KEY_LOCAL_IP, DEFAULT_LOCAL_IP},
    {KEY_GATEWAY, DEFAULT_GATEWAY},     {KEY_STATION_NAME, DEFAULT_STATION_NAME},
    {KEY_LATITUDE, DEFAULT_LATITUDE},   {KEY_LONGITUDE, DEFAULT_LONGITUDE},
    {KEY_ALTITUDE, DEFAULT_ALTITUDE},   {KEY_TIMEZONE, DEFAULT_TIMEZONE},
    {KEY_LOCATOR, DEFAULT_LOCATOR},     {KEY_ALERT_MINUTES, DEFAULT_ALERT_MINUTES},
    {KEY_SMTP_PORT, DEFAULT_SMTP_PORT},
};

}  // namespace

bool is_text_field(const QString& key) {
    return find_text_field(key) != nullptr;
}

QString entry_label(const QString& key) {
    const GeneralTextField* field = find_text_field(key);
    return field ? field->label : key;
}

int entry_width(const QString& key) {
    const GeneralTextField* field = find_text_field(key);
    return field ? field->width : DEFAULT_ENTRY_WIDTH;
}

GeneralForm default_general_form() {
    GeneralForm form;
    // All 18 keys are inserted empty first, then 11 get their default text. Seven stay empty, SSID
    // among them, so a fresh form does not pass validate_settings until an SSID is entered.
    for (const GeneralTextField& field : GENERAL_TEXT_FIELDS) {
        form.entries.insert(field.key, QString());
    }
    for (const auto& [key, text] : DEFAULT_ENTRY_TEXTS) {
        form.entries.insert(key, text);
    }
    return form;
}

void set_entry_value(GeneralForm& form, const QString& key, const QString& value) {
    if (!is_text_field(key)) {
        return;
    }
    // The old mark goes first, so a shorter value clears it and a second long value does not list
    // the key twice.
    form.cut_keys.removeAll(key);
    // A value of exactly 32767 characters is kept whole and unmarked; one of 32768 loses its last
    // character and is marked.
    if (value.size() > MAX_ENTRY_LENGTH) {
        form.entries.insert(key, value.first(MAX_ENTRY_LENGTH));
        form.cut_keys.append(key);
        return;
    }
    form.entries.insert(key, value);
}

QString get_entry_value(const GeneralForm& form, const QString& key) {
    // A key without an entry reads as empty text. The stored text keeps its blanks, as only the
    // returned copy is trimmed.
    return form.entries.value(key).trimmed();
}

bool entry_enabled(const GeneralForm& form, const QString& key) {
    // With DHCP on, LOCAL_IP gives false and SSID true; with DHCP off, every key gives true. This
    // only answers the question: set_entry_value does not ask it, so loaded values still reach
    // disabled entries.
    return !(form.dhcp && DHCP_DISABLED_KEYS.contains(key));
}

QString wire_for_label(const QList<LabelledWireValue>& table, const QString& label,
                       const QString& fallback) {
    // The match is exact, including case: "2 INFO" gives "2", while "2 info" gives the fallback.
    for (const LabelledWireValue& item : table) {
        if (item.label == label) {
            return item.wire;
        }
    }
    return fallback;
}

QString label_for_wire(const QList<LabelledWireValue>& table, const QString& wire,
                       const QString& fallback) {
    for (const LabelledWireValue& item : table) {
        if (item.wire == wire) {
            return item.label;
        }
    }
    return fallback;
}

}  // namespace kavrel::records
