// Station, Network and Mail Settings: defaults, captions in both languages, the DHCP rule, the
// "Show" boxes and the general form's round trip through the real widgets.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest/QTest>

#include "configurator/i18n_widgets/window_texts.h"
#include "core/i18n/translator.h"
#include "core/records/general_defaults.h"
#include "tests/configurator/window/pages_fixture.h"

namespace kavrel::testing {
namespace {

namespace records = kavrel::records;

// Checks the general form from both sides: values set through form->set_general() must appear in
// the widgets, and what the widgets hold must come back from form->general(). Each test calls
// start_pages() first, and the language tests write the settings file before that. Around this
// exchange the tests cover the captions, the masking of passwords, the marking of shortened values
// and the return to defaults. The enabled state of the address entries is a step of its own: a
// click on the DHCP box changes it at once, while set_general() leaves it alone until
// update_dhcp_state() is called.
TEST_F(PagesTest, GeneralFieldsStartWithTheirDefaults) {
    start_pages();
    const QList<std::pair<QString, QString>> defaults = {
        {records::KEY_HOSTNAME, records::DEFAULT_HOSTNAME},
        {records::KEY_LOCAL_IP, QStringLiteral("192.168.1.249")},
        {records::KEY_GATEWAY, QStringLiteral("192.168.1.1")},
        {records::KEY_SSID, QString()},
        {records::KEY_PASS, QString()},
        {records::KEY_STATION_NAME, QStringLiteral("QX0AAA/QZ9")},
        {records::KEY_LATITUDE, records::DEFAULT_LATITUDE},
        {records::KEY_LONGITUDE, records::DEFAULT_LONGITUDE},
        {records::KEY_ALTITUDE, QStringLiteral("20.0")},
        {records::KEY_TIMEZONE, QStringLiteral("8")},
        {records::KEY_LOCATOR, records::DEFAULT_LOCATOR},
        {records::KEY_ALERT_MINUTES, QStringLiteral("5")},
        {records::KEY_MAIL_ADDRESS, QString()},
        {records::KEY_SMTP_SERVER, QString()},
        {records::KEY_SMTP_PORT, QStringLiteral("465")},
        {records::KEY_SMTP_USER, QString()},
        {records::KEY_SMTP_PASSWORD, QString()},
        {records::KEY_SMTP_SENDER, QString()},
    };
    // The sizes are compared first, so an entry added to the form but not to this list fails here
    // instead of going untested.
    ASSERT_EQ(form->general_widgets().entries.size(), defaults.size());
    for (const auto& [key, text] : defaults) {
        EXPECT_EQ(entry(key)->text(), text) << key.toStdString();
    }
    EXPECT_TRUE(child<QCheckBox>("DHCP")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("DST")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("ALERT_ENABLE")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("MAIL_ENABLE")->isChecked());
    EXPECT_EQ(list("LANGUAGE")->currentText(), QStringLiteral("English"));
    EXPECT_EQ(list("DEBUG")->currentText(), QStringLiteral("2 INFO"));
    EXPECT_EQ(list("DEBUG")->count(), 4);
    EXPECT_TRUE(child<QLabel>("current_ip")->text().isEmpty());
    // DHCP is on, so the two address entries start disabled.
    EXPECT_FALSE(entry(records::KEY_LOCAL_IP)->isEnabled());
    EXPECT_FALSE(entry(records::KEY_GATEWAY)->isEnabled());
    EXPECT_TRUE(entry(records::KEY_SSID)->isEnabled());
}

TEST_F(PagesTest, EntriesHaveTheirWidthsInCharacters) {
    start_pages();
    // Wider fields are wider on screen: a 30-character entry beats a 7-character one.
    EXPECT_GT(entry(records::KEY_SMTP_SERVER)->width(), entry(records::KEY_TIMEZONE)->width());
    EXPECT_GT(entry(records::KEY_SSID)->width(), entry(records::KEY_LOCAL_IP)->width());
    EXPECT_EQ(entry(records::KEY_LOCAL_IP)->width(), entry(records::KEY_GATEWAY)->width());
}

// One start-up language: `stored` is the word written to the settings file, `language` the value
// the translation functions take, and `name` the suffix of the test's name.
struct LanguageCase {
    const char* name;
    QByteArray stored;
    QString language;
};

class PagesLanguageTest : public PagesTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(PagesLanguageTest, CaptionsTranslateAndLiveValuesDoNot) {
    // The file has to exist before start_pages(), because the window picks its display language at
    // start-up.
    write_settings("[SETTING]\nui_language = " + GetParam().stored + "\n");
    start_pages();
    const QString& language = GetParam().language;
    // Pairs each field with the English source of its caption; the expected text is then worked
    // out by translating that source, so one list serves both languages.
    const QList<std::pair<QWidget*, QString>> captioned = {
        {entry(records::KEY_STATION_NAME), QStringLiteral("Station Name")},
        {child<QCheckBox>("DHCP"), QStringLiteral("DHCP")},
        {list("LANGUAGE"), QStringLiteral("Kavrel Language")},
        {child<QLabel>("current_ip"), QStringLiteral("Current IP")},
        {entry(records::KEY_SMTP_PASSWORD), QStringLiteral("SMTP Password")},
        {child<QLineEdit>("min_elevation"), QStringLiteral("Minimum elevation")},
        {entry(records::KEY_ALERT_MINUTES), QStringLiteral("Minutes before AOS")},
        {list("radio_model_combo"), QStringLiteral("Radio Model")},
    };
    for (const auto& [field, source] : captioned) {
        QLabel* caption = caption_of(field);
        ASSERT_NE(caption, nullptr) << source.toStdString();
        EXPECT_EQ(caption->text(), i18n::translate(source, language));
    }
    // The Show box is looked up with window_translate(), while the captions and the Enable box go
    // through translate().
    EXPECT_EQ(child<QCheckBox>("PASS_show")->text(),
              i18n::window_translate(QStringLiteral("Show"), language));
    EXPECT_EQ(child<QCheckBox>("min_elevation_enable")->text(),
              i18n::translate(QStringLiteral("Enable"), language));

    // Live values that happen to read like captions are never translated.
    auto general = form->general();
    general.current_ip = QStringLiteral("Show");
    form->set_general(general);
    auto control = form->control();
    control.min_elevation = QStringLiteral("Enable");
    form->set_control(control);
    // Switches to the other language and back, so the texts are redone in both directions. A live
    // value mistaken for a caption would be replaced on the way and fail the checks below.
    window->change_ui_language(language == i18n::JAPANESE ? i18n::ENGLISH : i18n::JAPANESE);
    window->change_ui_language(language);
    EXPECT_EQ(child<QLabel>("current_ip")->text(), QStringLiteral("Show"));
    EXPECT_EQ(child<QLineEdit>("min_elevation")->text(), QStringLiteral("Enable"));
    // The entries of the language list are values as well and keep their English wording in a
    // Japanese window.
    EXPECT_EQ(list("LANGUAGE")->itemText(1), QStringLiteral("Japanese"));
    EXPECT_EQ(list("DEBUG")->currentText(), QStringLiteral("2 INFO"));
    EXPECT_EQ(list("radio_connection_combo")->currentText(), QStringLiteral("USB (FT232B)"));
    EXPECT_EQ(caption_of(list("DEBUG"))->text(),
              i18n::translate(QStringLiteral("DEBUG"), language));
}

INSTANTIATE_TEST_SUITE_P(Languages, PagesLanguageTest,
                         ::testing::Values(LanguageCase{"japanese", "Japanese", i18n::JAPANESE},
                                           LanguageCase{"english", "English", i18n::ENGLISH}),
                         [](const auto& test) { return std::string(test.param.name); });

// Compares with literal Japanese texts. The parameterised test above takes its expected captions
// from the translator itself, so a source text that came back untranslated would pass there but
// not here. No language is written to the settings, so this is also what the window shows without
// one.
TEST_F(PagesTest, JapaneseCaptionsDifferFromTheirSources) {
    start_pages();
    EXPECT_EQ(caption_of(entry(records::KEY_STATION_NAME))->text(),
              QStringLiteral("ステーション名"));
    EXPECT_EQ(child<QCheckBox>("SMTP_PASSWORD_show")->text(), QStringLiteral("表示"));
}

TEST_F(PagesTest, DhcpBoxSwitchesTheAddressEntriesAndKeepsTheirText) {
    start_pages();
    auto* dhcp = child<QCheckBox>("DHCP");
    auto* local_ip = entry(records::KEY_LOCAL_IP);
    auto* gateway = entry(records::KEY_GATEWAY);

    // The box starts checked, so this click turns DHCP off and the next one turns it on again.
    dhcp->click();
    EXPECT_TRUE(local_ip->isEnabled());
    EXPECT_TRUE(gateway->isEnabled());
    local_ip->setText(QStringLiteral("10.0.0.7"));

    dhcp->click();
    EXPECT_FALSE(local_ip->isEnabled());
    EXPECT_FALSE(gateway->isEnabled());
    EXPECT_EQ(local_ip->text(), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(gateway->text(), QStringLiteral("192.168.1.1"));
    // A disabled entry keeps and reports its text.
    EXPECT_EQ(form->general().entries.value(records::KEY_LOCAL_IP), QStringLiteral("10.0.0.7"));
}

// Separates storing values from applying the DHCP rule. set_general() fills an entry even while it
// is disabled and unticks the box, but leaves the entries' enabled state as it was; only
// update_dhcp_state() brings that into line with the box.
TEST_F(PagesTest, ValuesGoIntoDisabledEntriesAndDhcpFollowsOnlyWhenAsked) {
    start_pages();
    auto general = form->general();
    records::set_entry_value(general, records::KEY_GATEWAY, QStringLiteral("10.1.1.1"));
    general.dhcp = false;
    form->set_general(general);
    EXPECT_EQ(entry(records::KEY_GATEWAY)->text(), QStringLiteral("10.1.1.1"));
    EXPECT_FALSE(entry(records::KEY_GATEWAY)->isEnabled()) << "the rule waits for its call";

    form->update_dhcp_state();
    EXPECT_TRUE(entry(records::KEY_GATEWAY)->isEnabled());
    EXPECT_TRUE(entry(records::KEY_LOCAL_IP)->isEnabled());
}

TEST_F(PagesTest, ShowBoxesUnmaskOnlyTheirOwnEntry) {
    start_pages();
    auto* pass = entry(records::KEY_PASS);
    auto* smtp_password = entry(records::KEY_SMTP_PASSWORD);
    for (auto* masked : {pass, smtp_password}) {
        EXPECT_EQ(masked->echoMode(), QLineEdit::Password);
        // The mask character comes from the entry's own style sheet, so a change that replaces the
        // whole sheet would lose it.
        EXPECT_TRUE(
            masked->styleSheet().contains(QStringLiteral("lineedit-password-character: 42")));
    }
    EXPECT_EQ(entry(records::KEY_SSID)->echoMode(), QLineEdit::Normal);

    child<QCheckBox>("PASS_show")->click();
    EXPECT_EQ(pass->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(smtp_password->echoMode(), QLineEdit::Password);

    // Shows the second password before hiding the first, so the two entries swap states. A box
    // wired to both entries, or to the wrong one, fails in one of the last two checks.
    child<QCheckBox>("SMTP_PASSWORD_show")->click();
    child<QCheckBox>("PASS_show")->click();
    EXPECT_EQ(pass->echoMode(), QLineEdit::Password);
    EXPECT_EQ(smtp_password->echoMode(), QLineEdit::Normal);
}

TEST_F(PagesTest, GeneralFormRoundTripsThroughTheWidgets) {
    start_pages();
    records::GeneralForm sent = records::default_general_form();
    for (const auto& field : records::GENERAL_TEXT_FIELDS) {
        // Each text contains its own key, for example " SSID value ", so two entries swapped on
        // the way in or out would be noticed.
        sent.entries.insert(field.key, QStringLiteral(" %1 value ").arg(field.key));
    }
    // The switches, the language and the debug level are all set to something other than their
    // start values, so a value that was never passed on cannot look right by chance.
    sent.dhcp = false;
    sent.dst = true;
    sent.language = records::LANGUAGE_JAPANESE;
    sent.alert_enable = true;
    sent.mail_enable = true;
    sent.debug = QStringLiteral("3 VERBOSE");
    sent.current_ip = QStringLiteral("10.0.0.9");
    form->set_general(sent);

    const records::GeneralForm shown = form->general();
    EXPECT_EQ(shown.entries, sent.entries) << "texts come back as typed, blanks included";
    EXPECT_EQ(shown.dhcp, sent.dhcp);
    EXPECT_EQ(shown.dst, sent.dst);
    EXPECT_EQ(shown.language, sent.language);
    EXPECT_EQ(shown.alert_enable, sent.alert_enable);
    EXPECT_EQ(shown.mail_enable, sent.mail_enable);
    EXPECT_EQ(shown.debug, sent.debug);
    EXPECT_EQ(shown.current_ip, sent.current_ip);
    EXPECT_EQ(child<QLabel>("current_ip")->text(), QStringLiteral("10.0.0.9"));
}

// A device value cut to fit its entry stays marked through the widgets until the user types in
// the entry or a new value replaces it; the entry holds exactly what the form holds.
TEST_F(PagesTest, CutValueStaysMarkedUntilTypedInOrReplaced) {
    start_pages();
    records::GeneralForm sent = form->general();
    // 40000 characters are more than MAX_ENTRY_LENGTH, so set_entry_value() shortens the text and
    // records the key in cut_keys.
    records::set_entry_value(sent, records::KEY_PASS, QString(40000, u'p'));
    records::set_entry_value(sent, records::KEY_SSID, QString(40000, u's'));
    form->set_general(sent);
    EXPECT_EQ(form->general().cut_keys, QStringList({"PASS", "SSID"}));
    EXPECT_EQ(child<QLineEdit>("PASS")->text().size(), records::MAX_ENTRY_LENGTH);

    // One key press in PASS clears the mark of that entry alone; SSID keeps its mark because
    // nobody typed there.
    QTest::keyClick(child<QLineEdit>("PASS"), Qt::Key_Backspace);
    EXPECT_EQ(form->general().cut_keys, QStringList({"SSID"})) << "typed in";
    // Starts from the form as the widgets report it, so PASS goes back in with its shortened,
    // edited text and does not get marked again, while SSID receives a value that fits.
    records::GeneralForm again = form->general();
    records::set_entry_value(again, records::KEY_SSID, QStringLiteral("shack-net"));
    form->set_general(again);
    EXPECT_TRUE(form->general().cut_keys.isEmpty()) << "replaced";
}

// Changes one value on the general side and one on the control side before asking for the
// defaults. The network name and the current address must be emptied, while the minimum elevation
// of 12.5 has to survive, since set_default_values() covers the general form only.
TEST_F(PagesTest, DefaultsPutBackTheGeneralFieldsOnly) {
    start_pages();
    auto general = form->general();
    records::set_entry_value(general, records::KEY_SSID, QStringLiteral("shack-net"));
    general.current_ip = QStringLiteral("10.0.0.9");
    general.dhcp = false;
    form->set_general(general);
    auto control = form->control();
    control.min_elevation = QStringLiteral("12.5");
    form->set_control(control);

    window->set_default_values();
    EXPECT_TRUE(entry(records::KEY_SSID)->text().isEmpty());
    EXPECT_TRUE(child<QLabel>("current_ip")->text().isEmpty());
    EXPECT_FALSE(entry(records::KEY_LOCAL_IP)->isEnabled());
    EXPECT_EQ(child<QLineEdit>("min_elevation")->text(), QStringLiteral("12.5"));
}

}  // namespace
}  // namespace kavrel::testing
