// Keyboard use of the pages: Tab visits every field in row order, and each captioned field is
// its caption's buddy.
#include <QApplication>
#include <QTabWidget>
#include <QtTest/QTest>

#include "tests/configurator/window/pages_fixture.h"

namespace kavrel::testing {
namespace {

namespace records = kavrel::records;

// Walks through the configurator's pages with the Tab key and compares the focused widget with a
// written list at each step. One case describes one page: its test name, its tab index and its
// fields in the expected order. The test first opens up fields that settings could disable, then
// shows the page, focuses the first field and presses Tab from there. Captions are checked on the
// way by looking up the label whose buddy is the focused field. A field added to a page or moved
// on it needs the same change in its list.
struct KeyboardCase {
    const char* name;
    int page;
    // Field object names in Tab order; a caption in brackets when the field is a caption's buddy.
    std::vector<std::pair<const char*, const char*>> fields;
};

// Joins the fixture that starts the five real pages with the case parameter, so each page runs as
// a test of its own with a fresh fixture.
class PagesKeyboardTest : public PagesTest, public ::testing::WithParamInterface<KeyboardCase> {};

TEST_P(PagesKeyboardTest, TabFollowsTheRowsAndCaptionsNameTheirFields) {
    // The expected captions are English, so the language must be in the file before the window
    // starts.
    write_settings("[SETTING]\nui_language = English\n");
    start_pages();
    // Every field reachable: addresses open, no minute locked.
    auto general = form->general();
    // Changes a local copy. The form learns of it through set_general(), and update_dhcp_state()
    // must follow so that the address fields match the new value. Tab skips disabled widgets, so
    // IP Address and GW would otherwise drop out of the walk.
    general.dhcp = false;
    form->set_general(general);
    form->update_dhcp_state();
    auto control = form->control();
    // Both clocks are edited in the same copy before set_control() hands it over once. A locked
    // minute box would be missing from the Tab order of the control page.
    records::set_clock_minutes(control, records::CLOCK_TRACK, true, 60);
    records::set_clock_minutes(control, records::CLOCK_MAIL, true, 60);
    form->set_control(control);

    // QTabWidget shows one page at a time, and a widget on a hidden page cannot take the focus.
    child<QTabWidget>("notebook")->setCurrentIndex(GetParam().page);
    // Keyboard focus belongs to the active window. Without this, setFocus() would be remembered by
    // the window but focusWidget() would not report the field.
    QApplication::setActiveWindow(window.get());
    const auto& fields = GetParam().fields;
    auto* first = child<QWidget>(fields.front().first);
    first->setFocus(Qt::TabFocusReason);
    // The walk makes sense only from a known start, so the test ends here if the first field did
    // not get the focus.
    ASSERT_EQ(QApplication::focusWidget(), first);
    for (std::size_t index = 0; index < fields.size(); ++index) {
        auto* expected = child<QWidget>(fields[index].first);
        // Checks first and presses Tab afterwards, so step 0 tests the starting field. On the
        // network page step 5 finds PASS, Tab is pressed, and step 6 must find PASS_show. Where
        // the last Tab lands is not checked.
        EXPECT_EQ(QApplication::focusWidget(), expected) << "step " << index;
        // nullptr marks a field without a caption of its own, such as a Show box or the later
        // boxes of a time range. Its place in the order is still checked.
        if (fields[index].second != nullptr) {
            QLabel* caption = caption_of(expected);
            ASSERT_NE(caption, nullptr) << fields[index].first;
            EXPECT_EQ(caption->text(), QString::fromUtf8(fields[index].second));
        }
        // The key goes to the widget that really has the focus, not to the expected one, so the
        // walk follows the window's own order even after a mismatch.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

// The number in each case is the page's position in the notebook, 0 to 4, and must follow any
// change in tab order. In a row with several fields the caption belongs to the first: "Tracking
// hours" names track_start_h, and the three boxes after it carry nullptr.
INSTANTIATE_TEST_SUITE_P(Pages, PagesKeyboardTest,
                         ::testing::Values(KeyboardCase{"station",
                                                        0,
                                                        {{"STATION_NAME", "Station Name"},
                                                         {"LATITUDE", "Latitude"},
                                                         {"LONGITUDE", "Longitude"},
                                                         {"ALTITUDE", "Altitude"},
                                                         {"TIMEZONE", "Timezone"},
                                                         {"DST", "Summer Time"},
                                                         {"LANGUAGE", "Kavrel Language"},
                                                         {"LOCATOR", "Locator"}}},
                                           KeyboardCase{"network",
                                                        1,
                                                        {{"HOSTNAME", "HOSTNAME"},
                                                         {"DHCP", "DHCP"},
                                                         {"LOCAL_IP", "IP Address"},
                                                         {"GATEWAY", "GW"},
                                                         {"SSID", "SSID"},
                                                         {"PASS", "Password"},
                                                         {"PASS_show", nullptr},
                                                         {"DEBUG", "DEBUG"},
                                                         {"current_ip", "Current IP"}}},
                                           KeyboardCase{"control",
                                                        2,
                                                        {{"min_elevation", "Minimum elevation"},
                                                         {"min_elevation_enable", nullptr},
                                                         {"track_start_h", "Tracking hours"},
                                                         {"track_start_m", nullptr},
                                                         {"track_end_h", nullptr},
                                                         {"track_end_m", nullptr},
                                                         {"ALERT_ENABLE", "Alert Enable"},
                                                         {"ALERT_MINUTES", "Minutes before AOS"},
                                                         {"mail_start_h", "Mail delivery hours"},
                                                         {"mail_start_m", nullptr},
                                                         {"mail_end_h", nullptr},
                                                         {"mail_end_m", nullptr}}},
                                           KeyboardCase{"mail",
                                                        3,
                                                        {{"MAIL_ENABLE", "Mail Enable"},
                                                         {"MAIL_ADDRESS", "Destination Address"},
                                                         {"SMTP_SERVER", "SMTP Server"},
                                                         {"SMTP_PORT", "SMTP Port"},
                                                         {"SMTP_USER", "SMTP User"},
                                                         {"SMTP_PASSWORD", "SMTP Password"},
                                                         {"SMTP_PASSWORD_show", nullptr},
                                                         {"SMTP_SENDER", "Sender Address"}}},
                                           KeyboardCase{
                                               "radio",
                                               4,
                                               {{"radio_model_combo", "Radio Model"},
                                                {"radio_connection_combo", "Radio interface"},
                                                {"radio_baud_combo", "CAT/CI-V Baud Rate"},
                                                {"radio_address_combo", "CI-V Address"}}}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace kavrel::testing
