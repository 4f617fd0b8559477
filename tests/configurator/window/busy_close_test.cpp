// The busy state, the TEST MAIL rule, the close path and a close asked for during an exchange.
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>

#include "core/operations/test_mail.h"
#include "tests/configurator/window/window_fixture.h"
#include "tests/support/scripted_device.h"
#include "tests/support/virtual_clock.h"

namespace kavrel::testing {
namespace {

using operations::Exchange;

// Exercises the main window while an exchange runs and while it closes, starting each test with
// one port, /dev/a. Exchange state is either set directly through exchange_started and
// exchange_finished, or produced by clicking TEST MAIL with a handler that runs the real operation
// on a scripted device. The pump callback is the way into the middle of such an exchange: tests
// use it to change page, switch language or ask for a close. Results are then read from the
// recorded dialogs, the buttons, the close signal and the settings text.
class BusyTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        start({"/dev/a"});
    }

    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    void show_page(int index) const { child<QTabWidget>("notebook")->setCurrentIndex(index); }

    // TEST MAIL as the program runs it, against a scripted device that answers `reply` after
    // `silent_reads` empty reads; `during_pump` runs at each pump of the exchange.
    void wire_test_mail(QByteArray reply, int silent_reads, std::function<void()> during_pump) {
        // The first two handlers stay empty, since these tests start no other exchange by a click;
        // the third serves TEST MAIL. It copies its arguments because it runs after this method
        // has returned.
        window->set_exchange_handlers(
            {{}, {}, [this, reply, silent_reads, during_pump] {
                 // The context's callbacks capture these locals by reference, which holds because
                 // test_mail runs to its end inside this handler.
                 ScriptedDevice* device = nullptr;
                 int pumps = 0;
                 operations::ExchangeContext context{
                     *window,
                     dialogs,
                     clock,
                     [&] {
                         if (during_pump) {
                             during_pump();
                         }
                         // The count rises once per pump, and testing for equality queues the
                         // reply a single time. The device pointer is null until the opener below
                         // has run.
                         if (++pumps == silent_reads && device != nullptr) {
                             device->queue({reply});
                         }
                     },
                     [&](const QString&) {
                         auto opened = std::make_unique<ScriptedDevice>(clock);
                         // Ownership goes to the operation with the return, so this plain pointer
                         // is kept just to queue the reply later.
                         device = opened.get();
                         return opened;
                     },
                     [](const QString&) {}};
                 operations::test_mail(context);
             }});
    }

    VirtualClock clock;
    static constexpr int MAIL_PAGE = 3;
};

TEST_F(BusyTest, TestMailFollowsThePageAndTheBusyState) {
    auto* test_mail = button("test_mail_button");
    show_page(MAIL_PAGE);
    EXPECT_TRUE(test_mail->isEnabled());
    show_page(4);
    EXPECT_FALSE(test_mail->isEnabled());
    show_page(MAIL_PAGE);

    // Called directly, without a device, so the busy state holds still while the buttons are
    // examined.
    window->exchange_started(Exchange::Load);
    EXPECT_TRUE(window->busy());
    EXPECT_FALSE(test_mail->isEnabled()) << "busy beats the mail page";
    EXPECT_FALSE(button("load_button")->isEnabled());
    EXPECT_FALSE(button("save_button")->isEnabled());
    EXPECT_TRUE(button("logging_button")->isEnabled());
    EXPECT_TRUE(button("close_button")->isEnabled());
    EXPECT_EQ(button("load_button")->text(), QStringLiteral("読込中..."));
    EXPECT_TRUE(button("load_button")->styleSheet().contains(window::BUSY_BACKGROUND));
    // Leaving the mail page and coming back makes the tab widget report a change, which would
    // enable the button if the page rule ignored the busy state.
    show_page(0);
    show_page(MAIL_PAGE);
    EXPECT_FALSE(test_mail->isEnabled()) << "a page change during an exchange enables nothing";

    window->exchange_finished();
    EXPECT_FALSE(window->busy());
    EXPECT_TRUE(test_mail->isEnabled());
    EXPECT_EQ(button("load_button")->text(), QStringLiteral("読み込み"))
        << "in the display language";
    EXPECT_TRUE(button("load_button")->styleSheet().isEmpty());
}

TEST_F(BusyTest, AfterAnExchangeTestMailIsEnabledOnlyOnTheMailPage) {
    show_page(MAIL_PAGE);
    // The page moves away during the exchange, so the button's final state must come from the page
    // shown at the end, not the one it started on. Later pumps select page 0 again, which changes
    // nothing.
    wire_test_mail("MAIL_OK", 2, [this] { show_page(0); });
    button("test_mail_button")->click();

    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().kind, QStringLiteral("information"));
    EXPECT_FALSE(window->busy());
    EXPECT_FALSE(button("test_mail_button")->isEnabled());
    EXPECT_TRUE(button("load_button")->isEnabled());
    EXPECT_EQ(button("test_mail_button")->text(), QStringLiteral("テストメール"));
    EXPECT_TRUE(button("test_mail_button")->styleSheet().isEmpty());
}

TEST_F(BusyTest, AFailedExchangeRestoresTheButtonsInTheCurrentLanguage) {
    show_page(MAIL_PAGE);
    // The language changes in the middle; the restored captions follow it.
    wire_test_mail("MAIL_ERROR", 2, [this] {
        // The pump runs more than once, and this guard keeps the switch to a single time.
        if (state.display_language != i18n::ENGLISH) {
            window->change_ui_language(i18n::ENGLISH);
        }
    });
    button("test_mail_button")->click();

    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().kind, QStringLiteral("error"));
    // The page is still the mail page, so a failed exchange must enable the button again just as a
    // successful one does.
    EXPECT_TRUE(button("test_mail_button")->isEnabled());
    EXPECT_EQ(button("test_mail_button")->text(), QStringLiteral("TEST MAIL"));
    EXPECT_EQ(button("load_button")->text(), QStringLiteral("LOAD"));
    EXPECT_TRUE(button("test_mail_button")->styleSheet().isEmpty());
}

TEST_F(BusyTest, CloseWritesSettingsAndEnds) {
    QSignalSpy closed(window.get(), &window::MainWindow::close_completed);
    button("close_button")->click();

    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs.shown.empty());
    const QString text = settings_text();
    // Matching from the start of the text fixes the order as well: the SETTING section comes
    // first, with the port before the language.
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("[SETTING]\nserial_port = /dev/a\nui_language = Japanese\n\n")))
        << text.toStdString();
    // The window's position varies by machine, so the match stops before the number.
    EXPECT_TRUE(text.contains(QStringLiteral("[window_setup]\nx = ")));
    EXPECT_TRUE(text.contains(QStringLiteral("[Logging]\nclublog_api_key = \n")));
}

TEST_F(BusyTest, FailedCloseKeepsTheWindowOpenAndCanBeRetried) {
    make_settings_unwritable();
    QSignalSpy closed(window.get(), &window::MainWindow::close_completed);
    window->close();  // the window system's close request

    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("error"));
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("ERROR"));
    EXPECT_TRUE(dialogs.shown[0].message.startsWith(
        QStringLiteral("settings.iniを保存できませんでした。\n")));
    // The extra 1 stands for the line break after the fixed sentence, so the check passes only if
    // at least one more character follows.
    EXPECT_GT(dialogs.shown[0].message.size(), window::CLOSE_FAILED.size() + 1)
        << "the failure's own text follows";

    // A directory standing at the settings path blocks the write; removing it clears the way for
    // the retry. The assertion stops the test here if the obstacle remains.
    ASSERT_TRUE(QDir().rmdir(store::INI_FILE));
    button("close_button")->click();
    // One signal in total: the failed attempt gave none and the retry gave one.
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(BusyTest, CloseDuringAnExchangeWaitsForItsEnd) {
    show_page(MAIL_PAGE);
    QSignalSpy closed(window.get(), &window::MainWindow::close_completed);
    int close_clicks = 0;
    wire_test_mail("MAIL_OK", 3, [&] {
        // Just the first pump asks for the close; the reply is queued at the third, so both
        // requests arrive while the exchange is still waiting.
        if (close_clicks++ == 0) {
            button("close_button")->click();
            window->close();  // a second request by the window system changes nothing
        }
    });
    bool alive_at_result = false;
    // Runs while a dialog is open, the one moment when the order of result and close can be seen.
    // The flag starts false, so a missing result dialog fails the test too.
    dialogs.while_open = [&](const ShownDialog& shown) {
        if (shown.kind == QStringLiteral("information")) {
            alive_at_result = window->isVisible() && closed.count() == 0;
        }
    };
    button("test_mail_button")->click();

    EXPECT_TRUE(alive_at_result) << "the result dialog comes before the close";
    // Two close requests were made during the exchange, yet the close completes once.
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->busy());
    // A postponed close still writes the settings, as an ordinary one does.
    EXPECT_TRUE(settings_text().contains(QStringLiteral("serial_port = /dev/a")));
}

}  // namespace
}  // namespace kavrel::testing
