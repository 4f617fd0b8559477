// Tests of the Radio page's rules: list contents and states, notices, model and interface choices.
#include <gtest/gtest.h>

#include "core/records/radio_view.h"
#include "tests/core/records/radio_test_helpers.h"

namespace kavrel::records {
namespace {

// Checks how stored radio profiles become the lists, enabled states and notices of the Radio page,
// and how choices on the page flow back into the profiles. radio_view goes one way, from profiles
// to a view. select_radio and select_radio_connection go the other way: they take the profiles
// together with the shown choices and give new profiles. Several tests make the full round trip,
// building a view again from the result to see what the user would get.
const QString& USB = RADIO_CONNECTIONS[ICOM_CONNECTION_USB];
const QString& COM = RADIO_CONNECTIONS[ICOM_CONNECTION_COM];

RadioProfiles profiles_with(RadioModel model, int connection) {
    RadioProfiles radio = default_radio_profiles();
    radio.active_radio_model = model;
    radio.icom_connection = connection;
    return radio;
}

// What the page shows for the view, as its widgets would hold it.
RadioChoices shown_by(const RadioView& view) {
    // The order must follow the fields of RadioChoices: model, interface, baud, address. All four
    // are texts, so a swap would still compile.
    return {view.model.current, view.connection.current, view.baud.current,
            view.civ_address.current};
}

TEST(RadioView, AddressListsHoldEveryAddressOfTheRange) {
    // The sizes follow from the limits, both included: 0x02 to 0xDF is 223 - 2 + 1 = 222
    // addresses, and 0x00 to 0xEF is 240. The FT-847 gets the full list too, although its address
    // is shown blank and disabled.
    const struct {
        RadioModel model;
        qsizetype size;
        QString first;
        QString last;
    } cases[] = {
        {RadioModel::Ic9700, 222, "0x02", "0xDF"},
        {RadioModel::Ic820h, 240, "0x00", "0xEF"},
        {RadioModel::Ft847, 240, "0x00", "0xEF"},
    };
    for (const auto& c : cases) {
        const QStringList choices =
            radio_view(profiles_with(c.model, 0), false).civ_address.choices;
        // Stops the test on a wrong size, because first() and last() must not be called on an
        // empty list.
        ASSERT_EQ(choices.size(), c.size) << radio_model_id(c.model).toStdString();
        EXPECT_EQ(choices.first(), c.first);
        EXPECT_EQ(choices.last(), c.last);
        EXPECT_TRUE(choices.contains("0x0A")) << "upper-case digits";
    }
}

TEST(RadioView, ListsAndNoticesFollowModelInterfaceAndBusyState) {
    const QStringList none;
    // The FT-847 and TS-2000 show COM and a blank address even when the stored interface is 0,
    // which is USB. Both lists are disabled for them, while model and baud stay usable. Being busy
    // disables all four lists but leaves their contents and the notices as they are. The
    // unsupported-interface notice appears for the IC-820H on COM and the IC-9700 on USB, after
    // the IC-9700's own notice.
    const struct {
        RadioModel model;
        int connection;
        bool busy;
        QString shown_connection;
        QString shown_address;
        bool icom_lists_enabled;
        bool other_lists_enabled;
        QStringList notices;
    } cases[] = {
        {RadioModel::Ic820h, 0, false, USB, "0x42", true, true, none},
        {RadioModel::Ic820h, 1, false, COM, "0x42", true, true, {UNSUPPORTED_INTERFACE_NOTICE}},
        {RadioModel::Ic9700, 1, false, COM, "0xA2", true, true, {IC9700_NOTICE}},
        {RadioModel::Ic9700,
         0,
         false,
         USB,
         "0xA2",
         true,
         true,
         {IC9700_NOTICE, UNSUPPORTED_INTERFACE_NOTICE}},
        {RadioModel::Ft847, 0, false, COM, "", false, true, none},
        {RadioModel::Ts2000, 0, false, COM, "", false, true, {TS2000_NOTICE}},
        {RadioModel::Ic820h, 0, true, USB, "0x42", false, false, none},
        {RadioModel::Ts2000, 1, true, COM, "", false, false, {TS2000_NOTICE}},
    };
    for (const auto& c : cases) {
        const RadioProfiles radio = profiles_with(c.model, c.connection);
        const RadioView view = radio_view(radio, c.busy);
        SCOPED_TRACE(radio_model_id(c.model).toStdString() + " interface " +
                     std::to_string(c.connection) + (c.busy ? " busy" : ""));
        EXPECT_EQ(view.model.choices, RADIO_DISPLAY_ORDER);
        EXPECT_EQ(view.model.current, radio_model_id(c.model));
        EXPECT_EQ(view.baud.choices, radio_baud_rates(c.model));
        EXPECT_EQ(view.baud.current, radio_default_profile(c.model).baud);
        EXPECT_EQ(view.connection.choices, RADIO_CONNECTIONS);
        EXPECT_EQ(view.connection.current, c.shown_connection);
        EXPECT_EQ(view.civ_address.current, c.shown_address);
        EXPECT_EQ(view.connection.enabled, c.icom_lists_enabled);
        EXPECT_EQ(view.civ_address.enabled, c.icom_lists_enabled);
        EXPECT_EQ(view.model.enabled, c.other_lists_enabled);
        EXPECT_EQ(view.baud.enabled, c.other_lists_enabled);
        EXPECT_EQ(view.notices, c.notices);
    }
}

TEST(RadioView, NoticeTextIsTranslatedOnePerLine) {
    // Marks what went through the translator. Notices are translated one by one and then joined,
    // so the line break stays outside the marks, and an empty list gives an empty text instead of
    // "<>".
    const auto marked = [](const QString& text) { return QStringLiteral("<%1>").arg(text); };
    EXPECT_EQ(radio_notice_text({IC9700_NOTICE, UNSUPPORTED_INTERFACE_NOTICE}, marked),
              "<" + IC9700_NOTICE + ">\n<" + UNSUPPORTED_INTERFACE_NOTICE + ">");
    EXPECT_EQ(radio_notice_text({}, marked), "");
}

TEST(SelectRadio, SwitchingToIc9700KeepsTheInterfaceAndShowsBothNotices) {
    const RadioProfiles ic820_usb = profiles_with(RadioModel::Ic820h, ICOM_CONNECTION_USB);
    // Passes the choices just as the view shows them, so the model is the one thing that changes.
    const auto selected =
        select_radio(ic820_usb, shown_by(radio_view(ic820_usb, false)), "IC-9700", false);
    // The result is empty when the choice is refused, so it has to be checked before it is
    // dereferenced.
    ASSERT_TRUE(selected);
    const RadioView view = radio_view(*selected, false);
    EXPECT_EQ(view.connection.current, USB);
    EXPECT_EQ(view.notices, (QStringList{IC9700_NOTICE, UNSUPPORTED_INTERFACE_NOTICE}));
}

TEST(SelectRadio, ShownChoicesReachTheModelBeingLeftAndComeBackWithIt) {
    const RadioProfiles start = profiles_with(RadioModel::Ic820h, ICOM_CONNECTION_USB);
    // Edits that are on the page but not yet in the profiles: `start` still holds USB and the
    // default baud and address. Leaving the IC-820H has to store them, or they would be lost on
    // the way back.
    const RadioChoices edited{"IC-820H", COM, "1200", "0x10"};

    const auto on_ft847 = select_radio(start, edited, "FT-847", false);
    ASSERT_TRUE(on_ft847);
    const RadioView ft847_view = radio_view(*on_ft847, false);
    EXPECT_EQ(ft847_view.connection.current, COM);
    EXPECT_FALSE(ft847_view.connection.enabled);
    EXPECT_EQ(ft847_view.civ_address.current, "");
    EXPECT_FALSE(ft847_view.civ_address.enabled);

    // FT-847's shown interface is not an Icom choice, so it must not overwrite the stored one.
    const RadioChoices ft847_shown{"FT-847", COM, "4800", ""};
    const auto back = select_radio(*on_ft847, ft847_shown, "IC-820H", false);
    ASSERT_TRUE(back);
    // The 4800 shown while the FT-847 was selected is stored in its own profile, apart from the
    // IC-820H's 1200.
    EXPECT_EQ(back->profile(RadioModel::Ft847), (RadioProfile{"4800", ""}));
    EXPECT_EQ(back->icom_connection, ICOM_CONNECTION_COM);
    const RadioView ic820_view = radio_view(*back, false);
    EXPECT_EQ(ic820_view.baud.current, "1200");
    EXPECT_EQ(ic820_view.civ_address.current, "0x10");
    EXPECT_EQ(ic820_view.connection.current, COM);
}

TEST(SelectRadio, RefusesSa818sAnyUnknownTextAndAnyChangeWhileBusy) {
    const RadioProfiles start = profiles_with(RadioModel::Ic9700, ICOM_CONNECTION_COM);
    const RadioChoices shown = shown_by(radio_view(start, false));
    EXPECT_FALSE(select_radio(start, shown, SA818S_LABEL, false));
    // Model names are compared with their case, so the lower-case spelling counts as unknown.
    EXPECT_FALSE(select_radio(start, shown, "ic-820h", false));
    EXPECT_FALSE(select_radio(start, shown, "IC-820H", true));
    // The same request as the one above without the busy flag, which proves that being busy was
    // the reason for the refusal.
    EXPECT_TRUE(select_radio(start, shown, "IC-820H", false));
}

TEST(SelectRadioConnection, StoresTheInterfaceWithTheOtherShownChoices) {
    const RadioProfiles start = profiles_with(RadioModel::Ic9700, ICOM_CONNECTION_COM);
    // The new baud and address come along with the interface, so edits made on the page before the
    // switch are kept.
    const RadioProfiles changed = select_radio_connection(start, {"IC-9700", USB, "19200", "0x7F"});
    EXPECT_EQ(changed.icom_connection, ICOM_CONNECTION_USB);
    EXPECT_EQ(changed.profile(RadioModel::Ic9700), (RadioProfile{"19200", "0x7F"}));
    EXPECT_EQ(radio_view(changed, false).notices,
              (QStringList{IC9700_NOTICE, UNSUPPORTED_INTERFACE_NOTICE}));
    // A text that is none of the interface choices leaves the interface as it was.
    EXPECT_EQ(select_radio_connection(start, {"IC-9700", "", "9600", "0xA2"}).icom_connection,
              ICOM_CONNECTION_COM);
}

}  // namespace
}  // namespace kavrel::records
