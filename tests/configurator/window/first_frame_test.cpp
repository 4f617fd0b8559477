// Start-up with the port listing left until the first frame: whatever comes first, that frame or
// a click or key, the window already holds its defaults and the saved port when input reaches it.
#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <optional>

#include "core/records/general_form.h"
#include "core/store/ini_keys.h"
#include "serial/port_order.h"
#include "tests/configurator/window/pages_fixture.h"

namespace kavrel::testing {
namespace {

// What the window holds when the first input event reaches the widget it is meant for.
struct Seen {
    QString port;
    records::GeneralForm general;
    records::ControlForm control;
};

class FirstInputRecorder final : public QObject {
  public:
    FirstInputRecorder(window::MainWindow& window, const window::pages::PagesForm& form)
        : window_(window), form_(form) {}

    bool eventFilter(QObject*, QEvent* event) override {
        const auto type = event->type();
        if (!seen && (type == QEvent::KeyPress || type == QEvent::MouseButtonPress)) {
            seen = Seen{window_.selected_port(), form_.general(), form_.control()};
        }
        return false;
    }

    std::optional<Seen> seen;

  private:
    window::MainWindow& window_;
    const window::pages::PagesForm& form_;
};

class FirstFrameTest : public PagesTest {
  protected:
    // Starts as the program does: the saved port second of three, the ports listed after the
    // first frame.
    void start_as_program() {
        write_settings("[SETTING]\nserial_port = /dev/ttyB\n");
        form = std::make_unique<window::pages::PagesForm>();
        window = window::start_configurator(
            state, dialogs,
            {[this] {
                 ++listings;
                 return serial::records_named({"/dev/ttyA", "/dev/ttyB", "/dev/ttyC"});
             },
             form->page_builders()},
            window::PortListing::AfterFirstFrame);
    }

    void expect_start_state(const Seen& seen) const {
        EXPECT_EQ(seen.port, QStringLiteral("/dev/ttyB"));
        const records::GeneralForm defaults = records::default_general_form();
        EXPECT_EQ(seen.general.entries, defaults.entries);
        EXPECT_EQ(seen.general.dhcp, defaults.dhcp);
        EXPECT_EQ(seen.general.language, defaults.language);
        EXPECT_EQ(seen.general.debug, defaults.debug);
        const records::ControlForm control_defaults;
        EXPECT_EQ(seen.control.min_elevation, control_defaults.min_elevation);
        EXPECT_EQ(seen.control.clock_vars, control_defaults.clock_vars);
        EXPECT_EQ(listings, 1) << "the ports are listed once";
    }

    int listings = 0;
};

TEST_F(FirstFrameTest, PortsAreListedOnceAfterTheFirstFrame) {
    start_as_program();
    EXPECT_EQ(listings, 0) << "nothing listed before the window is on screen";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTRY_COMPARE(listings, 1);
    expect_start_state({window->selected_port(), form->general(), form->control()});
    QApplication::processEvents();
    EXPECT_EQ(listings, 1);
}

// Input that reaches the program before the first frame: a key on the window, a click on a
// page tab, a key in the first field of the Station page.
TEST_F(FirstFrameTest, InputBeforeTheFirstFrameFindsTheFormFilledAndThePortSelected) {
    const std::vector<std::pair<const char*, std::function<void(window::MainWindow&)>>> inputs = {
        {"key on the window",
         [](window::MainWindow& main) { QTest::keyClick(&main, Qt::Key_Tab); }},
        {"click on the notebook",
         [](window::MainWindow& main) {
             QTest::mouseClick(main.findChild<QTabWidget*>(QStringLiteral("notebook")),
                               Qt::LeftButton);
         }},
        {"key in a field",
         [](window::MainWindow& main) {
             QTest::keyClick(main.findChild<QLineEdit*>(records::KEY_STATION_NAME), Qt::Key_End);
         }},
    };
    for (const auto& [name, input] : inputs) {
        SCOPED_TRACE(name);
        listings = 0;
        window.reset();
        start_as_program();
        FirstInputRecorder recorder(*window, *form);
        for (auto* widget : window->findChildren<QWidget*>()) {
            widget->installEventFilter(&recorder);
        }
        window->installEventFilter(&recorder);
        input(*window);
        ASSERT_TRUE(recorder.seen.has_value());
        expect_start_state(*recorder.seen);
    }
}

TEST_F(FirstFrameTest, AClosedWindowThatNeverDrewKeepsTheSavedPort) {
    start_as_program();
    ASSERT_TRUE(window->close());
    EXPECT_EQ(written_settings().get(store::SECTION_SETTING, store::KEY_SERIAL_PORT),
              QStringLiteral("/dev/ttyB"));
}

}  // namespace
}  // namespace kavrel::testing
