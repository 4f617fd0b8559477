// The fake Kavrel device's settings commands: LOAD, SAVEALL, RADIOLOAD/RADIOSAVE and
// CONTROLLOAD/CONTROLSAVE over its key/value store. Written from the wire formats alone, without
// the configurator's code, so that the two check each other.
#include <array>
#include <string>
#include <vector>

#include "simulator/fake_kavrel.h"

namespace kavrel::sim {

namespace {

using std::chrono::milliseconds;
using Keys = std::vector<std::string>;

// Each handler here turns one request line into a list of reply lines. The load handlers walk
// fixed key lists and print KEY=VALUE from device.store; the save handlers split the line at the
// bars, check the number of fields and only then write them to the store by position. Loading and
// saving share the key lists, so a load prints the settings in the order in which a save takes
// them. device.settings decides which command groups exist, which radio format applies and which
// saved values are replaced. add_settings_handlers connects the handlers to a device.
constexpr char EMPTY_MARKER[] = "__EMPTY__";
constexpr char FIELD_SEPARATOR = '|';
// Answers both a command group that is switched off and a RADIOSAVE form of another version. The
// handlers test for these before they count fields, so a wrong form with a wrong count still gets
// this reply.
constexpr char UNKNOWN_REPLY[] = "UNKNOWN";
constexpr char FIELD_COUNT_ERROR[] = "ERR";
constexpr char RADIO_FIELD_COUNT_ERROR[] = "RADIO_ERR field count";
constexpr char CONTROL_FIELD_COUNT_ERROR[] = "CONTROL_ERR field count";
constexpr int MIN_RADIO_VERSION = 1;
constexpr int MAX_RADIO_VERSION = 4;

// The 24 general settings in SAVEALL order.
const Keys GENERAL_KEYS = {
    "HOSTNAME",     "DHCP",         "LOCAL_IP",  "GATEWAY",      "SSID",          "PASS",
    "DEBUG",        "STATION_NAME", "LATITUDE",  "LONGITUDE",    "ALTITUDE",      "TIMEZONE",
    "DST",          "LANGUAGE",     "LOCATOR",   "ALERT_ENABLE", "ALERT_MINUTES", "MAIL_ENABLE",
    "MAIL_ADDRESS", "SMTP_SERVER",  "SMTP_PORT", "SMTP_USER",    "SMTP_PASSWORD", "SMTP_SENDER"};
const std::string CURRENT_IP_KEY = "CURRENT_IP";

// Radio fields in RADIOSAVE order, by format version (index 0 unused).
const Keys RADIO_V1_KEYS = {"RADIO_MODEL", "RADIO_IC820_BAUD", "RADIO_FT847_BAUD",
                            "RADIO_IC820_ADDRESS"};
const Keys RADIO_V2_KEYS = {"RADIO_MODEL",         "RADIO_IC820_BAUD",      "RADIO_FT847_BAUD",
                            "RADIO_IC820_ADDRESS", "RADIO_ICOM_CONNECTION", "RADIO_IC9700_BAUD",
                            "RADIO_IC9700_ADDRESS"};
// Position is the wire format: a field's place in the list is its place in the save line. A new
// key has to go where the format has it, and it changes the field count the save handler demands.
const Keys RADIO_V4_KEYS = {"RADIO_MODEL",          "RADIO_IC820_BAUD",      "RADIO_FT847_BAUD",
                            "RADIO_IC820_ADDRESS",  "RADIO_ICOM_CONNECTION", "RADIO_IC9700_BAUD",
                            "RADIO_IC9700_ADDRESS", "RADIO_TS2000_BAUD"};
// Versions 2 and 3 share one list of seven keys, so here they differ only in their save word and
// in the version number reported. Index 0 is null and must not be dereferenced; radio_keys keeps
// away from it.
const std::array<const Keys*, MAX_RADIO_VERSION + 1> RADIO_KEYS_BY_VERSION = {
    nullptr, &RADIO_V1_KEYS, &RADIO_V2_KEYS, &RADIO_V2_KEYS, &RADIO_V4_KEYS};
const std::array<std::string, MAX_RADIO_VERSION + 1> RADIO_SAVE_WORDS = {
    "", "RADIOSAVE", "RADIOSAVE2", "RADIOSAVE3", "RADIOSAVE4"};
const std::string RADIO_VERSION_KEY = "RADIO_CONFIG_VERSION";

// Control fields in CONTROLSAVE order.
const Keys CONTROL_KEYS = {"CONTROL_MIN_ENABLE", "CONTROL_MIN_DEGREES",  "CONTROL_TRACK_START",
                           "CONTROL_TRACK_END",  "CONTROL_ALERT_ENABLE", "CONTROL_ALERT_MINUTES",
                           "CONTROL_MAIL_START", "CONTROL_MAIL_END"};
// Control settings have a single format, so this line is constant, while the radio version line is
// built from device.settings.
const std::string CONTROL_VERSION_LINE = "CONTROL_CONFIG_VERSION=1";

// Every reply made here carries a time of zero milliseconds, and the order of the texts is the
// order of the replies.
FakeReplies lines(const std::vector<std::string>& texts) {
    FakeReplies replies;
    for (const std::string& text : texts) {
        replies.push_back({milliseconds{0}, text});
    }
    return replies;
}

// Gives one more field than there are bars, and keeps empty ones: "A||B" gives "A", "" and "B",
// and "A|" gives "A" and "". A line without a bar comes back whole as the single field, so the
// result is never empty and front() is the command word.
std::vector<std::string> split_fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t bar = line.find(FIELD_SEPARATOR); bar != std::string::npos;
         bar = line.find(FIELD_SEPARATOR, start)) {
        fields.push_back(line.substr(start, bar - start));
        start = bar + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

// An empty value travels as the marker, and stored_value turns the marker back into an empty
// string. A setting whose real text is the marker therefore cannot be told from an empty one.
std::string wire_value(const std::string& value) {
    return value.empty() ? EMPTY_MARKER : value;
}

std::string stored_value(const std::string& field) {
    return field == EMPTY_MARKER ? std::string() : field;
}

const Keys& radio_keys(const FakeKavrel& device) {
    const int version = device.settings.radio_version;
    const bool known = version >= MIN_RADIO_VERSION && version <= MAX_RADIO_VERSION;
    // A version outside 1 to 4 falls back to the version 4 list instead of indexing past the
    // table. With version 7, for example, radio_lines reports 7 and then lists the eight version 4
    // keys, while answer_radio_save refuses every save.
    return *RADIO_KEYS_BY_VERSION[static_cast<std::size_t>(known ? version : MAX_RADIO_VERSION)];
}

std::vector<std::string> setting_lines(const FakeKavrel& device, const Keys& keys) {
    std::vector<std::string> texts;
    for (const std::string& key : keys) {
        const auto value = device.store.find(key);
        // A key missing from the store prints like one stored empty, for example "PASS=__EMPTY__",
        // so the number of lines depends on the key list alone. Using find rather than operator[]
        // also keeps a load from adding keys to the store.
        texts.push_back(key + "=" + wire_value(value == device.store.end() ? "" : value->second));
    }
    return texts;
}

std::vector<std::string> radio_lines(const FakeKavrel& device) {
    std::vector<std::string> texts = {RADIO_VERSION_KEY + "=" +
                                      std::to_string(device.settings.radio_version)};
    const std::vector<std::string> values = setting_lines(device, radio_keys(device));
    texts.insert(texts.end(), values.begin(), values.end());
    return texts;
}

std::vector<std::string> control_lines(const FakeKavrel& device) {
    std::vector<std::string> texts = {CONTROL_VERSION_LINE};
    const std::vector<std::string> values = setting_lines(device, CONTROL_KEYS);
    texts.insert(texts.end(), values.begin(), values.end());
    return texts;
}

// Stores the fields after the command word under `keys`; a key in store_instead gets that value.
void store_fields(FakeKavrel& device, const Keys& keys, const std::vector<std::string>& fields) {
    // The caller must have checked that there is exactly one field more than there are keys,
    // because fields[i + 1] is read without a test. The offset of one skips the command word. A
    // store_instead value is stored exactly as given, without translating the marker.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto replaced = device.settings.store_instead.find(keys[i]);
        device.store[keys[i]] = replaced != device.settings.store_instead.end()
                                    ? replaced->second
                                    : stored_value(fields[i + 1]);
    }
}

FakeReplies answer_load(FakeKavrel& device, const std::string&) {
    std::vector<std::string> texts = setting_lines(device, GENERAL_KEYS);
    // CURRENT_IP is printed by LOAD but is not among the keys SAVEALL writes, so saving a new
    // LOCAL_IP leaves it as it was.
    texts.push_back(setting_lines(device, {CURRENT_IP_KEY}).front());
    if (device.settings.radio_supported) {
        const std::vector<std::string> radio = radio_lines(device);
        texts.insert(texts.end(), radio.begin(), radio.end());
    }
    // The optional blocks set the length of the answer. With both groups on and radio version 4 it
    // is 24 + 1 + 9 + 9 lines and END, 44 in all; with radio version 1 it is 40.
    if (device.settings.control_supported) {
        const std::vector<std::string> control = control_lines(device);
        texts.insert(texts.end(), control.begin(), control.end());
    }
    texts.emplace_back("END");
    return lines(texts);
}

FakeReplies answer_save_all(FakeKavrel& device, const std::string& line) {
    const std::vector<std::string> fields = split_fields(line);
    // SAVEALL needs 25 fields: the word and 24 values. The test comes before any write, so a line
    // of the wrong length leaves the store untouched.
    if (fields.size() != GENERAL_KEYS.size() + 1) {
        return lines({FIELD_COUNT_ERROR});
    }
    store_fields(device, GENERAL_KEYS, fields);
    return lines({"OK"});
}

FakeReplies answer_radio_load(FakeKavrel& device, const std::string&) {
    if (!device.settings.radio_supported) {
        return lines({UNKNOWN_REPLY});
    }
    std::vector<std::string> texts = radio_lines(device);
    texts.emplace_back("RADIO_END");
    return lines(texts);
}

FakeReplies answer_radio_save(FakeKavrel& device, const std::string& line) {
    const int version = device.settings.radio_version;
    const bool accepted =
        device.settings.radio_supported && version >= MIN_RADIO_VERSION &&
        version <= MAX_RADIO_VERSION &&
        split_fields(line).front() == RADIO_SAVE_WORDS[static_cast<std::size_t>(version)];
    if (!accepted) {
        return lines({UNKNOWN_REPLY});
    }
    const std::vector<std::string> fields = split_fields(line);
    // The version is known to be in range by now, so the list belongs to the form just accepted: 5
    // fields for version 1, 8 for versions 2 and 3, and 9 for version 4, counting the word.
    const Keys& keys = radio_keys(device);
    if (fields.size() != keys.size() + 1) {
        return lines({RADIO_FIELD_COUNT_ERROR});
    }
    store_fields(device, keys, fields);
    return lines({"RADIO_OK"});
}

FakeReplies answer_control_load(FakeKavrel& device, const std::string&) {
    if (!device.settings.control_supported) {
        return lines({UNKNOWN_REPLY});
    }
    std::vector<std::string> texts = control_lines(device);
    texts.emplace_back("CONTROL_END");
    return lines(texts);
}

FakeReplies answer_control_save(FakeKavrel& device, const std::string& line) {
    if (!device.settings.control_supported) {
        return lines({UNKNOWN_REPLY});
    }
    const std::vector<std::string> fields = split_fields(line);
    if (fields.size() != CONTROL_KEYS.size() + 1) {
        return lines({CONTROL_FIELD_COUNT_ERROR});
    }
    store_fields(device, CONTROL_KEYS, fields);
    return lines({"CONTROL_OK"});
}

}  // namespace

// Holds a value for each key in the lists above, including CURRENT_IP and radio keys that older
// versions do not print. A key added to a list but not here would load as the empty marker.
FakeKavrel::Store default_fake_store() {
    return {
        {"HOSTNAME", "kavrel"},
        {"DHCP", "1"},
        {"LOCAL_IP", "192.168.1.249"},
        {"GATEWAY", "192.168.1.1"},
        {"SSID", "shack-net"},
        {"PASS", ""},
        {"DEBUG", "2"},
        {"STATION_NAME", "QX0AAA/QZ9"},
        {"LATITUDE", "12.500000"},
        {"LONGITUDE", "-45.250000"},
        {"ALTITUDE", "20.0"},
        {"TIMEZONE", "8"},
        {"DST", "0"},
        {"LANGUAGE", "0"},
        {"LOCATOR", "GK72jm"},
        {"ALERT_ENABLE", "0"},
        {"ALERT_MINUTES", "5"},
        {"MAIL_ENABLE", "0"},
        {"MAIL_ADDRESS", ""},
        {"SMTP_SERVER", ""},
        {"SMTP_PORT", "465"},
        {"SMTP_USER", ""},
        {"SMTP_PASSWORD", ""},
        {"SMTP_SENDER", ""},
        {CURRENT_IP_KEY, "192.168.1.249"},
        {"RADIO_MODEL", "0"},
        {"RADIO_IC820_BAUD", "9600"},
        {"RADIO_FT847_BAUD", "57600"},
        {"RADIO_IC820_ADDRESS", "66"},
        {"RADIO_ICOM_CONNECTION", "0"},
        {"RADIO_IC9700_BAUD", "9600"},
        {"RADIO_IC9700_ADDRESS", "162"},
        {"RADIO_TS2000_BAUD", "9600"},
        {"CONTROL_MIN_ENABLE", "0"},
        {"CONTROL_MIN_DEGREES", "0.0"},
        {"CONTROL_TRACK_START", "0"},
        {"CONTROL_TRACK_END", "1440"},
        {"CONTROL_ALERT_ENABLE", "0"},
        {"CONTROL_ALERT_MINUTES", "5"},
        {"CONTROL_MAIL_START", "0"},
        {"CONTROL_MAIL_END", "1440"},
    };
}

void add_settings_handlers(FakeKavrel& device) {
    device.set_handler("LOAD", answer_load);
    device.set_handler("SAVEALL", answer_save_all);
    device.set_handler("RADIOLOAD", answer_radio_load);
    // All four save words get the same handler, which compares the word with the device's version
    // itself. Starting at 1 skips the empty word at index 0.
    for (std::size_t version = MIN_RADIO_VERSION; version <= MAX_RADIO_VERSION; ++version) {
        device.set_handler(RADIO_SAVE_WORDS[version], answer_radio_save);
    }
    device.set_handler("CONTROLLOAD", answer_control_load);
    device.set_handler("CONTROLSAVE", answer_control_save);
}

}  // namespace kavrel::sim
