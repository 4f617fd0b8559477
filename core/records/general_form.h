// The general settings form as plain values: its fields, their defaults and the DHCP rule.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace kavrel::records {

// Wire keys of the general settings.
inline const QString KEY_HOSTNAME = QStringLiteral("HOSTNAME");
inline const QString KEY_DHCP = QStringLiteral("DHCP");
inline const QString KEY_LOCAL_IP = QStringLiteral("LOCAL_IP");
inline const QString KEY_GATEWAY = QStringLiteral("GATEWAY");
inline const QString KEY_SSID = QStringLiteral("SSID");
inline const QString KEY_PASS = QStringLiteral("PASS");
inline const QString KEY_DEBUG = QStringLiteral("DEBUG");
inline const QString KEY_STATION_NAME = QStringLiteral("STATION_NAME");
inline const QString KEY_LATITUDE = QStringLiteral("LATITUDE");
inline const QString KEY_LONGITUDE = QStringLiteral("LONGITUDE");
inline const QString KEY_ALTITUDE = QStringLiteral("ALTITUDE");
inline const QString KEY_TIMEZONE = QStringLiteral("TIMEZONE");
inline const QString KEY_DST = QStringLiteral("DST");
inline const QString KEY_LANGUAGE = QStringLiteral("LANGUAGE");
inline const QString KEY_LOCATOR = QStringLiteral("LOCATOR");
inline const QString KEY_ALERT_ENABLE = QStringLiteral("ALERT_ENABLE");
inline const QString KEY_ALERT_MINUTES = QStringLiteral("ALERT_MINUTES");
inline const QString KEY_MAIL_ENABLE = QStringLiteral("MAIL_ENABLE");
inline const QString KEY_MAIL_ADDRESS = QStringLiteral("MAIL_ADDRESS");
inline const QString KEY_SMTP_SERVER = QStringLiteral("SMTP_SERVER");
inline const QString KEY_SMTP_PORT = QStringLiteral("SMTP_PORT");
inline const QString KEY_SMTP_USER = QStringLiteral("SMTP_USER");
inline const QString KEY_SMTP_PASSWORD = QStringLiteral("SMTP_PASSWORD");
inline const QString KEY_SMTP_SENDER = QStringLiteral("SMTP_SENDER");
// Shown on the Network page, filled only by LOAD, never sent.
inline const QString KEY_CURRENT_IP = QStringLiteral("CURRENT_IP");

// The 24 general settings in the order of the SAVEALL line: the position is the key.
inline const QStringList SAVE_FIELD_ORDER = {
    KEY_HOSTNAME,     KEY_DHCP,          KEY_LOCAL_IP,      KEY_GATEWAY,      KEY_SSID,
    KEY_PASS,         KEY_DEBUG,         KEY_STATION_NAME,  KEY_LATITUDE,     KEY_LONGITUDE,
    KEY_ALTITUDE,     KEY_TIMEZONE,      KEY_DST,           KEY_LANGUAGE,     KEY_LOCATOR,
    KEY_ALERT_ENABLE, KEY_ALERT_MINUTES, KEY_MAIL_ENABLE,   KEY_MAIL_ADDRESS, KEY_SMTP_SERVER,
    KEY_SMTP_PORT,    KEY_SMTP_USER,     KEY_SMTP_PASSWORD, KEY_SMTP_SENDER};

// One text entry of the form: its key, its row label, its width in characters, the unit text
// beside it (empty for none) and whether it is masked.
struct GeneralTextField {
    QString key;
    QString label;
    int width;
    QString suffix;
    bool masked;
};

// The 18 text entries, in the order of SAVE_FIELD_ORDER.
inline const QList<GeneralTextField> GENERAL_TEXT_FIELDS = {
    {KEY_HOSTNAME, QStringLiteral("HOSTNAME"), 22, QStringLiteral(".local"), false},
    {KEY_LOCAL_IP, QStringLiteral("IP Address"), 16, {}, false},
    {KEY_GATEWAY, QStringLiteral("GW"), 16, {}, false},
    {KEY_SSID, QStringLiteral("SSID"), 28, {}, false},
    {KEY_PASS, QStringLiteral("Password"), 28, {}, true},
    {KEY_STATION_NAME, QStringLiteral("Station Name"), 22, {}, false},
    {KEY_LATITUDE, QStringLiteral("Latitude"), 14, {}, false},
    {KEY_LONGITUDE, QStringLiteral("Longitude"), 14, {}, false},
    {KEY_ALTITUDE, QStringLiteral("Altitude"), 10, QStringLiteral("m"), false},
    {KEY_TIMEZONE, QStringLiteral("Timezone"), 7, {}, false},
    {KEY_LOCATOR, QStringLiteral("Locator"), 12, {}, false},
    {KEY_ALERT_MINUTES, QStringLiteral("Minutes before AOS"), 7, QStringLiteral("minutes"), false},
    {KEY_MAIL_ADDRESS, QStringLiteral("Destination Address"), 30, {}, false},
    {KEY_SMTP_SERVER, QStringLiteral("SMTP Server"), 30, {}, false},
    {KEY_SMTP_PORT, QStringLiteral("SMTP Port"), 8, {}, false},
    {KEY_SMTP_USER, QStringLiteral("SMTP User"), 30, {}, false},
    {KEY_SMTP_PASSWORD, QStringLiteral("SMTP Password"), 30, {}, true},
    {KEY_SMTP_SENDER, QStringLiteral("Sender Address"), 30, {}, false},
};

// The longest text an entry holds (the toolkit's own limit for a text entry). A longer value from
// the device is shown cut to this length and marked, so that it is never saved back cut.
inline constexpr qsizetype MAX_ENTRY_LENGTH = 32767;

// Width of an entry whose key the table lacks.
inline constexpr int DEFAULT_ENTRY_WIDTH = 24;
// The character a masked entry shows for each of its characters.
inline const QString MASK_CHARACTER = QStringLiteral("*");

// A choice list item: the label shown (never translated) and the value sent.
struct LabelledWireValue {
    QString label;
    QString wire;
};

inline const QList<LabelledWireValue> DEBUG_MODES = {
    {QStringLiteral("0 OFF"), QStringLiteral("0")},
    {QStringLiteral("1 ERROR"), QStringLiteral("1")},
    {QStringLiteral("2 INFO"), QStringLiteral("2")},
    {QStringLiteral("3 VERBOSE"), QStringLiteral("3")}};
inline const QString DEFAULT_DEBUG_LABEL = QStringLiteral("2 INFO");

// The device's own language, not the application's display language.
inline const QString LANGUAGE_ENGLISH = QStringLiteral("English");
inline const QString LANGUAGE_JAPANESE = QStringLiteral("Japanese");
inline const QList<LabelledWireValue> LANGUAGE_MODES = {{LANGUAGE_ENGLISH, QStringLiteral("0")},
                                                        {LANGUAGE_JAPANESE, QStringLiteral("1")}};

// Wire texts of a check box.
inline const QString WIRE_ON = QStringLiteral("1");
inline const QString WIRE_OFF = QStringLiteral("0");

// The entries that DHCP makes unnecessary: disabled while it is on, but kept and still sent.
inline const QStringList DHCP_DISABLED_KEYS = {KEY_LOCAL_IP, KEY_GATEWAY};

// What the general pages show: the 18 entry texts as typed, by wire key, and the other fields.
struct GeneralForm {
    QMap<QString, QString> entries;
    bool dhcp = true;
    bool dst = false;
    QString language = LANGUAGE_ENGLISH;  // a LANGUAGE_MODES label
    bool alert_enable = false;
    bool mail_enable = false;
    QString debug = DEFAULT_DEBUG_LABEL;  // a DEBUG_MODES label
    QString current_ip;
    // Entries that show only the first MAX_ENTRY_LENGTH characters of a longer value, in the order
    // they were cut; an entry leaves the list when it is set again or typed in.
    QStringList cut_keys;
};

// True for the wire keys of the 18 text entries.
bool is_text_field(const QString& key);
// The caption of a key's entry (its source text); the key itself for a key the table lacks.
QString entry_label(const QString& key);
// The width of a key's entry; DEFAULT_ENTRY_WIDTH for a key the table lacks.
int entry_width(const QString& key);

// The form at start-up: every default of the general settings, CURRENT_IP cleared.
GeneralForm default_general_form();

// Replaces the whole text of a key's entry, disabled or not; a key without an entry is ignored.
// A value longer than MAX_ENTRY_LENGTH is cut to it and the key marked in cut_keys.
void set_entry_value(GeneralForm& form, const QString& key, const QString& value);
// The entry's text with white space removed at both ends.
QString get_entry_value(const GeneralForm& form, const QString& key);

// The DHCP rule: whether the entry of `key` accepts typing in this form state.
bool entry_enabled(const GeneralForm& form, const QString& key);

// The wire value of a choice label, or `fallback` for a label the table lacks.
QString wire_for_label(const QList<LabelledWireValue>& table, const QString& label,
                       const QString& fallback);
// The label whose wire value equals `wire` exactly, or `fallback` when none does.
QString label_for_wire(const QList<LabelledWireValue>& table, const QString& wire,
                       const QString& fallback);

}  // namespace kavrel::records
