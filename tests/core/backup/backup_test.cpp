// Backups: what a backup holds and reads back as, the strict reading over the INI lines, and laying
// a backup's values over a form and a form's values into a backup.
#include <gtest/gtest.h>

#include "core/backup/backup_file.h"
#include "core/backup/form_overlay.h"
#include "core/common/failures.h"
#include "core/i18n/translator.h"
#include "core/records/control_values.h"
#include "core/records/general_form.h"
#include "core/records/general_save.h"
#include "core/records/radio_values.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/setting_groups.h"

namespace kavrel::backup {
namespace {

// Writes setting groups as backup text, reads them back and checks either the values or the exact
// refusal. failure_of turns the ValueError of a refused text into its message and an accepted text
// into an empty string, so one table column covers both outcomes. The strict cases compare a value
// with the form SAVE would give it, while a well-formed value that is out of range, such as
// CONTROL_MIN_DEGREES=91, passes the reader and is left to later rules. The form tests go from
// form to text to groups and over another form, then compare what SAVE would send.
QString failure_of(const QByteArray& bytes) {
    try {
        parse_backup(bytes, "f", {});
    } catch (const ValueError& e) {
        return e.message();
    }
    return {};
}

TEST(Backup, ReadsBackWhatTheUnitSentWithoutPasswordsUnlessAskedFor) {
    // The entries cover awkward input. HOSTNAME comes twice and the later value, shack-2, must
    // win. The value a=b ; #c must survive whole, so only the first equals sign splits a line, and
    // a semicolon or hash inside a value starts no comment. An empty SSID must read back as
    // present and empty, which differs from a key that is absent.
    const SettingGroups sent = groups_of({{"HOSTNAME", "shack"},
                                          {"PASS", "wifi secret"},
                                          {"STATION_NAME", "a=b ; #c"},
                                          {"SSID", ""},
                                          {"RADIO_MODEL", "2"},
                                          {"CONTROL_MAIL_END", "1440"},
                                          {"SMTP_PASSWORD", "mail"},
                                          {"HOSTNAME", "shack-2"}});
    BackupHeader header;
    header.radio_version = "4";
    header.radio_present = true;
    const SettingGroups plain = parse_backup(format_backup(header, sent), "f", {});
    EXPECT_EQ(value_of(plain.general, "HOSTNAME"), std::optional<QString>("shack-2"));
    EXPECT_EQ(value_of(plain.general, "STATION_NAME"), std::optional<QString>("a=b ; #c"));
    EXPECT_EQ(value_of(plain.general, "SSID"), std::optional<QString>(""));
    EXPECT_EQ(value_of(plain.radio, "RADIO_MODEL"), std::optional<QString>("2"));
    EXPECT_EQ(value_of(plain.control, "CONTROL_MAIL_END"), std::optional<QString>("1440"));
    // An empty optional means that the key is not in the file at all, not that it was written with
    // a blank value.
    EXPECT_FALSE(value_of(plain.general, "PASS"));
    EXPECT_FALSE(value_of(plain.general, "SMTP_PASSWORD"));

    // Only this flag changes between the two rounds, so the passwords that now appear are due to
    // it alone.
    header.with_secrets = true;
    const SettingGroups full = parse_backup(format_backup(header, sent), "f", {});
    EXPECT_EQ(value_of(full.general, "PASS"), std::optional<QString>("wifi secret"));
    EXPECT_EQ(value_of(full.general, "SMTP_PASSWORD"), std::optional<QString>("mail"));
}

struct ReadCase {
    const char* name;
    QByteArray bytes;
    QString failure;  // empty: read, and HOSTNAME is "shack"
};

class Reading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Reading, TakesABackupAndRefusesAnythingElseByLine) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(failure_of(c.bytes), c.failure);
    // A missing message alone would also fit a reader that accepts the text and drops its content,
    // so accepted cases must yield the host name too.
    if (c.failure.isEmpty()) {
        EXPECT_EQ(value_of(parse_backup(c.bytes, "f", {}).general, "HOSTNAME"),
                  std::optional<QString>("shack"));
    }
}

const ReadCase READ_CASES[] = {
    {"Plain", "# Kavrel settings backup\n[general]\nHOSTNAME=shack\n", {}},
    {"WindowsLineEnds", "# Kavrel settings backup\r\n[general]\r\nHOSTNAME=shack\r\n", {}},
    {"ByteOrderMark", "\xEF\xBB\xBF# Kavrel settings backup\n[general]\nHOSTNAME=shack", {}},
    {"TwoByteOrderMarks",
     "\xEF\xBB\xBF\xEF\xBB\xBF# Kavrel settings backup\n[general]\nHOSTNAME=shack\n",
     {}},
    {"BlanksCommentsAndSpacedHeader",
     "  # Kavrel settings backup  \n\n; note\n[ general ]\n  HOSTNAME = shack  \n",
     {}},
    {"Empty", "", "f: not a Kavrel settings backup."},
    {"FirstLineBlank", "\n# Kavrel settings backup\n", "f: not a Kavrel settings backup."},
    {"NulInAValue", QByteArray("# Kavrel settings backup\n[general]\nHOSTNAME=sh\0ck\n", 48),
     "f: not UTF-8 text."},
    {"BadUtf8AfterAGoodFirstLine", "# Kavrel settings backup\n[general]\nHOSTNAME=\xC3\n",
     "f: not UTF-8 text."},
    {"ByteOrderMarkInsideIsNoBlank", "# Kavrel settings backup\n\xEF\xBB\xBF[general]\n",
     "f, line 2: not a section or a KEY=value line"},
    {"UnclosedHeader", "# Kavrel settings backup\n[general\n",
     "f, line 2: not a section or a KEY=value line"},
    {"EmptyKey", "# Kavrel settings backup\n[general]\n=x\n",
     "f, line 3: not a section or a KEY=value line"},
    {"EmptyHeader", "# Kavrel settings backup\n[]\n", "f, line 2: unknown section []"},
    {"SectionNamesAreExact", "# Kavrel settings backup\n[General]\n",
     "f, line 2: unknown section [General]"},
};

// The name column becomes the test name, so each must be unique within the table and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, Reading, ::testing::ValuesIn(READ_CASES),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

// A hand-written file: sections and keys as the unit knows them, each value in the form SAVE
// sends; anything else is refused by line with what to write instead.
struct StrictCase {
    const char* name;
    QByteArray bytes;
    QString failure;  // empty: read
};

class StrictFile : public ::testing::TestWithParam<StrictCase> {};

TEST_P(StrictFile, TakesWhatSaveSendsAsWrittenAndNamesTheFix) {
    EXPECT_EQ(failure_of(GetParam().bytes), GetParam().failure);
}

// Stands above the table because objects in one source file are initialized in order of
// definition, and the HugeKey row copies it into both its input and its expected message.
const QByteArray LONG_KEY = QByteArray(100000, 'K');

// A value passes when SAVE would send it back unchanged; otherwise the message quotes the form to
// write. So 12.25 becomes 12.2, 12 becomes 12.0 and 090 becomes 90. A switch given as a word turns
// into 0, even for yes or true, and DEBUG=7 falls back to 2. The title line may be missing if
// there is a section, but comments alone are no backup. A value of 32767 characters is the longest
// taken. A key gets a suggestion only when a known one is close, and a known key under the wrong
// section has its own message.
const StrictCase STRICT_CASES[] = {
    {"HandWrittenWithoutHeader", "; my station\n[general]\nSTATION_NAME=QX2ABC\n", {}},
    {"EveryGroupInSaveForm",
     "[control]\nCONTROL_MIN_DEGREES=12.5\nCONTROL_TRACK_START=90\n[radio]\n"
     "RADIO_IC820_ADDRESS=66\nRADIO_CONFIG_VERSION=2\n[general]\nDHCP=0\nDEBUG=3\nSSID=\n",
     {}},
    {"EmptySections", "[general]\n[radio]\n[control]\n", {}},
    {"AlertPairIsNotJudgedHere",
     "[general]\nALERT_MINUTES=10\n[control]\nCONTROL_ALERT_MINUTES=5\n",
     {}},
    {"OnlyComments", "# Kavrel settings backup\n; nothing else\n",
     "f: not a Kavrel settings backup."},
    {"MisspeltKey", "[general]\nSTATIONNAME=QX2ABC\n",
     "f, line 2: STATIONNAME: unknown key; did you mean STATION_NAME?"},
    {"LowerCaseKey", "[general]\nhostname=shack\n",
     "f, line 2: hostname: unknown key; did you mean HOSTNAME?"},
    {"MisspeltRadioKey", "[radio]\nRADIO_MODLE=1\n",
     "f, line 2: RADIO_MODLE: unknown key; did you mean RADIO_MODEL?"},
    {"NothingClose", "[general]\nCOLOUR=blue\n", "f, line 2: COLOUR: unknown key"},
    {"HugeKey", "[general]\n" + LONG_KEY + "=1\n", "f, line 2: " + LONG_KEY + ": unknown key"},
    {"ControlCharacterInKey", "[general]\nHOST\x01NAME=x\n",
     "f, line 2: HOST\x01NAME: unknown key; did you mean HOSTNAME?"},
    {"HugeValue", "[general]\nSTATION_NAME=" + QByteArray(200000, 'x') + "\n",
     "f, line 2: STATION_NAME: longer than a setting can be (32767 characters)"},
    {"LongestValue", "[general]\nSTATION_NAME=" + QByteArray(32767, 'x') + "\n", {}},
    {"KnownKeyInWrongSection", "[control]\n\nHOSTNAME=shack\n",
     "f, line 3: HOSTNAME does not belong in [control]"},
    {"TwoDecimals", "[control]\nCONTROL_MIN_DEGREES=12.25\n",
     "f, line 2: CONTROL_MIN_DEGREES=12.25: SAVE sends this as 12.2; write "
     "CONTROL_MIN_DEGREES=12.2"},
    {"WholeDegrees", "[control]\nCONTROL_MIN_DEGREES=12\n",
     "f, line 2: CONTROL_MIN_DEGREES=12: SAVE sends this as 12.0; write CONTROL_MIN_DEGREES=12.0"},
    {"LeadingZeroMinutes", "[control]\nCONTROL_TRACK_START=090\n",
     "f, line 2: CONTROL_TRACK_START=090: SAVE sends this as 90; write CONTROL_TRACK_START=90"},
    {"LeadingZeroAddress", "[radio]\nRADIO_IC820_ADDRESS=066\n",
     "f, line 2: RADIO_IC820_ADDRESS=066: SAVE sends this as 66; write RADIO_IC820_ADDRESS=66"},
    {"SwitchAsWord", "[general]\nHOSTNAME=shack\nDHCP=yes\n",
     "f, line 3: DHCP=yes: SAVE sends this as 0; write DHCP=0"},
    {"OtherNameOfASwitch", "[general]\nSUMMER_TIME=true\n",
     "f, line 2: SUMMER_TIME=true: SAVE sends this as 0; write SUMMER_TIME=0"},
    {"DebugLevelOutOfList", "[general]\nDEBUG=7\n",
     "f, line 2: DEBUG=7: SAVE sends this as 2; write DEBUG=2"},
    {"DeviceLanguageOutOfList", "[general]\nLANGUAGE=2\n",
     "f, line 2: LANGUAGE=2: SAVE sends this as 0; write LANGUAGE=0"},
    // A value SAVE's own rules refuse is named by those rules where the file is used.
    {"InvalidValueLeftToSaveRules", "[control]\nCONTROL_MIN_DEGREES=91\n", {}},
};

INSTANTIATE_TEST_SUITE_P(Table, StrictFile, ::testing::ValuesIn(STRICT_CASES),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

TEST(StrictFile, SpeaksJapanese) {
    const auto japanese = [](const QString& source) {
        return i18n::translate(source, i18n::JAPANESE);
    };
    // The third argument translates the message, so the line prefix and the suggestion both come
    // out in Japanese, while key names stay as written.
    try {
        parse_backup("[general]\nSTATIONNAME=QX2ABC\n", "f", japanese);
        // Reached only if nothing was thrown; without it, a reader that accepts the key would let
        // the test pass unnoticed.
        ADD_FAILURE() << "misspelt key accepted";
    } catch (const ValueError& e) {
        EXPECT_EQ(e.message(),
                  "f の 2 行目: STATIONNAME: 不明なキーです。STATION_NAME のことですか？");
    }
}

TEST(StrictFile, ABackupLeavesOutKeysOfNewerFirmwareSoThatItReadsBack) {
    // Each group holds one key the strict reader does not know: WEB_THEME, RADIO_SQUELCH and
    // CONTROL_SUN_ANGLE. Had the writer kept any of them, parsing its own output below would throw
    // an unknown key error.
    const SettingGroups sent = groups_of({{"HOSTNAME", "shack"},
                                          {"CURRENT_IP", "10.0.0.2"},
                                          {"WEB_THEME", "dark"},
                                          {"RADIO_MODEL", "1"},
                                          {"RADIO_SQUELCH", "3"},
                                          {"CONTROL_MIN_DEGREES", "12.5"},
                                          {"CONTROL_SUN_ANGLE", "5"}});
    const QByteArray text = format_backup({}, sent);
    EXPECT_FALSE(text.contains("WEB_THEME") || text.contains("RADIO_SQUELCH") ||
                 text.contains("CONTROL_SUN_ANGLE"));
    const SettingGroups read = parse_backup(text, "f", {});
    // One known key per group is read back, so dropping the unknown neighbours must not take the
    // rest of a group along.
    EXPECT_EQ(value_of(read.general, "CURRENT_IP"), std::optional<QString>("10.0.0.2"));
    EXPECT_EQ(value_of(read.radio, "RADIO_MODEL"), std::optional<QString>("1"));
    EXPECT_EQ(value_of(read.control, "CONTROL_MIN_DEGREES"), std::optional<QString>("12.5"));
}

// A form far from the start-up one in every group.
OverlayBase edited_form() {
    // Starts from the stand-alone form, so whatever is not set below is equal in both and cannot
    // explain a difference in a comparison.
    OverlayBase base = standalone_base();
    records::apply_received_general(base.form.general, records::KEY_HOSTNAME, "shack");
    records::apply_received_general(base.form.general, records::KEY_SSID, "home");
    records::apply_received_general(base.form.general, records::KEY_PASS, "wifi secret");
    records::apply_received_general(base.form.general, records::KEY_DHCP, "0");
    records::apply_received_general(base.form.general, records::KEY_LATITUDE, "-33.5");
    // The full set of values is taken from the form first and two of them are overridden, so the
    // remaining radio keys go back as the form had them. The control values below are handled the
    // same way.
    records::RadioValues radio = records::radio_values_from_profiles(base.form.radio, "4");
    radio.insert(records::RADIO_MODEL, "2");
    radio.insert(records::RADIO_IC820_BAUD, "4800");
    base.form.radio = records::apply_received_radio(base.form.radio, radio);
    // Control values are drawn from the general form as well, so the general edits must be
    // complete before this step.
    records::ControlValues control =
        records::control_values_from_form(base.form.control, base.form.general);
    control.insert(records::CONTROL_TRACK_START, "90");
    control.insert(records::CONTROL_MIN_DEGREES, "12.5");
    records::apply_received_control(control, base.form.control, base.form.general);
    return base;
}

// What SAVE would send for each group, unchecked: equal exactly when the forms hold the same
// settings.
QStringList sent_for(const FormState& form) {
    QStringList sent;
    const QMap<QString, QString> general = records::save_values(form.general);
    // A fixed key order makes the lists of two forms line up entry by entry. A key that
    // save_values does not hold would show as KEY= with nothing after it.
    for (const QString& key : records::SAVE_FIELD_ORDER) {
        sent.append(key + '=' + general.value(key));
    }
    // The format version is fixed here, not taken from a base, so two forms are always rendered
    // alike and differ only by their settings.
    sent.append(records::radio_command_from_values(
        records::radio_values_from_profiles(form.radio, records::RADIO_VERSION_4)));
    sent.append(records::control_command_from_values(
        records::control_values_from_form(form.control, form.general)));
    return sent;
}

TEST(FormBackup, ReadsBackIntoTheSameFormWithPasswordsKeptFromTheFormUnlessWritten) {
    const OverlayBase edited = edited_form();
    // Guards the test itself: if the edited form equalled the stand-alone one, an overlay that did
    // nothing could pass the comparisons below.
    ASSERT_NE(sent_for(edited.form), sent_for(standalone_base().form));
    BackupHeader header;
    header.program = "test 1";

    // Passwords left out of the file keep whatever the form it is laid over holds.
    OverlayBase other = standalone_base();
    records::apply_received_general(other.form.general, records::KEY_PASS, "kept");
    const SettingGroups plain = parse_backup(format_form_backup(edited, header), "f", {});
    EXPECT_FALSE(value_of(plain.general, records::KEY_PASS));
    // PASS is the only password edited_form sets, so exchanging it for the target's own value
    // gives the complete expected result.
    FormState expected = edited.form;
    records::apply_received_general(expected.general, records::KEY_PASS, "kept");
    EXPECT_EQ(sent_for(overlay(other, plain, {})), sent_for(expected));

    header.with_secrets = true;
    // The header set only the program and the password flag. The radio version and the presence
    // lines come from the base, as the next test shows by clearing them there.
    const QByteArray full = format_form_backup(edited, header);
    EXPECT_TRUE(
        full.contains("\n# radio format version: 4\n# radio settings: present\n"
                      "# control settings: present\n# passwords: included\n"));
    // The target still holds the password kept, so equality with the edited form proves that the
    // written one replaced it.
    EXPECT_EQ(sent_for(overlay(other, parse_backup(full, "f", {}), {})), sent_for(edited.form));
}

TEST(FormBackup, LeavesOutTheGroupsTheUnitLacks) {
    OverlayBase base = edited_form();
    // Clearing the version is what marks the radio group as lacking, while control has a flag of
    // its own. The form still holds values for both groups, and they must not leak into the
    // backup.
    base.radio_version.clear();
    base.control_present = false;
    const SettingGroups settings = form_settings(base);
    EXPECT_EQ(settings.general.size(), records::SAVE_FIELD_ORDER.size());
    EXPECT_TRUE(settings.radio.isEmpty());
    EXPECT_TRUE(settings.control.isEmpty());
    const QByteArray text = format_form_backup(base, {});
    EXPECT_TRUE(
        text.contains("# radio format version: none\n# radio settings: absent\n"
                      "# control settings: absent\n"));
}

TEST(Overlay, KeysTheFileLacksKeepTheFormsValuesAndABadValueNamesItsKey) {
    const OverlayBase edited = edited_form();
    // Empty groups change nothing, which is the base case for a file that names only some keys.
    EXPECT_EQ(sent_for(overlay(edited, {}, {})), sent_for(edited.form));

    const FormState renamed = overlay(edited, groups_of({{"HOSTNAME", "tower"}}), {});
    FormState expected = edited.form;
    records::apply_received_general(expected.general, records::KEY_HOSTNAME, "tower");
    EXPECT_EQ(sent_for(renamed), sent_for(expected));

    struct Bad {
        records::SettingLine line;
        QString message;
    };
    // The groups are built directly and do not pass through parse_backup, so these refusals come
    // from the overlay. The latitude text already names its key; the other three get the key and a
    // colon in front of a general message.
    const Bad bad[] = {
        {{"LATITUDE", "91"}, "LATITUDE must be between -90.0 and 90.0."},
        {{"PASS", "a|b"}, "PASS: Settings cannot contain | or line breaks."},
        {{"RADIO_MODEL", "9"}, "RADIO_MODEL: Invalid radio settings."},
        {{"CONTROL_TRACK_START", "1440"}, "CONTROL_TRACK_START: Invalid control settings."},
    };
    const auto english = [](const QString& source) {
        return i18n::translate(source, i18n::ENGLISH);
    };
    for (const Bad& b : bad) {
        try {
            // One bad line is laid over an otherwise valid form each time, so the refusal can only
            // stem from that line.
            overlay(edited, groups_of({b.line}), english);
            ADD_FAILURE() << b.line.key.toStdString() << " accepted";
        } catch (const ValueError& e) {
            // Only the part that names the key and the reason is fixed; text around it may vary.
            EXPECT_TRUE(e.message().contains(b.message)) << e.message().toStdString();
        }
    }
}

}  // namespace
}  // namespace kavrel::backup
