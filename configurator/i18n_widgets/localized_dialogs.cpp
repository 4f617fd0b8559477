// Message boxes through QMessageBox, with title and message translated when each box opens.
#include "configurator/i18n_widgets/localized_dialogs.h"

#include <QMessageBox>
#include <QPushButton>
#include <array>
#include <utility>

#include "configurator/i18n_widgets/window_texts.h"
#include "core/i18n/translator.h"

namespace kavrel::i18n {
namespace {

// Shows message boxes whose texts are translated at the moment each box opens. The
// LocalizedDialogs methods fetch the current language, translate title and message, and pass them
// to a replaceable presenter; the default presenters below build a QMessageBox and turn the
// clicked button into a bool or a Choice. The presenters therefore receive finished texts and do
// no translation themselves.
QMessageBox::Icon icon_of(BoxKind kind) {
    switch (kind) {
        case BoxKind::ErrorBox:
            return QMessageBox::Critical;
        case BoxKind::WarningBox:
            return QMessageBox::Warning;
        case BoxKind::InformationBox:
            return QMessageBox::Information;
        case BoxKind::QuestionBox:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

struct ChoiceButton {
    Choice choice;
    QMessageBox::StandardButton button;
    const char* caption;  // source text
};

// One row ties a choice to its Qt button and its English caption. A new Choice needs a row here,
// or button_of falls back to the first one.
constexpr std::array<ChoiceButton, 5> CHOICE_BUTTONS{{
    {Choice::Yes, QMessageBox::Yes, "Yes"},
    {Choice::No, QMessageBox::No, "No"},
    {Choice::Save, QMessageBox::Save, "Save"},
    {Choice::Discard, QMessageBox::Discard, "Discard"},
    {Choice::Cancel, QMessageBox::Cancel, "Cancel"},
}};

// A choice without a row gets the Yes row, so the returned reference is valid for every input.
const ChoiceButton& button_of(Choice choice) {
    for (const ChoiceButton& button : CHOICE_BUTTONS) {
        if (button.choice == choice) {
            return button;
        }
    }
    return CHOICE_BUTTONS.front();
}

}  // namespace

// Gives the untranslated source text; ask_choice translates it before the box is shown.
QString choice_caption(Choice choice) {
    return QString::fromLatin1(button_of(choice).caption);
}

Choice show_choice_box(const ChoiceQuestion& shown, const std::vector<QString>& button_captions,
                       QWidget* owner) {
    // Starts without buttons, because the loop below adds one for each offered choice.
    QMessageBox box(QMessageBox::Question, shown.title, shown.message, QMessageBox::NoButton,
                    owner);
    box.setTextFormat(Qt::PlainText);
    for (std::size_t index = 0; index < shown.choices.size(); ++index) {
        QPushButton* button = box.addButton(button_of(shown.choices[index]).button);
        // Captions pair with choices by position. With three choices and two captions, the third
        // button keeps Qt's own text.
        if (index < button_captions.size()) {
            button->setText(button_captions[index]);
        }
        // The default choice answers both Enter and Escape, so dismissing the box gives the same
        // result as accepting the default.
        if (shown.choices[index] == shown.default_choice) {
            box.setDefaultButton(button);
            box.setEscapeButton(button);
        }
    }
    box.exec();
    // Maps the clicked button back to its choice through the same table that created it.
    for (const Choice choice : shown.choices) {
        if (box.clickedButton() == box.button(button_of(choice).button)) {
            return choice;
        }
    }
    // Reached when the clicked button matches none of the offered choices, for instance when the
    // list is empty.
    return shown.default_choice;
}

bool show_message_box(BoxKind kind, const QString& title, const QString& message, QWidget* owner) {
    const bool question = kind == BoxKind::QuestionBox;
    const QMessageBox::StandardButtons buttons =
        question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
    QMessageBox box(icon_of(kind), title, message, buttons, owner);
    // Messages carry device replies and system errors; rich-text detection must not reshape them.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(question ? QMessageBox::Yes : QMessageBox::Ok);
    // Only a Yes click gives true. The one-button kinds return Ok and so give false, and Escape on
    // a question counts as No.
    return box.exec() == QMessageBox::Yes;
}

LocalizedDialogs::LocalizedDialogs(std::function<QString()> display_language)
    : LocalizedDialogs(std::move(display_language), show_message_box) {}

LocalizedDialogs::LocalizedDialogs(std::function<QString()> display_language,
                                   BoxPresenter presenter)
    : LocalizedDialogs(std::move(display_language), std::move(presenter), show_choice_box) {}

// The other two constructors end here. An empty presenter is replaced by the default box, so show
// and ask_choice can call theirs without a check.
LocalizedDialogs::LocalizedDialogs(std::function<QString()> display_language,
                                   BoxPresenter presenter, ChoicePresenter choices)
    : display_language_(std::move(display_language)),
      presenter_(presenter ? std::move(presenter) : BoxPresenter{show_message_box}),
      choice_presenter_(choices ? std::move(choices) : ChoicePresenter{show_choice_box}) {}

void LocalizedDialogs::error(const QString& title, const QString& message, QWidget* owner) {
    show(BoxKind::ErrorBox, title, message, owner);
}

void LocalizedDialogs::warning(const QString& title, const QString& message, QWidget* owner) {
    show(BoxKind::WarningBox, title, message, owner);
}

void LocalizedDialogs::information(const QString& title, const QString& message, QWidget* owner) {
    show(BoxKind::InformationBox, title, message, owner);
}

bool LocalizedDialogs::ask_yes_no(const QString& title, const QString& message, QWidget* owner) {
    // The one caller that uses the result of show; the other three kinds drop it.
    return show(BoxKind::QuestionBox, title, message, owner);
}

Choice LocalizedDialogs::ask_choice(const ChoiceQuestion& question, QWidget* owner) {
    const QString language = display_language_ ? display_language_() : ENGLISH;
    // Works on a copy, so the caller's question keeps its source texts while the choices and the
    // default carry over unchanged.
    ChoiceQuestion shown = question;
    shown.title = window_translate(question.title, language);
    shown.message = window_translate(question.message, language);
    std::vector<QString> captions;
    // Built in the order of the choices, which the presenter relies on to match captions to
    // buttons.
    for (const Choice choice : question.choices) {
        captions.push_back(window_translate(choice_caption(choice), language));
    }
    return choice_presenter_(shown, captions, owner);
}

bool LocalizedDialogs::show(BoxKind kind, const QString& title, const QString& message,
                            QWidget* owner) {
    // Before the language selector exists there is no language to ask for: English is shown.
    const QString language = display_language_ ? display_language_() : ENGLISH;
    return presenter_(kind, window_translate(title, language), window_translate(message, language),
                      owner);
}

}  // namespace kavrel::i18n
