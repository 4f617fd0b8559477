// The general settings form: defaults, checks, the SAVEALL line and the LOAD routing.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <functional>

#include "core/records/general_defaults.h"
#include "core/records/general_form.h"
#include "core/records/general_load.h"
#include "core/records/general_save.h"
#include "core/records/locator.h"
#include "tests/core/records/failure_text.h"

namespace kavrel::records {
namespace {

using kavrel::testing::failure_text;

// The defaults with the fields a SAVE needs filled in.
GeneralForm filled_form() {
    // Fixed texts for the host name and SSID keep the expected SAVEALL line independent of the
    // default host name. The checks refuse a blank in either field.
    GeneralForm form = default_general_form();
    set_entry_value(form, KEY_HOSTNAME, QStringLiteral("shack-unit"));
    set_entry_value(form, KEY_SSID, QStringLiteral("shack-net"));
    return form;
}

TEST(GeneralSave, ExampleLine) {
    GeneralForm form = filled_form();
    // The coordinates and locator are set here so that the expected line does not change with the
    // defaults.
    set_entry_value(form, KEY_LATITUDE, QStringLiteral("12.500000"));
    set_entry_value(form, KEY_LONGITUDE, QStringLiteral("-45.250000"));
    set_entry_value(form, KEY_LOCATOR, QStringLiteral("GK72jm"));
    // The line carries no keys, so the device can tell the fields only by position. An empty text
    // is therefore sent as __EMPTY__, which keeps its place visible. Both address fields are sent
    // even though DHCP is on, and the debug label "2 INFO" is reduced to 2.
    EXPECT_EQ(build_save_command(form),
              QStringLiteral("SAVEALL|shack-unit|1|192.168.1.249|192.168.1.1|shack-net|__EMPTY__|2|"
                             "QX0AAA/QZ9|12.500000|-45.250000|20.0|8|0|0|GK72jm|0|5|0|__EMPTY__|"
                             "__EMPTY__|465|__EMPTY__|__EMPTY__|__EMPTY__"));
}

TEST(GeneralSave, SendsTrimmedTextsAsTypedAndEverySwitch) {
    GeneralForm form = filled_form();
    // Numbers are checked but not rewritten: +9, 1e1 and 05 go out as typed, only without the
    // outer blanks.
    set_entry_value(form, KEY_TIMEZONE, QStringLiteral(" +9 "));
    set_entry_value(form, KEY_LATITUDE, QStringLiteral("90"));
    set_entry_value(form, KEY_ALTITUDE, QStringLiteral("1e1"));
    set_entry_value(form, KEY_SMTP_PORT, QStringLiteral("05"));
    // The outer blanks are removed from a password too, while the one inside stays. A password
    // that really begins or ends with a blank cannot be sent this way.
    set_entry_value(form, KEY_PASS, QStringLiteral(" secret word "));
    set_entry_value(form, KEY_SMTP_USER, EMPTY_MARKER);
    form.dhcp = false;
    form.dst = true;
    form.language = LANGUAGE_JAPANESE;
    form.alert_enable = true;
    form.mail_enable = true;
    form.debug = QStringLiteral("3 VERBOSE");
    const QMap<QString, QString> values = collect_save_values(form);
    // Every field that is sent has exactly one value, whether it comes from a text entry or a
    // switch.
    EXPECT_EQ(values.size(), SAVE_FIELD_ORDER.size());
    // Switches become 0 or 1, Japanese becomes 1, and the debug label gives its leading digit. The
    // local address keeps its text whether DHCP is on or off.
    const std::pair<QString, QString> expected[] = {
        {KEY_TIMEZONE, QStringLiteral("+9")},
        {KEY_LATITUDE, QStringLiteral("90")},
        {KEY_ALTITUDE, QStringLiteral("1e1")},
        {KEY_SMTP_PORT, QStringLiteral("05")},
        {KEY_PASS, QStringLiteral("secret word")},
        {KEY_DHCP, QStringLiteral("0")},
        {KEY_DST, QStringLiteral("1")},
        {KEY_LANGUAGE, QStringLiteral("1")},
        {KEY_ALERT_ENABLE, QStringLiteral("1")},
        {KEY_MAIL_ENABLE, QStringLiteral("1")},
        {KEY_DEBUG, QStringLiteral("3")},
        {KEY_SMTP_USER, EMPTY_MARKER},
        {KEY_LOCAL_IP, DEFAULT_LOCAL_IP},
    };
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(values.value(key), value) << key.toStdString();
    }
    // The marker typed by hand goes out as the marker, so it reads back as empty.
    EXPECT_TRUE(build_save_command(form).contains(QStringLiteral("|1|__EMPTY__|")));
}

TEST(GeneralSave, UnknownChoiceLabelsFallBack) {
    GeneralForm form = filled_form();
    // The digit is not simply cut from the label: an unknown label gives level 2, not 9. An
    // unknown language likewise gives 0, the value for English.
    form.debug = QStringLiteral("9 LOUD");
    form.language = QStringLiteral("Klingon");
    const QMap<QString, QString> values = collect_save_values(form);
    EXPECT_EQ(values.value(KEY_DEBUG), QStringLiteral("2"));
    EXPECT_EQ(values.value(KEY_LANGUAGE), QStringLiteral("0"));
}

// Each case replaces one entry of a form that otherwise passes, so the message can only concern
// that entry.
struct CheckCase {
    const char* name;
    QString key;
    QString text;
    QString message;  // empty: the form passes
};

TEST(GeneralSave, ChecksAndTheirMessages) {
    // The marker failure_text returns when nothing is thrown; it stands in the table for input
    // that must pass.
    const QString no_failure = QStringLiteral("<no failure>");
    // Both limits belong to each range, as the cases at latitude 90, timezone -12 and port 65535
    // show. Text that is no number and a number out of range get different messages. nan, -inf and
    // 1e999 count as numbers and fail the range, and so does a timezone too long for an integer,
    // while 5.5 is refused as not whole. Full-width digits and underscores between digits are
    // accepted.
    const CheckCase cases[] = {
        {"blank host name", KEY_HOSTNAME, QStringLiteral("   "),
         QStringLiteral("HOSTNAMEを入力してください。")},
        {"blank SSID", KEY_SSID, QStringLiteral(" \t "),
         QStringLiteral("SSIDを入力してください。")},
        {"empty latitude", KEY_LATITUDE, QString(),
         QStringLiteral("LATITUDE は数値で入力してください。")},
        {"latitude 90", KEY_LATITUDE, QStringLiteral("90"), no_failure},
        {"latitude -90.0", KEY_LATITUDE, QStringLiteral("-90.0"), no_failure},
        {"latitude above", KEY_LATITUDE, QStringLiteral("90.0001"),
         QStringLiteral("LATITUDE は -90.0 ～ 90.0 の範囲で入力してください。")},
        {"latitude nan", KEY_LATITUDE, QStringLiteral("nan"),
         QStringLiteral("LATITUDE は -90.0 ～ 90.0 の範囲で入力してください。")},
        {"latitude -inf", KEY_LATITUDE, QStringLiteral("-inf"),
         QStringLiteral("LATITUDE は -90.0 ～ 90.0 の範囲で入力してください。")},
        {"latitude full width", KEY_LATITUDE, QStringLiteral("\uFF14\uFF15.\uFF15"), no_failure},
        {"longitude word", KEY_LONGITUDE, QStringLiteral("east"),
         QStringLiteral("LONGITUDE は数値で入力してください。")},
        {"longitude 180", KEY_LONGITUDE, QStringLiteral("180"), no_failure},
        {"longitude too large to hold", KEY_LONGITUDE, QStringLiteral("1e999"),
         QStringLiteral("LONGITUDE は -180.0 ～ 180.0 の範囲で入力してください。")},
        {"altitude below", KEY_ALTITUDE, QStringLiteral("-500.1"),
         QStringLiteral("ALTITUDE は -500.0 ～ 10000.0 の範囲で入力してください。")},
        {"altitude 10000", KEY_ALTITUDE, QStringLiteral("1e4"), no_failure},
        {"timezone -12", KEY_TIMEZONE, QStringLiteral("-12"), no_failure},
        {"timezone -13", KEY_TIMEZONE, QStringLiteral("-13"),
         QStringLiteral("TIMEZONE は -12 ～ 14 の範囲で入力してください。")},
        {"timezone 14", KEY_TIMEZONE, QStringLiteral("14"), no_failure},
        {"timezone 15", KEY_TIMEZONE, QStringLiteral("15"),
         QStringLiteral("TIMEZONE は -12 ～ 14 の範囲で入力してください。")},
        {"timezone 5.5", KEY_TIMEZONE, QStringLiteral("5.5"),
         QStringLiteral("TIMEZONE は整数で入力してください。")},
        {"timezone +9", KEY_TIMEZONE, QStringLiteral("+9"), no_failure},
        {"timezone huge", KEY_TIMEZONE, QStringLiteral("99999999999999999999999"),
         QStringLiteral("TIMEZONE は -12 ～ 14 の範囲で入力してください。")},
        {"alert minutes 0", KEY_ALERT_MINUTES, QStringLiteral("0"),
         QStringLiteral("ALERT_MINUTES は 1 ～ 60 の範囲で入力してください。")},
        {"alert minutes underscored", KEY_ALERT_MINUTES, QStringLiteral("6_0"), no_failure},
        {"alert minutes 61", KEY_ALERT_MINUTES, QStringLiteral("61"),
         QStringLiteral("ALERT_MINUTES は 1 ～ 60 の範囲で入力してください。")},
        {"smtp port 0", KEY_SMTP_PORT, QStringLiteral("0"),
         QStringLiteral("SMTP_PORT は 1 ～ 65535 の範囲で入力してください。")},
        {"smtp port 65536", KEY_SMTP_PORT, QStringLiteral("65536"),
         QStringLiteral("SMTP_PORT は 1 ～ 65535 の範囲で入力してください。")},
        {"smtp port 1", KEY_SMTP_PORT, QStringLiteral("1"), no_failure},
        {"smtp port 65535", KEY_SMTP_PORT, QStringLiteral("65535"), no_failure},
        {"smtp port empty", KEY_SMTP_PORT, QString(),
         QStringLiteral("SMTP_PORT は整数で入力してください。")},
    };
    for (const CheckCase& c : cases) {
        GeneralForm form = filled_form();
        set_entry_value(form, c.key, c.text);
        // Only the checks run here, so no command line is built and a failure cannot come from
        // encoding the values.
        EXPECT_EQ(failure_text<ValueError>([&] { validate_settings(form); }), c.message) << c.name;
    }
}

TEST(GeneralSave, FirstFailureInOrderWins) {
    GeneralForm form = filled_form();
    // The entries are spoiled in the reverse of the order in which they are checked, so the result
    // cannot depend on the order of setting. Latitude is reported before timezone and port.
    set_entry_value(form, KEY_SMTP_PORT, QStringLiteral("0"));
    set_entry_value(form, KEY_TIMEZONE, QStringLiteral("x"));
    set_entry_value(form, KEY_LATITUDE, QString());
    EXPECT_EQ(failure_text<ValueError>([&] { build_save_command(form); }),
              QStringLiteral("LATITUDE は数値で入力してください。"));
    // With five bad entries the host name is named, which puts it ahead of both the SSID and the
    // numbers. The user sees one message at a time.
    set_entry_value(form, KEY_SSID, QString());
    set_entry_value(form, KEY_HOSTNAME, QString());
    EXPECT_EQ(failure_text<ValueError>([&] { build_save_command(form); }),
              QStringLiteral("HOSTNAMEを入力してください。"));
}

TEST(GeneralSave, EncodeValue) {
    // A bar separates the fields and a line break ends the command, so either inside a value would
    // change how the device splits the line. They are refused, not escaped.
    const QString refused = QStringLiteral("設定値には | または改行を使用できません。");
    EXPECT_EQ(encode_value(QString()), EMPTY_MARKER);
    // The marker passes through unchanged, so encoding a value twice gives the same text.
    EXPECT_EQ(encode_value(EMPTY_MARKER), EMPTY_MARKER);
    // Blanks and equals signs need no protection, because the values are sent by position and
    // without keys.
    EXPECT_EQ(encode_value(QStringLiteral("a b=c")), QStringLiteral("a b=c"));
    for (const char* value : {"pa|ss", "line\nfeed", "carriage\rreturn", "|"}) {
        EXPECT_EQ(failure_text<ValueError>([&] { encode_value(QString::fromLatin1(value)); }),
                  refused)
            << value;
    }
}

TEST(GeneralSave, PasswordWithBarStopsTheLine) {
    GeneralForm form = filled_form();
    // Sent as it is, "a|b" would put "b" into the next field and move all later fields along by
    // one. The message is that of encode_value, and no partial line is returned.
    set_entry_value(form, KEY_SMTP_PASSWORD, QStringLiteral("a|b"));
    EXPECT_EQ(failure_text<ValueError>([&] { build_save_command(form); }),
              QStringLiteral("設定値には | または改行を使用できません。"));
}

TEST(GeneralForm, Defaults) {
    const GeneralForm form = default_general_form();
    // Every text field has an entry from the start, even when its text is empty.
    EXPECT_EQ(form.entries.size(), GENERAL_TEXT_FIELDS.size());
    EXPECT_TRUE(form.dhcp);
    EXPECT_FALSE(form.dst || form.alert_enable || form.mail_enable);
    EXPECT_EQ(form.language, QStringLiteral("English"));
    EXPECT_EQ(form.debug, QStringLiteral("2 INFO"));
    EXPECT_TRUE(form.current_ip.isEmpty());
    // Only the form of the host name is checked, lower-case letters, digits and hyphens, so
    // another default of that form would pass.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z0-9-]+$"))
                    .match(get_entry_value(form, KEY_HOSTNAME))
                    .hasMatch());
    // An optional minus, one to three digits, and exactly six decimals, as in -45.250000.
    const QRegularExpression six_decimals(QStringLiteral("^-?\\d{1,3}\\.\\d{6}$"));
    const QString latitude = get_entry_value(form, KEY_LATITUDE);
    const QString longitude = get_entry_value(form, KEY_LONGITUDE);
    EXPECT_TRUE(six_decimals.match(latitude).hasMatch());
    EXPECT_TRUE(six_decimals.match(longitude).hasMatch());
    // The locator is worked out from the shown coordinates, so whoever changes a default
    // coordinate must change the default locator with it.
    EXPECT_EQ(maidenhead_locator(latitude.toDouble(), longitude.toDouble()),
              get_entry_value(form, KEY_LOCATOR));
    // The defaults themselves pass the checks apart from the two fields left empty.
    EXPECT_EQ(failure_text<ValueError>([&] { validate_settings(filled_form()); }),
              QStringLiteral("<no failure>"));
}

TEST(GeneralForm, DhcpDisablesOnlyTheAddressEntries) {
    GeneralForm form = default_general_form();
    // Goes through every text field, so one added later is covered too and is expected to stay
    // enabled unless it is an address.
    for (const GeneralTextField& field : GENERAL_TEXT_FIELDS) {
        const bool address = field.key == KEY_LOCAL_IP || field.key == KEY_GATEWAY;
        // Set again for each field, because the second half of the loop turns DHCP off.
        form.dhcp = true;
        EXPECT_EQ(entry_enabled(form, field.key), !address) << field.key.toStdString();
        form.dhcp = false;
        EXPECT_TRUE(entry_enabled(form, field.key)) << field.key.toStdString();
    }
}

TEST(GeneralForm, EntriesOnlyForKnownKeys) {
    GeneralForm form = default_general_form();
    set_entry_value(form, QStringLiteral("NOT_A_FIELD"), QStringLiteral("x"));
    // DHCP is a real setting, but a switch and not a text entry. Writing it here must not create
    // an entry beside form.dhcp.
    set_entry_value(form, KEY_DHCP, QStringLiteral("0"));
    EXPECT_FALSE(form.entries.contains(QStringLiteral("NOT_A_FIELD")));
    EXPECT_FALSE(form.entries.contains(KEY_DHCP));
    EXPECT_EQ(entry_width(KEY_HOSTNAME), 22);
    // An unknown key gets the fallback width, 24, and no failure.
    EXPECT_EQ(entry_width(QStringLiteral("NOT_A_FIELD")), 24);
}

struct SplitCase {
    const char* line;
    // Empty when the line has no equals sign and so is no setting.
    std::optional<std::pair<const char*, const char*>> expected;
};

// A value that does not fit its entry is cut to what the entry holds and its key marked; a
// value that fits, set later, clears the mark.
TEST(GeneralForm, ValueLongerThanAnEntryHoldsIsCutAndMarked) {
    struct Case {
        qsizetype length;
        // Whether the key is expected among form.cut_keys once the value has been applied.
        bool cut;
    };
    // The exact limit must pass uncut and unmarked, and one character more is the smallest value
    // that is cut. The third length is far beyond both.
    for (const Case& c :
         {Case{MAX_ENTRY_LENGTH, false}, Case{MAX_ENTRY_LENGTH + 1, true}, Case{40000, true}}) {
        GeneralForm form = default_general_form();
        apply_received_general(form, KEY_SMTP_PASSWORD, QString(c.length, u'p'));
        // The part that fits is kept from the start of the value; an overlong value is neither
        // refused nor dropped.
        EXPECT_EQ(form.entries[KEY_SMTP_PASSWORD].size(), std::min(c.length, MAX_ENTRY_LENGTH));
        EXPECT_EQ(form.cut_keys.contains(KEY_SMTP_PASSWORD), c.cut) << c.length;
        // Also clears the mark when the entry is typed into, so the mark speaks only of the text
        // now shown.
        set_entry_value(form, KEY_SMTP_PASSWORD, QStringLiteral("short"));
        EXPECT_TRUE(form.cut_keys.isEmpty()) << c.length;
    }
}

TEST(GeneralLoad, SplitsSettingLines) {
    // The line is split at the first equals sign and both parts are trimmed, so "PASS=a=b=c" keeps
    // "a=b=c". The marker means empty only when it is the whole trimmed value; with an x after it,
    // it is ordinary text. A line with nothing before the sign still counts as a setting, with an
    // empty key.
    const SplitCase cases[] = {
        {"HOSTNAME=unit", std::pair{"HOSTNAME", "unit"}},
        {" SSID =  my net ", std::pair{"SSID", "my net"}},
        {"PASS=a=b=c", std::pair{"PASS", "a=b=c"}},
        {"SMTP_USER=__EMPTY__", std::pair{"SMTP_USER", ""}},
        {"SMTP_USER= __EMPTY__ ", std::pair{"SMTP_USER", ""}},
        {"SMTP_USER=__EMPTY__x", std::pair{"SMTP_USER", "__EMPTY__x"}},
        {"=value", std::pair{"", "value"}},
        {"OK", std::nullopt},
    };
    for (const SplitCase& c : cases) {
        const std::optional<SettingLine> line = split_setting_line(QString::fromLatin1(c.line));
        // ASSERT and not EXPECT: if a line were split where nothing is expected, the checks below
        // would read an empty optional.
        ASSERT_EQ(line.has_value(), c.expected.has_value()) << c.line;
        if (line) {
            EXPECT_EQ(line->key, QString::fromLatin1(c.expected->first)) << c.line;
            EXPECT_EQ(line->value, QString::fromLatin1(c.expected->second)) << c.line;
        }
    }
}

struct RouteCase {
    const char* key;
    const char* value;
    // A function and not an expected text, because the keys end up in different members: entries,
    // switches, choices or the current address.
    std::function<bool(const GeneralForm&)> shows;
};

TEST(GeneralLoad, RoutesEachGeneralKey) {
    // Only "1" turns a switch on, so "true" turns DHCP off, and the default of on makes that
    // visible. Three keys set the same summer time switch. A language other than 1 means English.
    // Debug levels are matched as whole texts: 7 and "03" both fall back to 2 INFO. The marker is
    // turned into an empty entry here as well, without split_setting_line having seen it.
    const RouteCase cases[] = {
        {"LOCAL_IP", "10.0.0.2",
         [](const GeneralForm& f) { return f.entries.value(KEY_LOCAL_IP) == "10.0.0.2"; }},
        {"SMTP_USER", "__EMPTY__",
         [](const GeneralForm& f) { return f.entries.value(KEY_SMTP_USER).isEmpty(); }},
        {"CURRENT_IP", "10.0.0.7", [](const GeneralForm& f) { return f.current_ip == "10.0.0.7"; }},
        {"DHCP", "0", [](const GeneralForm& f) { return !f.dhcp; }},
        {"DHCP", "true", [](const GeneralForm& f) { return !f.dhcp; }},
        {"DST", "1", [](const GeneralForm& f) { return f.dst; }},
        {"SUMMER_TIME", "1", [](const GeneralForm& f) { return f.dst; }},
        {"DAYLIGHT_SAVING", "1", [](const GeneralForm& f) { return f.dst; }},
        {"LANGUAGE", "1", [](const GeneralForm& f) { return f.language == "Japanese"; }},
        {"LANGUAGE", "2", [](const GeneralForm& f) { return f.language == "English"; }},
        {"LANGUAGE", "", [](const GeneralForm& f) { return f.language == "English"; }},
        {"ALERT_ENABLE", "1", [](const GeneralForm& f) { return f.alert_enable; }},
        {"MAIL_ENABLE", "1", [](const GeneralForm& f) { return f.mail_enable; }},
        {"DEBUG", "0", [](const GeneralForm& f) { return f.debug == "0 OFF"; }},
        {"DEBUG_LEVEL", "3", [](const GeneralForm& f) { return f.debug == "3 VERBOSE"; }},
        {"DEBUG", "7", [](const GeneralForm& f) { return f.debug == "2 INFO"; }},
        {"DEBUG", "03", [](const GeneralForm& f) { return f.debug == "2 INFO"; }},
    };
    for (const RouteCase& c : cases) {
        GeneralForm form = default_general_form();
        form.language = LANGUAGE_JAPANESE;  // so that "English" results are visible changes
        form.debug = QStringLiteral("1 ERROR");
        // The result says whether the key belongs to this form, not whether the value was
        // understood: DEBUG with 7 still returns true.
        EXPECT_TRUE(
            apply_received_general(form, QString::fromLatin1(c.key), QString::fromLatin1(c.value)))
            << c.key;
        EXPECT_TRUE(c.shows(form)) << c.key << "=" << c.value;
    }
}

TEST(GeneralLoad, FillsDisabledEntriesAndPassesOverOtherKeys) {
    GeneralForm form = default_general_form();
    // The gateway is disabled because DHCP is on by default. That limits typing only; a received
    // value must still be shown.
    ASSERT_FALSE(entry_enabled(form, KEY_GATEWAY));
    EXPECT_TRUE(apply_received_general(form, KEY_GATEWAY, QStringLiteral("10.0.0.1")));
    EXPECT_EQ(form.entries.value(KEY_GATEWAY), QStringLiteral("10.0.0.1"));
    const GeneralForm before = form;
    // Keys match by exact case, so "hostname" is not HOSTNAME. For this one and for keys of other
    // forms the result is false, which lets a caller offer them elsewhere, and the entries stay as
    // they were.
    for (const char* key : {"hostname", "CONTROL_MIN_ENABLE", "RADIO_MODEL", "FIRMWARE"}) {
        EXPECT_FALSE(apply_received_general(form, QString::fromLatin1(key), QStringLiteral("1")))
            << key;
    }
    EXPECT_EQ(form.entries, before.entries);
}

TEST(GeneralLoad, LaterSummerTimeKeyDecides) {
    GeneralForm form = default_general_form();
    // Both keys write the same switch, so the values are not combined: on and then off leaves it
    // off, and the order of the received lines decides.
    apply_received_general(form, KEY_DST, QStringLiteral("1"));
    apply_received_general(form, KEY_DAYLIGHT_SAVING, QStringLiteral("0"));
    EXPECT_FALSE(form.dst);
}

}  // namespace
}  // namespace kavrel::records
