// The logging editor: shared live values, own Show boxes, trimmed writes, failures, placement.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>

#include "configurator/window/logging_editor.h"
#include "configurator/window/logging_fields.h"
#include "tests/configurator/window/window_fixture.h"

namespace kavrel::testing {
namespace {

// These tests click and type in the real logging editor, then check its widgets, the recorded
// dialogs, the shared state and the settings text. The rows below index entry(), show_box() and
// state.logging_vars alike. Typed text goes to state shared by the open editors, while masking
// belongs to one editor. A write trims its copy of the text and stores the window position beside
// it. Tests call start() before open(), and put any prepared settings in place before start(),
// which reads them.
constexpr int API_KEY_ROW = 0;
constexpr int PASSWORD_ROW = 1;
constexpr int CALL_ROW = 2;

class LoggingEditorTest : public WindowTest {
  protected:
    // Clicking the button adds another editor, and findChildren() lists siblings in the order they
    // were added, so back() is the newest. A closed editor stays in that list until its deferred
    // deletion has run.
    window::LoggingEditor* open() {
        child<QPushButton>("logging_button")->click();
        auto editors = window->findChildren<window::LoggingEditor*>();
        return editors.isEmpty() ? nullptr : editors.back();
    }
    // Returns nullptr for an unknown object name, and the callers use the result unchecked.
    static QPushButton* editor_button(window::LoggingEditor* editor, const char* name) {
        return editor->findChild<QPushButton*>(QString::fromLatin1(name));
    }
};

TEST_F(LoggingEditorTest, TwoEditorsShareValuesButNotShowBoxes) {
    write_settings("[Logging]\nclublog_password = secret\n");
    start();
    auto* first = open();
    auto* second = open();
    ASSERT_NE(first, second);

    EXPECT_EQ(second->entry(PASSWORD_ROW)->text(), QStringLiteral("secret"));
    // Typing goes both ways through the shared value: "JA1" entered in the first editor reaches
    // the second, where "ZZ" lands behind it, so the first then reads "JA1ZZ".
    QTest::keyClicks(first->entry(CALL_ROW), QStringLiteral("JA1"));
    EXPECT_EQ(second->entry(CALL_ROW)->text(), QStringLiteral("JA1")) << "live in the other";
    QTest::keyClicks(second->entry(CALL_ROW), QStringLiteral("ZZ"));
    EXPECT_EQ(first->entry(CALL_ROW)->text(), QStringLiteral("JA1ZZ"));

    for (auto* editor : {first, second}) {
        EXPECT_EQ(editor->entry(API_KEY_ROW)->echoMode(), QLineEdit::Password);
        EXPECT_EQ(editor->entry(PASSWORD_ROW)->echoMode(), QLineEdit::Password);
        EXPECT_EQ(editor->entry(CALL_ROW)->echoMode(), QLineEdit::Normal);
        // A row shown in plain text has no Show box, so callers must expect nullptr here.
        EXPECT_EQ(editor->show_box(CALL_ROW), nullptr);
    }
    // Ticking the box unmasks one row of one editor. The same row in the other editor and the key
    // row beside it stay masked.
    first->show_box(PASSWORD_ROW)->setChecked(true);
    EXPECT_EQ(first->entry(PASSWORD_ROW)->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(second->entry(PASSWORD_ROW)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(first->entry(API_KEY_ROW)->echoMode(), QLineEdit::Password);
    first->show_box(PASSWORD_ROW)->setChecked(false);
    EXPECT_EQ(first->entry(PASSWORD_ROW)->echoMode(), QLineEdit::Password);
    // 42 is the character code of "*", the mask drawn for hidden text.
    EXPECT_TRUE(first->entry(PASSWORD_ROW)
                    ->styleSheet()
                    .contains(QStringLiteral("lineedit-password-character: 42")));
}

TEST_F(LoggingEditorTest, CloseStoresTrimmedValuesAndPosition) {
    start();
    auto* editor = open();
    QTest::keyClicks(editor->entry(CALL_ROW), QStringLiteral("  JA1ZZZ  "));
    // Negative coordinates are ordinary on a desktop with a screen to the left or above, so they
    // must be stored with their sign.
    editor->move(-40, -30);
    editor_button(editor, "logging_close")->click();
    // Runs the pending deferred deletions now. No event loop is running in the test, so the closed
    // editor would otherwise still be found below.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(window->findChildren<window::LoggingEditor*>().isEmpty());
    EXPECT_TRUE(dialogs.shown.empty()) << "a successful close says nothing";
    const QString text = settings_text();
    // The position section must come first in the file, x before y, with a blank line after it.
    EXPECT_TRUE(text.startsWith(QStringLiteral("[window_logging]\nx = -40\ny = -30\n\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nclublog_call = JA1ZZZ\n")));
    // Trimming applies to the text written to the file. The shared state keeps the outer spaces,
    // and the next editor opened shows them again.
    EXPECT_EQ(state.logging_vars.value(CALL_ROW), QStringLiteral("  JA1ZZZ  "))
        << "the entries keep what was typed";

    auto* next = open();
    EXPECT_EQ(next->pos(), QPoint(-40, -30));
    EXPECT_EQ(next->entry(CALL_ROW)->text(), QStringLiteral("  JA1ZZZ  "));
}

TEST_F(LoggingEditorTest, OpensBesideTheMainWindowWithoutStoredPosition) {
    write_settings("[window_setup]\nx = 100\ny = 50\n");
    start();
    // With no stored position of its own, the editor opens 40 pixels right of and below the main
    // window: 100 + 40 = 140 and 50 + 40 = 90.
    EXPECT_EQ(open()->pos(), QPoint(140, 90));
}

TEST_F(LoggingEditorTest, SaveIniReportsSuccessAndStaysOpen) {
    start();
    auto* editor = open();
    editor_button(editor, "logging_save")->click();

    // Stops the test here if no dialog was recorded, because the lines below index shown[0].
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("information"));
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Logging"));
    EXPECT_EQ(dialogs.shown[0].message, QStringLiteral("[Logging] settings saved."));
    EXPECT_EQ(dialogs.shown[0].owner, editor);
    EXPECT_TRUE(editor->isVisible());
    // Saving stores the editor's position too, although the message names the [Logging] section
    // alone.
    EXPECT_TRUE(settings_text().contains(QStringLiteral("[window_logging]")));
}

struct FailureCase {
    // Becomes the suffix of the generated test name, so it must be unique and hold nothing but
    // letters, digits and underscores.
    const char* name;
    const char* button;  // empty for the title bar's close
    // The first line of the expected message without its line break, which the test appends before
    // comparing.
    QString message_start;
};

class LoggingFailureTest : public LoggingEditorTest,
                           public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LoggingFailureTest, AFailedWriteShowsItsMessageAndKeepsTheEditor) {
    start();
    auto* editor = open();
    // Comes after start() and open(), so that both run normally and the failure hits the editor's
    // own write.
    make_settings_unwritable();
    // Looks at the first character, since comparing the pointer with "" would compare addresses
    // and not text.
    if (*GetParam().button == '\0') {
        editor->close();
    } else {
        editor_button(editor, GetParam().button)->click();
    }
    // Gives a wrongly scheduled deletion the chance to happen. The count that follows must pass
    // before the editor pointer is used again.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_EQ(window->findChildren<window::LoggingEditor*>().size(), 1);
    EXPECT_TRUE(editor->isVisible());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("error"));
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("ERROR"));
    EXPECT_EQ(dialogs.shown[0].owner, editor);
    EXPECT_TRUE(dialogs.shown[0].message.startsWith(GetParam().message_start + u'\n'))
        << dialogs.shown[0].message.toStdString();
    // The extra 1 is the line break, so at least one character of detail must follow it.
    EXPECT_GT(dialogs.shown[0].message.size(), GetParam().message_start.size() + 1);
}

// Both ways of closing expect the same message, since each stores the position on its way out.
// Save has a message of its own.
INSTANTIATE_TEST_SUITE_P(
    Failures, LoggingFailureTest,
    ::testing::Values(FailureCase{"save_ini", "logging_save", window::LOGGING_SAVE_FAILED},
                      FailureCase{"close_button", "logging_close", window::LOGGING_POSITION_FAILED},
                      FailureCase{"title_bar", "", window::LOGGING_POSITION_FAILED}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LoggingEditorTest, LanguageSwitchRetitlesWindowTabsButtonsAndOpenEditors) {
    start();
    auto* first = open();
    auto* second = open();
    EXPECT_EQ(first->windowTitle(), QStringLiteral("ログ設定"));
    EXPECT_EQ(editor_button(first, "logging_save")->text(), QStringLiteral("INI保存"));
    EXPECT_EQ(editor_button(first, "logging_close")->text(), QStringLiteral("終了"));
    EXPECT_EQ(first->findChild<QGroupBox*>()->title(), QStringLiteral("ログ設定"));
    // The outer spaces serve two checks: the switch must leave the typed text as it is, and the
    // file must receive it trimmed.
    QTest::keyClicks(second->entry(CALL_ROW), QStringLiteral(" JA1ZZZ "));

    auto* languages = child<QComboBox>("ui_language_combo");
    languages->setCurrentIndex(1);
    // Qt sends activated() for a user's choice and not for setCurrentIndex(), so the test emits it
    // by hand.
    emit languages->activated(1);

    EXPECT_EQ(state.display_language, i18n::ENGLISH);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kavrel Configurator"));
    auto* notebook = child<QTabWidget>("notebook");
    // Listed in tab order. The loop runs to the notebook's own count, so a new tab needs a caption
    // here.
    const QStringList captions{"Station", "Network", "Control Settings", "Mail Settings", "Radio"};
    for (int index = 0; index < notebook->count(); ++index) {
        EXPECT_EQ(notebook->tabText(index), captions[index]);
    }
    EXPECT_EQ(child<QPushButton>("refresh_button")->text(), QStringLiteral("Refresh"));
    for (auto* editor : {first, second}) {
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Logging Settings"));
        EXPECT_EQ(editor_button(editor, "logging_save")->text(), QStringLiteral("SAVE INI"));
        EXPECT_EQ(editor->entry(CALL_ROW)->text(), QStringLiteral(" JA1ZZZ ")) << "not a caption";
    }
    // No Save button was clicked: the switch itself writes the language, and the pending logging
    // values go with it.
    const QString text = settings_text();
    EXPECT_TRUE(text.contains(QStringLiteral("ui_language = English\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("clublog_call = JA1ZZZ\n")));

    languages->setCurrentIndex(0);
    emit languages->activated(0);
    EXPECT_EQ(child<QPushButton>("refresh_button")->text(), QStringLiteral("更新"));
    EXPECT_EQ(first->windowTitle(), QStringLiteral("ログ設定"));
}

TEST_F(LoggingEditorTest, AFailedLanguageWriteKeepsTheNewLanguage) {
    start();
    make_settings_unwritable();
    window->change_ui_language(i18n::ENGLISH);

    // The language changes in memory and on screen even though storing it fails. The error dialog
    // is the sole sign of the failure.
    EXPECT_EQ(state.display_language, i18n::ENGLISH);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kavrel Configurator"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("error"));
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("ERROR"));
    EXPECT_FALSE(dialogs.shown[0].message.isEmpty());
}

TEST_F(LoggingEditorTest, ButtonRowSitsTenPixelsBelowTheGroupAndAboveTheEdge) {
    start();
    auto* editor = open();
    const QRect group = editor->findChild<QGroupBox*>()->geometry();
    const QRect save = editor_button(editor, "logging_save")->geometry();
    const QRect close = editor_button(editor, "logging_close")->geometry();

    EXPECT_EQ(group.top(), 10);
    // QRect::bottom() is top + height - 1, hence the extra 1. A group with bottom 109 and a button
    // with top 120 leave 120 - 109 - 1 = 10 free pixels.
    EXPECT_EQ(save.top() - group.bottom() - 1, 10) << "5 below the group, 5 above the row";
    EXPECT_EQ(editor->height() - close.bottom() - 1, 10);
    EXPECT_EQ(close.left() - save.right() - 1, 10) << "5 on each side of each button";
}

// Whatever is typed comes back after the next start, "%" signs included, and never blocks a
// write: the file holds each "%" doubled.
TEST_F(LoggingEditorTest, PercentSignsRoundTripThroughTheEditorAndTheFile) {
    struct Case {
        QString typed;
        QString in_file;
    };
    // The second case already looks escaped. Its two signs must become four in the file, or it
    // would come back as "50%off".
    const Case cases[] = {{"50%off", "50%%off"}, {"50%%off", "50%%%%off"}, {"%", "%%"}};
    for (const Case& c : cases) {
        start();
        auto* editor = open();
        // The file still holds the previous case's password. Without clearing, the second case
        // would type behind it and give "50%off50%%off".
        editor->entry(PASSWORD_ROW)->clear();
        QTest::keyClicks(editor->entry(PASSWORD_ROW), c.typed);
        editor_button(editor, "logging_save")->click();
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.typed.toStdString();
        EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("information"));
        EXPECT_TRUE(settings_text().contains("\nclublog_password = " + c.in_file + "\n"))
            << settings_text().toStdString();

        // Imitates a new program run: the old window, its configuration and the recorded dialogs
        // go before start() reads the file again.
        window.reset();
        state.config = {};
        dialogs.shown.clear();
        start();
        EXPECT_EQ(open()->entry(PASSWORD_ROW)->text(), c.typed) << "read back as typed";
        // Closing the program must also succeed while a loaded value contains percent signs.
        window->close_application();
        EXPECT_TRUE(dialogs.shown.empty()) << "the main window's close succeeds";
        window.reset();
        state.config = {};
        dialogs.shown.clear();
    }
}

TEST_F(LoggingEditorTest, EveryEntryIsItsCaptionsBuddy) {
    start();
    auto* editor = open();
    // Counts the labels that have a buddy and passes over the rest, so plain text labels do not
    // disturb the comparison with the number of fields.
    int buddies = 0;
    for (auto* caption : editor->findChildren<QLabel*>()) {
        if (caption->buddy() != nullptr) {
            ++buddies;
        }
    }
    EXPECT_EQ(buddies, static_cast<int>(window::LOGGING_FIELDS.size()));
    // The policy is a set of bits. Qt::StrongFocus, for instance, is 11, and 11 & 1 leaves
    // Qt::TabFocus, so the test accepts any policy that includes Tab.
    EXPECT_EQ(editor->entry(CALL_ROW)->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
}

}  // namespace
}  // namespace kavrel::testing
