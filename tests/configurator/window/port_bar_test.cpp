// The port bar at first contact: with no port that may be the unit's, nothing is preselected and
// the bar says no unit was found, until Refresh lists one.
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "core/i18n/translator.h"
#include "tests/configurator/window/window_fixture.h"

namespace kavrel::testing {
namespace {

const QString NOTICE_ENGLISH = QStringLiteral("No Kavrel unit found: plug it in and press Refresh");
const QString NOTICE_JAPANESE =
    QStringLiteral("Kavrel本体が見つかりません。接続して「更新」を押してください");

const serial::PortRecord ON_BOARD{.name = QStringLiteral("/dev/ttyS0")};
const serial::PortRecord KAVREL{.name = QStringLiteral("/dev/ttyACM0"), .vendor_id = 0x303A};
const serial::PortRecord USB_ADAPTER{.name = QStringLiteral("/dev/ttyUSB0"), .vendor_id = 0x0403};
const serial::PortRecord NAMED{.name = QStringLiteral("/dev/pts/4")};

class PortBarTest : public WindowTest {
  protected:
    // Starts the window with the program's rule: USB ports and /dev/pts/4 (as if named in
    // KAVREL_EXTRA_PORTS) may be the unit's.
    void start_with(QList<serial::PortRecord>* listed) {
        start_listing([listed] { return *listed; }, {},
                      [](const serial::PortRecord& port) {
                          return serial::may_be_device_port(port, {NAMED.name});
                      });
    }

    QLabel* notice() const { return child<QLabel>("no_unit_notice"); }
};

TEST_F(PortBarTest, SelectsTheFirstPortThatMayBeTheUnitsAndSaysNothingElse) {
    const struct {
        const char* what;
        QList<serial::PortRecord> listed;
        QString selected;
        bool notice_shown;
    } cases[] = {
        {"only an on-board UART", {ON_BOARD}, {}, true},
        {"no port at all", {}, {}, true},
        {"the unit", {KAVREL, ON_BOARD}, KAVREL.name, false},
        {"another USB adapter", {USB_ADAPTER, ON_BOARD}, USB_ADAPTER.name, false},
        {"a port the user named", {NAMED, ON_BOARD}, NAMED.name, false},
        // The order puts the likely ports first; the rule does not depend on it.
        {"an on-board UART listed first", {ON_BOARD, NAMED}, NAMED.name, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QList<serial::PortRecord> listed = c.listed;
        start_with(&listed);
        window->show();
        EXPECT_EQ(window->selected_port(), c.selected);
        EXPECT_EQ(notice()->isVisible(), c.notice_shown);
        window->hide();
    }
}

TEST_F(PortBarTest, APortTheUserChoseBeforeIsKeptEvenIfItIsOnBoard) {
    write_settings("[SETTING]\nSERIAL_PORT = /dev/ttyS0\n");
    QList<serial::PortRecord> listed{ON_BOARD};
    start_with(&listed);
    EXPECT_EQ(window->selected_port(), ON_BOARD.name);
}

TEST_F(PortBarTest, RefreshAfterPluggingInSelectsTheUnitAndClearsTheNotice) {
    QList<serial::PortRecord> listed{ON_BOARD};
    start_with(&listed);
    window->show();
    ASSERT_TRUE(notice()->isVisible());

    // The notice in both languages, as text and as what a screen reader reads.
    for (const auto& [language, text] :
         {std::pair{i18n::JAPANESE, NOTICE_JAPANESE}, std::pair{i18n::ENGLISH, NOTICE_ENGLISH}}) {
        window->change_ui_language(language);
        EXPECT_EQ(notice()->text(), text);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(notice());
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), text);
    }

    listed = {KAVREL, ON_BOARD};
    child<QPushButton>("refresh_button")->click();
    EXPECT_EQ(window->selected_port(), KAVREL.name);
    EXPECT_FALSE(notice()->isVisible());

    listed = {ON_BOARD};
    child<QPushButton>("refresh_button")->click();
    EXPECT_TRUE(notice()->isVisible());
    EXPECT_TRUE(window->selected_port().isEmpty()) << "the unplugged unit's port is gone";
}

}  // namespace
}  // namespace kavrel::testing
