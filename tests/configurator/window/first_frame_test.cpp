// Start-up with the port listing and the hidden pages left until the first frame: whatever comes
// first, that frame or a click or key, the window already holds every page with its defaults, in
// the display language, and the saved port when input reaches it.
#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <optional>

#include "configurator/i18n_widgets/window_texts.h"
#include "core/i18n/translator.h"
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
    bool pages_built = false;
};

class FirstInputRecorder final : public QObject {
  public:
    FirstInputRecorder(window::MainWindow& window, const window::pages::PagesForm& form)
        : window_(window), form_(form) {}

    bool eventFilter(QObject*, QEvent* event) override {
        const auto type = event->type();
        if (!seen && (type == QEvent::KeyPress || type == QEvent::MouseButtonPress)) {
            seen = Seen{window_.selected_port(), form_.general(), form_.control(), form_.built()};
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
    // Starts as the program does: the saved port second of three, the ports listed and the
    // hidden pages built after the first frame.
    void start_as_program(const QByteArray& more_settings = {}) {
        write_settings("[SETTING]\nserial_port = /dev/ttyB\n" + more_settings);
        form = std::make_unique<window::pages::PagesForm>();
        window = window::start_configurator(
            state, dialogs,
            {[this] {
                 ++listings;
                 return serial::records_named({"/dev/ttyA", "/dev/ttyB", "/dev/ttyC"});
             },
             form->page_builders(),
             {},
             {},
             window::HiddenPages::BuiltAfterFirstFrame},
            window::PortListing::AfterFirstFrame);
    }

    void expect_start_state(const Seen& seen) const {
        EXPECT_TRUE(seen.pages_built) << "every page exists before input reaches the window";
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

TEST_F(FirstFrameTest, PortsAreListedOnceAndHiddenPagesBuiltAfterTheFirstFrame) {
    start_as_program();
    EXPECT_EQ(listings, 0) << "nothing listed before the window is on screen";
    EXPECT_FALSE(form->built());
    EXPECT_NE(window->findChild<QLineEdit*>(records::KEY_STATION_NAME), nullptr)
        << "the page the window opens on is there for the first frame";
    EXPECT_EQ(window->findChild<QLineEdit*>(records::KEY_HOSTNAME), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTRY_COMPARE(listings, 1);
    expect_start_state({window->selected_port(), form->general(), form->control(), form->built()});
    QApplication::processEvents();
    EXPECT_EQ(listings, 1);
}

// The pages built late speak the display language, follow a later switch, and their fields
// count as changed when edited, as the pages built with the window do.
TEST_F(FirstFrameTest, PagesBuiltAfterTheFirstFrameAreLikeThoseBuiltWithTheWindow) {
    for (const QString& language : {i18n::JAPANESE, i18n::ENGLISH}) {
        SCOPED_TRACE(language.toStdString());
        window.reset();
        start_as_program("ui_language = " + language.toUtf8() + "\n");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(form->built());
        QLineEdit* hostname = entry(records::KEY_HOSTNAME);
        ASSERT_NE(hostname, nullptr);
        QLabel* caption = caption_of(hostname);
        ASSERT_NE(caption, nullptr);
        const QString source = state.first_texts.first_text(caption);
        ASSERT_FALSE(source.isEmpty());
        ASSERT_NE(i18n::window_translate(source, i18n::JAPANESE),
                  i18n::window_translate(source, i18n::ENGLISH));
        EXPECT_EQ(caption->text(), i18n::window_translate(source, language));

        const QString other = language == i18n::JAPANESE ? i18n::ENGLISH : i18n::JAPANESE;
        window->change_ui_language(other);
        EXPECT_EQ(caption->text(), i18n::window_translate(source, other));

        EXPECT_TRUE(form->change_marks()->changed().isEmpty());
        hostname->setText(QStringLiteral("shack-unit"));
        EXPECT_TRUE(form->change_marks()->changed().contains(records::KEY_HOSTNAME));
        EXPECT_TRUE(window->isWindowModified());
    }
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
