// The program's one message-box service: translates title and message, then shows the box.
#pragma once

#include <functional>
#include <vector>

#include "configurator/i18n_widgets/window_dialogs.h"

namespace kavrel::i18n {

// The kinds of box the program opens.
enum class BoxKind { ErrorBox, WarningBox, InformationBox, QuestionBox };

// Shows one box with texts already in the display language; returns true for yes (questions).
using BoxPresenter =
    std::function<bool(BoxKind kind, const QString& title, const QString& message, QWidget* owner)>;

// Shows a modal QMessageBox; the message is plain text, so device and system texts show as sent.
bool show_message_box(BoxKind kind, const QString& title, const QString& message, QWidget* owner);

// The source text of each choice's button.
QString choice_caption(Choice choice);

// Shows a question whose texts (title, message and button captions, by choice) are already in
// the display language; returns the choice pressed, or the default when the box is closed.
using ChoicePresenter = std::function<Choice(
    const ChoiceQuestion& shown, const std::vector<QString>& button_captions, QWidget* owner)>;

// Shows a modal question box with one button per choice.
Choice show_choice_box(const ChoiceQuestion& shown, const std::vector<QString>& button_captions,
                       QWidget* owner);

class LocalizedDialogs final : public WindowDialogs {
  public:
    using WindowDialogs::ask_yes_no;
    using WindowDialogs::error;
    using WindowDialogs::information;
    using WindowDialogs::warning;

    // `display_language` gives the current display language each time a box opens.
    explicit LocalizedDialogs(std::function<QString()> display_language);
    // As above, with the boxes shown by `presenter` instead of show_message_box.
    LocalizedDialogs(std::function<QString()> display_language, BoxPresenter presenter);
    // As above, with the questions with named choices shown by `choices`.
    LocalizedDialogs(std::function<QString()> display_language, BoxPresenter presenter,
                     ChoicePresenter choices);

    void error(const QString& title, const QString& message, QWidget* owner) override;
    void warning(const QString& title, const QString& message, QWidget* owner) override;
    void information(const QString& title, const QString& message, QWidget* owner) override;
    bool ask_yes_no(const QString& title, const QString& message, QWidget* owner) override;
    Choice ask_choice(const ChoiceQuestion& question, QWidget* owner) override;

  private:
    bool show(BoxKind kind, const QString& title, const QString& message, QWidget* owner);

    std::function<QString()> display_language_;
    BoxPresenter presenter_;
    ChoicePresenter choice_presenter_;
};

}  // namespace kavrel::i18n
