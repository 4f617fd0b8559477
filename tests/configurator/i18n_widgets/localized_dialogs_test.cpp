// Tests of the localized message boxes: translation on the way to the box, owner and answers.
#include "configurator/i18n_widgets/localized_dialogs.h"

#include <gtest/gtest.h>

#include "tests/support/qstring_printer.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "core/i18n/translator.h"
#include "tests/support/qt_application.h"

namespace kavrel::i18n {
namespace {

// Checks LocalizedDialogs by giving it a presenter that records each box instead of showing it, so
// titles and messages can be compared after translation. The real show_message_box is tested
// separately: a timer armed beforehand presses a button while the box is open. The language is
// supplied by a callback, which lets one test switch it between calls.
QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

struct Box {
    BoxKind kind;
    QString title;
    QString message;
    QWidget* owner;
};

class Presented : public ::testing::Test {
  protected:
    // Both lambdas capture this rather than values, so a test can change language or answer
    // between two calls. The members they read are declared after dialogs and initialised later,
    // so neither lambda may run while dialogs is being constructed.
    LocalizedDialogs dialogs{
        [this] { return language; },
        [this](BoxKind kind, const QString& title, const QString& message, QWidget* owner) {
            boxes.push_back({kind, title, message, owner});
            return answer;
        }};
    QString language = JAPANESE;
    bool answer = true;
    std::vector<Box> boxes;
};

TEST_F(Presented, EachKindShowsTitleAndMessageInTheLanguageOfTheMoment) {
    QWidget editor;
    dialogs.error(u("ERROR"), u("Invalid radio settings."));
    language = ENGLISH;
    // The source text may be in either language: this Japanese one must come out in English, while
    // the first box went from English to Japanese.
    dialogs.warning(u("Kavrel"), u("ESP32から ERR が返されました。"));
    dialogs.information(u("Logging"), u("[Logging] settings saved."), &editor);
    language = JAPANESE;
    answer = false;
    EXPECT_FALSE(dialogs.ask_yes_no(u("TEST MAIL"),
                                    u("Send a test email using the mail settings\nalready saved "
                                      "on ESP32?"),
                                    &editor));
    answer = true;
    EXPECT_TRUE(dialogs.ask_yes_no(u("TEST MAIL"), u("x")));

    // Stops the test here if a box is missing, since the indexing below would otherwise run past
    // the end.
    ASSERT_EQ(boxes.size(), 5U);
    EXPECT_EQ(boxes[0].kind, BoxKind::ErrorBox);
    EXPECT_EQ(boxes[0].title, u("エラー"));
    EXPECT_EQ(boxes[0].message, u("無線機設定が正しくありません。"));
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_EQ(boxes[1].kind, BoxKind::WarningBox);
    EXPECT_EQ(boxes[1].title, u("Kavrel"));
    EXPECT_EQ(boxes[1].message, u("ESP32 returned ERR."));
    EXPECT_EQ(boxes[2].kind, BoxKind::InformationBox);
    EXPECT_EQ(boxes[2].title, u("Logging"));
    EXPECT_EQ(boxes[2].owner, &editor);
    EXPECT_EQ(boxes[3].kind, BoxKind::QuestionBox);
    EXPECT_EQ(boxes[3].title, u("テストメール"));
    EXPECT_EQ(boxes[3].message,
              u("ESP32に保存されているメール設定で\nテストメールを送信しますか？"));
    EXPECT_EQ(boxes[3].owner, &editor);
}

TEST_F(Presented, MessageTranslatedWhenRaisedComesThroughUnchanged) {
    language = ENGLISH;
    // The text is already English when the dialog gets it, so its second translation must leave it
    // alone.
    const QString raised = translate(u("SAVE失敗: timeout"), language);
    dialogs.error(u("ERROR"), raised);
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].message, u("SAVE failed: timeout"));
}

TEST(LocalizedDialogs, WithoutALanguageYetShowsEnglish) {
    QString seen;
    // An empty language callback must be tolerated, with English as the fallback.
    LocalizedDialogs dialogs({},
                             [&seen](BoxKind, const QString&, const QString& message, QWidget*) {
                                 seen = message;
                                 return true;
                             });
    dialogs.error(u("ERROR"), u("設定を読み込みました。"));
    EXPECT_EQ(seen, u("Settings loaded."));
}

// Answers the next modal box by pressing `button`, after recording what it shows.
void answer_next_box(QMessageBox::StandardButton button, QString& text, Qt::TextFormat& format) {
    // The timer fires only once an event loop runs, which here is the modal box's own. It must
    // therefore be armed before the box is shown, and text and format must outlive it.
    QTimer::singleShot(0, [button, &text, &format] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        format = box->textFormat();
        // The click ends the modal loop, so the box is read first.
        box->button(button)->click();
    });
}

TEST(MessageBox, QuestionAnswersAsPressedAndShowsMarkupAsText) {
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    answer_next_box(QMessageBox::No, text, format);
    EXPECT_FALSE(show_message_box(BoxKind::QuestionBox, u("T"), u("<b>ERR</b>"), nullptr));
    EXPECT_EQ(text, u("<b>ERR</b>"));
    EXPECT_EQ(format, Qt::PlainText);
    answer_next_box(QMessageBox::Yes, text, format);
    EXPECT_TRUE(show_message_box(BoxKind::QuestionBox, u("T"), u("?"), nullptr));
}

}  // namespace
}  // namespace kavrel::i18n
