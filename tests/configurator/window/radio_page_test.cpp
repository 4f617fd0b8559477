// The Radio page: what it shows per model, choices written to settings.ini at once, the busy
// state, a failed write, and the profiles across a restart.
#include <QLabel>
#include <QPushButton>

#include "core/i18n/translator.h"
#include "core/records/radio_view.h"
#include "tests/configurator/window/pages_fixture.h"

namespace kavrel::testing {
namespace {

namespace records = kavrel::records;
using operations::Exchange;

// Checks that the lists on screen, the profiles the form returns and settings.ini agree with each
// other. Profiles reach the page in three ways: read from settings.ini at start-up, handed over by
// set_radio, which writes nothing, or picked in a list, which writes the file at once unless the
// choice is refused. A test that needs stored settings therefore writes them before start_pages.
// Expected notices are built here from their source texts, translated one by one and joined with
// line breaks in the order given, so the order of the sources matters.
QString notice_lines(const QStringList& sources, const QString& language) {
    QStringList lines;
    for (const QString& source : sources) {
        lines.append(i18n::translate(source, language));
    }
    return lines.join(u'\n');
}

// The stored interface and the shown one are separate fields because they can differ: FT-847 with
// 0 (USB) stored still shows COM. The icom flag also decides whether the interface and address
// lists may be used. Notices are untranslated sources, in the order the page must show them.
struct RenderCase {
    const char* name;
    records::RadioModel model;
    int connection;
    QString shown_connection;
    int address_items;
    QString shown_address;
    bool icom;
    QStringList notices;
};

class RadioRenderTest : public PagesTest, public ::testing::WithParamInterface<RenderCase> {};

TEST_P(RadioRenderTest, ShowsTheActiveProfile) {
    // The expected notices are translated into English, while a start without a stored language
    // comes up in Japanese.
    write_settings("[SETTING]\nui_language = English\n");
    start_pages();
    const RenderCase& expected = GetParam();
    records::RadioProfiles radio = records::default_radio_profiles();
    radio.active_radio_model = expected.model;
    radio.icom_connection = expected.connection;
    form->set_radio(radio);

    EXPECT_EQ(list("radio_model_combo")->currentText(), records::radio_model_id(expected.model));
    // Five entries, although only four models can become active: SA818S is listed but refused when
    // chosen.
    EXPECT_EQ(list("radio_model_combo")->count(), 5);
    EXPECT_EQ(list("radio_connection_combo")->currentText(), expected.shown_connection);
    EXPECT_EQ(list("radio_connection_combo")->isEnabled(), expected.icom);
    EXPECT_EQ(list("radio_address_combo")->count(), expected.address_items);
    EXPECT_EQ(list("radio_address_combo")->currentText(), expected.shown_address);
    EXPECT_EQ(list("radio_address_combo")->isEnabled(), expected.icom);
    // The baud rate stays adjustable for every model, also where the interface and address lists
    // are locked.
    EXPECT_TRUE(list("radio_baud_combo")->isEnabled());
    EXPECT_EQ(list("radio_baud_combo")->count(), records::radio_baud_rates(expected.model).size());
    EXPECT_EQ(child<QLabel>("radio_notice")->text(), notice_lines(expected.notices, i18n::ENGLISH));
    // Matters most for FT-847: the stored interface 0 must come back as 0 although the list shows
    // COM. Reading it back from the list would turn it into 1 and lose the USB choice the Icom
    // models share.
    EXPECT_EQ(form->radio(), radio) << "showing a profile changes none";
}

const QString USB = QStringLiteral("USB (FT232B)");
const QString COM = QStringLiteral("COM (RS-232C / CT-17)");

// The same interface brings opposite results for the two Icom models: IC-820H gets the
// unsupported-interface notice on COM, IC-9700 on USB, where it follows the model's own notice.
// The other two models never show that notice here, whichever interface is stored.
INSTANTIATE_TEST_SUITE_P(
    Models, RadioRenderTest,
    ::testing::Values(
        RenderCase{"ic820h_usb", records::RadioModel::Ic820h, 0, USB, 240, "0x42", true, {}},
        RenderCase{"ic820h_com",
                   records::RadioModel::Ic820h,
                   1,
                   COM,
                   240,
                   "0x42",
                   true,
                   {records::UNSUPPORTED_INTERFACE_NOTICE}},
        RenderCase{"ic9700_com",
                   records::RadioModel::Ic9700,
                   1,
                   COM,
                   222,
                   "0xA2",
                   true,
                   {records::IC9700_NOTICE}},
        RenderCase{"ic9700_usb",
                   records::RadioModel::Ic9700,
                   0,
                   USB,
                   222,
                   "0xA2",
                   true,
                   {records::IC9700_NOTICE, records::UNSUPPORTED_INTERFACE_NOTICE}},
        RenderCase{
            "ft847_keeps_usb_hidden", records::RadioModel::Ft847, 0, COM, 240, "", false, {}},
        RenderCase{"ts2000",
                   records::RadioModel::Ts2000,
                   1,
                   COM,
                   240,
                   "",
                   false,
                   {records::TS2000_NOTICE}}),
    [](const auto& test) { return std::string(test.param.name); });

// The ends explain the item counts in the render cases: 0x02 to 0xDF is 2 to 223, so 222 items
// with the last at index 221; 0x00 to 0xEF is 0 to 239, so 240 items with the last at index 239.
TEST_F(PagesTest, AddressListsSpanTheModelsRanges) {
    start_pages();
    choose(list("radio_model_combo"), QStringLiteral("IC-9700"));
    EXPECT_EQ(list("radio_address_combo")->itemText(0), QStringLiteral("0x02"));
    EXPECT_EQ(list("radio_address_combo")->itemText(221), QStringLiteral("0xDF"));
    choose(list("radio_model_combo"), QStringLiteral("IC-820H"));
    EXPECT_EQ(list("radio_address_combo")->itemText(0), QStringLiteral("0x00"));
    EXPECT_EQ(list("radio_address_combo")->itemText(239), QStringLiteral("0xEF"));
}

TEST_F(PagesTest, EveryChoiceIsWrittenToSettingsAtOnce) {
    start_pages();
    // Start-up must not have made the file, or the checks below could pass on values that no
    // choice wrote.
    EXPECT_FALSE(QFile::exists(store::INI_FILE));

    choose(list("radio_baud_combo"), QStringLiteral("4800"));
    EXPECT_EQ(written_settings().get("Radio_IC-820H", "baud"), QStringLiteral("4800"));

    choose(list("radio_address_combo"), QStringLiteral("0x10"));
    EXPECT_EQ(written_settings().get("Radio_IC-820H", "civ_address"), QStringLiteral("0x10"));

    choose(list("radio_connection_combo"), COM);
    // The interface is stored once in [Radio], not in a model's own section, because the Icom
    // models share it. The value is its number: 0 for USB, 1 for COM.
    EXPECT_EQ(written_settings().get("Radio", "icom_connection"), QStringLiteral("1"));

    choose(list("radio_model_combo"), QStringLiteral("IC-9700"));
    const auto written = written_settings();
    EXPECT_EQ(written.get("Radio", "model"), QStringLiteral("IC-9700"));
    EXPECT_EQ(written.get("Radio_IC-820H", "baud"), QStringLiteral("4800"))
        << "the profile being left keeps its choices";
    // The new model brings its own address; the 0x10 just chosen for IC-820H must not carry over.
    EXPECT_EQ(written.get("Radio_IC-9700", "civ_address"), QStringLiteral("0xA2"));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(PagesTest, SwitchingModelsKeepsEachProfileAndTheSharedInterface) {
    write_settings("[SETTING]\nui_language = English\n");
    start_pages();
    choose(list("radio_address_combo"), QStringLiteral("0x33"));

    // The interface was never touched, so USB holds for both Icom models; on IC-9700 that adds the
    // unsupported-interface notice to the model's own.
    choose(list("radio_model_combo"), QStringLiteral("IC-9700"));
    EXPECT_EQ(list("radio_connection_combo")->currentText(), USB);
    EXPECT_EQ(child<QLabel>("radio_notice")->text(),
              notice_lines({records::IC9700_NOTICE, records::UNSUPPORTED_INTERFACE_NOTICE},
                           i18n::ENGLISH));

    // FT-847 displays COM and no address, but this is display only. Going back to IC-820H below
    // must bring back USB and 0x33, which fails if the displayed values were ever stored.
    choose(list("radio_model_combo"), QStringLiteral("FT-847"));
    EXPECT_EQ(list("radio_connection_combo")->currentText(), COM);
    EXPECT_TRUE(list("radio_address_combo")->currentText().isEmpty());
    EXPECT_FALSE(list("radio_address_combo")->isEnabled());
    EXPECT_FALSE(list("radio_connection_combo")->isEnabled());

    choose(list("radio_model_combo"), QStringLiteral("IC-820H"));
    EXPECT_EQ(list("radio_connection_combo")->currentText(), USB);
    EXPECT_EQ(list("radio_address_combo")->currentText(), QStringLiteral("0x33"));
}

// A refused model leaves no trace: the list returns to the active model, the profiles stay at
// their defaults, no dialog opens and no file is written.
TEST_F(PagesTest, Sa818sIsRefusedWithoutAWord) {
    start_pages();
    choose(list("radio_model_combo"), QStringLiteral("SA818S"));
    EXPECT_EQ(list("radio_model_combo")->currentText(), QStringLiteral("IC-820H"));
    EXPECT_EQ(form->radio(), records::default_radio_profiles());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(QFile::exists(store::INI_FILE));
}

TEST_F(PagesTest, BusyStateLocksTheListsAndRefusesAModelChange) {
    start_pages();
    window->exchange_started(Exchange::Load);
    for (const char* name : {"radio_model_combo", "radio_connection_combo", "radio_baud_combo",
                             "radio_address_combo"}) {
        EXPECT_FALSE(list(name)->isEnabled()) << name;
    }
    // Drives the list although it is locked, so this checks the refusal itself and not just the
    // disabled widget. The list must also return to IC-820H, or it would name a model that is not
    // active.
    choose(list("radio_model_combo"), QStringLiteral("IC-9700"));
    EXPECT_EQ(list("radio_model_combo")->currentText(), QStringLiteral("IC-820H"));
    EXPECT_EQ(form->radio().active_radio_model, records::RadioModel::Ic820h);
    EXPECT_FALSE(QFile::exists(store::INI_FILE));

    // A language change during the exchange renders the page but keeps it locked.
    window->change_ui_language(i18n::ENGLISH);
    EXPECT_FALSE(list("radio_baud_combo")->isEnabled());

    window->exchange_finished();
    for (const char* name : {"radio_model_combo", "radio_connection_combo", "radio_baud_combo",
                             "radio_address_combo"}) {
        EXPECT_TRUE(list(name)->isEnabled()) << name;
    }
    // The end of an exchange must restore what the active model allows, not simply enable all four
    // lists. With TS-2000 the model and baud lists open again, while address and interface stay
    // locked.
    choose(list("radio_model_combo"), QStringLiteral("TS-2000"));
    window->exchange_started(Exchange::Save);
    window->exchange_finished();
    EXPECT_TRUE(list("radio_model_combo")->isEnabled());
    EXPECT_TRUE(list("radio_baud_combo")->isEnabled());
    EXPECT_FALSE(list("radio_address_combo")->isEnabled());
    EXPECT_FALSE(list("radio_connection_combo")->isEnabled());
}

TEST_F(PagesTest, FailedWriteShowsAnErrorAndKeepsTheChoice) {
    start_pages();
    // Done after start-up, so the single dialog counted below comes from the write that the baud
    // choice triggers.
    make_settings_unwritable();
    choose(list("radio_baud_combo"), QStringLiteral("1200"));

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("error"));
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("ERROR"));
    EXPECT_TRUE(dialogs.shown[0].message.contains(store::INI_FILE));
    // The choice is not rolled back when the write fails: form and list both keep 1200, so they
    // still agree with each other, though not with the file.
    EXPECT_EQ(form->radio().active_profile().baud, QStringLiteral("1200"));
    EXPECT_EQ(list("radio_baud_combo")->currentText(), QStringLiteral("1200"));
}

TEST_F(PagesTest, ProfilesSurviveARestart) {
    start_pages();
    choose(list("radio_model_combo"), QStringLiteral("IC-9700"));
    choose(list("radio_baud_combo"), QStringLiteral("19200"));
    choose(list("radio_address_combo"), QStringLiteral("0x10"));
    choose(list("radio_connection_combo"), USB);
    // A copy by value, so it still holds the first session's profiles once the second start has
    // loaded its own from the file.
    const records::RadioProfiles before = form->radio();

    start_pages();
    EXPECT_EQ(form->radio(), before);
    EXPECT_EQ(list("radio_model_combo")->currentText(), QStringLiteral("IC-9700"));
    EXPECT_EQ(list("radio_baud_combo")->currentText(), QStringLiteral("19200"));
    EXPECT_EQ(list("radio_address_combo")->currentText(), QStringLiteral("0x10"));
    EXPECT_EQ(list("radio_connection_combo")->currentText(), USB);
}

TEST_F(PagesTest, EveryWriteCarriesTheRadioSections) {
    start_pages();
    records::RadioProfiles radio = records::default_radio_profiles();
    radio.active_radio_model = records::RadioModel::Ts2000;
    radio.profile(records::RadioModel::Ts2000).baud = QStringLiteral("38400");
    form->set_radio(radio);
    EXPECT_FALSE(QFile::exists(store::INI_FILE)) << "new profiles are the caller's to save";

    // Serves only to trigger a write from outside the Radio page. That write must carry the
    // profiles set above, including the models that are not active.
    window->change_ui_language(i18n::ENGLISH);
    const auto written = written_settings();
    EXPECT_EQ(written.get("Radio", "model"), QStringLiteral("TS-2000"));
    EXPECT_EQ(written.get("Radio_TS-2000", "baud"), QStringLiteral("38400"));
    EXPECT_EQ(written.get("Radio_FT-847", "baud"), QStringLiteral("57600"));
    EXPECT_EQ(written.sections(),
              (QStringList{"SETTING", "window_setup", "Logging", "Radio", "Radio_IC-820H",
                           "Radio_FT-847", "Radio_IC-9700", "Radio_TS-2000"}))
        << "the first write without a file";
    // Models without an address still write the key, with no value. The fallback "absent" tells
    // such a key from a missing one, which would return the fallback instead.
    for (const char* unaddressed : {"Radio_FT-847", "Radio_TS-2000"}) {
        EXPECT_TRUE(written.has_key(unaddressed, "civ_address")) << unaddressed;
        EXPECT_EQ(written.get(unaddressed, "civ_address", "absent"), QString()) << unaddressed;
    }
}

TEST_F(PagesTest, NoticeFollowsTheDisplayLanguage) {
    start_pages();
    choose(list("radio_model_combo"), QStringLiteral("TS-2000"));
    auto* notice = child<QLabel>("radio_notice");
    const QString japanese = i18n::translate(records::TS2000_NOTICE, i18n::JAPANESE);
    // Without this guard, a missing translation would make the Japanese check below compare the
    // source text with itself and prove nothing.
    ASSERT_NE(japanese, records::TS2000_NOTICE);
    EXPECT_EQ(notice->text(), japanese);

    window->change_ui_language(i18n::ENGLISH);
    // In English the notice is its source text unchanged, so no translation is looked up for the
    // expected value.
    EXPECT_EQ(notice->text(), records::TS2000_NOTICE);
    EXPECT_EQ(form->translator()(QStringLiteral("ERROR")), QStringLiteral("ERROR"));
    window->change_ui_language(i18n::JAPANESE);
    EXPECT_EQ(notice->text(), japanese);
    EXPECT_EQ(form->translator()(QStringLiteral("ERROR")), QStringLiteral("エラー"));
}

TEST_F(PagesTest, StoredProfileIsShownAtStartUp) {
    // None of the three values is shown as stored. SA818S cannot be active, so IC-820H is shown;
    // 2400 gives way to 9600; and 42 without a prefix is read as hexadecimal, giving 0x42, where a
    // decimal reading would give 0x2A.
    write_settings(
        "[Radio]\nmodel = SA818S\n[Radio_IC-820H]\nbaud = 2400\n"
        "civ_address = 42\n");
    start_pages();
    EXPECT_EQ(list("radio_model_combo")->currentText(), QStringLiteral("IC-820H"));
    EXPECT_EQ(list("radio_baud_combo")->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(list("radio_address_combo")->currentText(), QStringLiteral("0x42"));
}

}  // namespace
}  // namespace kavrel::testing
