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

QString failure_of(const QByteArray& bytes) {
    try {
        parse_backup(bytes, "f", {});
    } catch (const ValueError& e) {
        return e.message();
    }
    return {};
}

TEST(Backup, ReadsBackWhatTheUnitSentWithoutPasswordsUnlessAskedFor) {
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
    EXPECT_FALSE(value_of(plain.general, "PASS"));
    EXPECT_FALSE(value_of(plain.general, "SMTP_PASSWORD"));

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

INSTANTIATE_TEST_SUITE_P(Table, Reading, ::testing::ValuesIn(READ_CASES),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

// A form far from the start-up one in every group.
OverlayBase edited_form() {
    OverlayBase base = standalone_base();
    records::apply_received_general(base.form.general, records::KEY_HOSTNAME, "shack");
    records::apply_received_general(base.form.general, records::KEY_SSID, "home");
    records::apply_received_general(base.form.general, records::KEY_PASS, "wifi secret");
    records::apply_received_general(base.form.general, records::KEY_DHCP, "0");
    records::apply_received_general(base.form.general, records::KEY_LATITUDE, "-33.5");
    records::RadioValues radio = records::radio_values_from_profiles(base.form.radio, "4");
    radio.insert(records::RADIO_MODEL, "2");
    radio.insert(records::RADIO_IC820_BAUD, "4800");
    base.form.radio = records::apply_received_radio(base.form.radio, radio);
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
    for (const QString& key : records::SAVE_FIELD_ORDER) {
        sent.append(key + '=' + general.value(key));
    }
    sent.append(records::radio_command_from_values(
        records::radio_values_from_profiles(form.radio, records::RADIO_VERSION_4)));
    sent.append(records::control_command_from_values(
        records::control_values_from_form(form.control, form.general)));
    return sent;
}

TEST(FormBackup, ReadsBackIntoTheSameFormWithPasswordsKeptFromTheFormUnlessWritten) {
    const OverlayBase edited = edited_form();
    ASSERT_NE(sent_for(edited.form), sent_for(standalone_base().form));
    BackupHeader header;
    header.program = "test 1";

    // Passwords left out of the file keep whatever the form it is laid over holds.
    OverlayBase other = standalone_base();
    records::apply_received_general(other.form.general, records::KEY_PASS, "kept");
    const SettingGroups plain = parse_backup(format_form_backup(edited, header), "f", {});
    EXPECT_FALSE(value_of(plain.general, records::KEY_PASS));
    FormState expected = edited.form;
    records::apply_received_general(expected.general, records::KEY_PASS, "kept");
    EXPECT_EQ(sent_for(overlay(other, plain, {})), sent_for(expected));

    header.with_secrets = true;
    const QByteArray full = format_form_backup(edited, header);
    EXPECT_TRUE(
        full.contains("\n# radio format version: 4\n# radio settings: present\n"
                      "# control settings: present\n# passwords: included\n"));
    EXPECT_EQ(sent_for(overlay(other, parse_backup(full, "f", {}), {})), sent_for(edited.form));
}

TEST(FormBackup, LeavesOutTheGroupsTheUnitLacks) {
    OverlayBase base = edited_form();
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
    EXPECT_EQ(sent_for(overlay(edited, {}, {})), sent_for(edited.form));

    const FormState renamed = overlay(edited, groups_of({{"HOSTNAME", "tower"}}), {});
    FormState expected = edited.form;
    records::apply_received_general(expected.general, records::KEY_HOSTNAME, "tower");
    EXPECT_EQ(sent_for(renamed), sent_for(expected));

    struct Bad {
        records::SettingLine line;
        QString message;
    };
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
            overlay(edited, groups_of({b.line}), english);
            ADD_FAILURE() << b.line.key.toStdString() << " accepted";
        } catch (const ValueError& e) {
            EXPECT_TRUE(e.message().contains(b.message)) << e.message().toStdString();
        }
    }
}

}  // namespace
}  // namespace kavrel::backup
