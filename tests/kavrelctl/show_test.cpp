// show: values in the window's forms, typed JSON, and a caption of its own for every key.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "kavrelctl/language.h"
#include "kavrelctl/report.h"
#include "kavrelctl/setting_captions.h"
#include "kavrelctl/setting_values.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/setting_groups.h"

namespace kavrel::ctl {
namespace {

using backup::groups_of;

// One wire value and the two results it must give: the text for people and the value for JSON.
struct ValueCase {
    const char* key;
    const char* wire;
    const char* shown;  // in English
    // QJsonValue equality compares the type as well, so 1, true and "1" are three different
    // expectations.
    QJsonValue typed;
};

class ShownValue : public ::testing::TestWithParam<ValueCase> {};

// The key picks the form: "1" reads "on" and types as true under DHCP, but reads "Japanese" and
// types as the number 1 under LANGUAGE.
TEST_P(ShownValue, ReadsLikeTheWindowAndTypesForJson) {
    const ValueCase& c = GetParam();
    EXPECT_EQ(readable_value(c.key, c.wire, translator_for(Language::English)),
              QString::fromUtf8(c.shown));
    EXPECT_EQ(typed_value(c.key, c.wire), c.typed);
}

// Times are minutes after midnight: 90 is 1 * 60 + 30, so 01:30, and 1440 is still 24:00, while
// 1441 is past the day and shown as sent. Addresses print as two hex digits: 162 is 10 * 16 + 2,
// so 0xA2, and 256 no longer fits. A value out of range keeps its JSON number; one that does not
// parse, such as "nan" or an empty port, stays a string.
const ValueCase VALUE_CASES[] = {
    {"RADIO_MODEL", "0", "IC-820H", 0},
    {"RADIO_MODEL", "3", "TS-2000", 3},
    {"RADIO_MODEL", "4", "4", 4},  // no such model: the unit's value
    {"RADIO_IC820_ADDRESS", "66", "0x42", 66},
    {"RADIO_IC9700_ADDRESS", "162", "0xA2", 162},
    {"RADIO_IC9700_ADDRESS", "256", "256", 256},
    {"RADIO_IC820_ADDRESS", "0x42", "0x42", "0x42"},  // not a wire number: shown as sent
    {"RADIO_ICOM_CONNECTION", "1", "COM (RS-232C / CT-17)", 1},
    {"RADIO_IC820_BAUD", "9600", "9600", 9600},
    {"CONTROL_TRACK_START", "90", "01:30", 90},
    {"CONTROL_TRACK_END", "1440", "24:00", 1440},
    {"CONTROL_MAIL_START", "0", "00:00", 0},
    {"CONTROL_MAIL_END", "1441", "1441", 1441},
    {"CONTROL_MAIL_END", "-5", "-5", -5},
    {"CONTROL_MIN_DEGREES", "12.5", "12.5", 12.5},
    {"CONTROL_MIN_DEGREES", "nan", "nan", "nan"},
    {"CONTROL_MIN_ENABLE", "1", "on", true},
    {"CONTROL_ALERT_ENABLE", "0", "off", false},
    {"DHCP", "1", "on", true},
    {"SUMMER_TIME", "0", "off", false},
    {"MAIL_ENABLE", "yes", "yes", "yes"},  // neither "1" nor "0": as sent
    {"DEBUG", "3", "3 VERBOSE", 3},
    {"DEBUG_LEVEL", "0", "0 OFF", 0},
    {"DEBUG", "9", "9", 9},
    {"LANGUAGE", "1", "Japanese", 1},
    {"LATITUDE", "-33.5", "-33.5", -33.5},
    {"SMTP_PORT", "", "", ""},
    {"HOSTNAME", "1234", "1234", "1234"},  // text stays text, even digits
    {"CURRENT_IP", "10.0.0.2", "10.0.0.2", "10.0.0.2"},
    {"NEW_FIRMWARE_KEY", "7", "7", "7"},
};

// With no name generator the cases are named by their index, so a row inserted in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Table, ShownValue, ::testing::ValuesIn(VALUE_CASES));

// Only the readable form depends on language; typed_value takes no translator, so JSON values are
// the same in both.
TEST(ShownValue, SwitchesSpeakJapanese) {
    EXPECT_EQ(readable_value("DHCP", "1", translator_for(Language::Japanese)), "オン");
    EXPECT_EQ(readable_value("DHCP", "0", translator_for(Language::Japanese)), "オフ");
}

TEST(Captions, EveryKeyHasItsOwnCaptionInBothLanguages) {
    for (const Language language : {Language::English, Language::Japanese}) {
        // Started afresh for each language: a caption may be the same in English and Japanese, but
        // two keys may not share one within a language.
        QSet<QString> seen;
        for (const QString& key : captioned_keys()) {
            const QString shown = caption(key, translator_for(language));
            EXPECT_FALSE(shown.isEmpty()) << key.toStdString();
            EXPECT_FALSE(seen.contains(shown)) << shown.toStdString();
            seen.insert(shown);
        }
    }
    // Spot checks on keys whose captions could easily collide, such as the alert minutes held by
    // both the general and the control settings.
    const records::Translate english = translator_for(Language::English);
    EXPECT_EQ(caption("ALERT_MINUTES", english), "Minutes before AOS, general settings");
    EXPECT_EQ(caption("CONTROL_ALERT_MINUTES", english), "Minutes before AOS, control settings");
    EXPECT_EQ(caption("DAYLIGHT_SAVING", english), "Summer Time, sent as DAYLIGHT_SAVING");
    EXPECT_EQ(caption("RADIO_IC820_ADDRESS", english), "IC-820H CI-V Address");
    EXPECT_EQ(caption("CONTROL_ALERT_MINUTES", translator_for(Language::Japanese)),
              "AOSの何分前に通知（制御設定）");
}

// Built when a test runs: the routing prefixes are other files' constants.
backup::SettingGroups sent() {
    // Covers all three groups with a switch, a password, an address and a time. The radio and
    // control groups carry a version line; the general one has none.
    return groups_of({{"HOSTNAME", "shack"},
                      {"DHCP", "1"},
                      {"SMTP_PASSWORD", "mail-secret"},
                      {"RADIO_CONFIG_VERSION", "4"},
                      {"RADIO_IC820_ADDRESS", "66"},
                      {"CONTROL_CONFIG_VERSION", "1"},
                      {"CONTROL_TRACK_END", "1440"}});
}

TEST(ShowText, ReadableByDefaultWireWithRawPasswordsOnlyWhenAsked) {
    const records::Translate english = translator_for(Language::English);
    // Default options give readable values with the password masked.
    const QString readable = settings_text(sent(), {}, english);
    // The newlines at both ends pin the whole line, caption, key and value, so extra text on
    // either side would fail.
    EXPECT_TRUE(readable.contains("\nDHCP (DHCP): on\n"));
    EXPECT_TRUE(readable.contains("\nIC-820H CI-V Address (RADIO_IC820_ADDRESS): 0x42\n"));
    EXPECT_TRUE(readable.contains("\nTracking hours end (CONTROL_TRACK_END): 24:00\n"));
    EXPECT_TRUE(readable.contains("\nSMTP Password (SMTP_PASSWORD): ********\n"));

    // Raw changes the form of the values only: the address goes back from 0x42 to 66, yet the
    // password stays masked.
    const QString raw = settings_text(sent(), {.raw = true}, english);
    EXPECT_TRUE(raw.contains("\nDHCP (DHCP): 1\n"));
    EXPECT_TRUE(raw.contains("(RADIO_IC820_ADDRESS): 66\n"));
    EXPECT_TRUE(raw.contains("(SMTP_PASSWORD): ********\n"));

    // Showing passwords is a separate option and works without raw.
    EXPECT_TRUE(settings_text(sent(), {.with_secrets = true}, english)
                    .contains("(SMTP_PASSWORD): mail-secret\n"));
}

// A parse error is recorded but does not stop the test; the result is then an empty object, and
// the lookups that follow fail too. EXPECT is needed here because gtest's ASSERT macros work only
// in functions returning void.
QJsonObject parsed(const QString& text) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
    return document.object();
}

TEST(ShowJson, TypedValuesUnderWireKeysWithEachGroupsFormatVersion) {
    const QJsonObject typed = parsed(settings_json(sent(), {}));
    const QJsonObject general = typed["general"].toObject();
    // The general group sends no version line, yet its format_version is 1.
    EXPECT_EQ(general["format_version"], QJsonValue(1));
    EXPECT_EQ(general["DHCP"], QJsonValue(true));
    EXPECT_EQ(general["HOSTNAME"], QJsonValue("shack"));
    EXPECT_EQ(general["SMTP_PASSWORD"], QJsonValue("********"));
    // Taken from RADIO_CONFIG_VERSION and typed as a number like the other values.
    EXPECT_EQ(typed["radio"]["format_version"], QJsonValue(4));
    EXPECT_EQ(typed["radio"]["RADIO_IC820_ADDRESS"], QJsonValue(66));
    EXPECT_EQ(typed["control"]["format_version"], QJsonValue(1));
    EXPECT_EQ(typed["control"]["CONTROL_TRACK_END"], QJsonValue(1440));

    // With raw set, values stay the strings that were sent, the version included: "1" instead of
    // true, "4" instead of 4.
    const QJsonObject raw = parsed(settings_json(sent(), {.raw = true, .with_secrets = true}));
    EXPECT_EQ(raw["general"]["DHCP"], QJsonValue("1"));
    EXPECT_EQ(raw["radio"]["format_version"], QJsonValue("4"));
    EXPECT_EQ(raw["general"]["SMTP_PASSWORD"], QJsonValue("mail-secret"));
}

TEST(ShowJson, AGroupTheUnitLacksIsNull) {
    const QJsonObject typed = parsed(settings_json(groups_of({{"HOSTNAME", "shack"}}), {}));
    // isNull() is false for a key that is absent, so this demands that the group be present and
    // explicitly null.
    EXPECT_TRUE(typed["radio"].isNull());
    EXPECT_TRUE(typed["control"].isNull());
    EXPECT_EQ(typed["general"]["format_version"], QJsonValue(1));
}

}  // namespace
}  // namespace kavrel::ctl
