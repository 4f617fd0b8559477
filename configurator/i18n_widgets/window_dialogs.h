// The message seam as the window sees it: each box may name the window it belongs to.
#pragma once

#include <QString>
#include <vector>

#include "core/common/dialogs.h"

class QWidget;

namespace kavrel {

// The answers a question with named choices offers.
enum class Choice { Yes, No, Save, Discard, Cancel };

// A question whose answer decides whether the user's work is kept; texts are source texts.
struct ChoiceQuestion {
    QString title;
    QString message;
    std::vector<Choice> choices;  // in the order the buttons show
    Choice default_choice;        // the answer to Enter, and to closing the box
};

// A box with no owner belongs to no window in particular (the exchanges' boxes); a box with an
// owner is modal over that window.
class WindowDialogs : public Dialogs {
  public:
    virtual void error(const QString& title, const QString& message, QWidget* owner) = 0;
    virtual void warning(const QString& title, const QString& message, QWidget* owner) = 0;
    virtual void information(const QString& title, const QString& message, QWidget* owner) = 0;
    // True for yes.
    virtual bool ask_yes_no(const QString& title, const QString& message, QWidget* owner) = 0;
    // One of question.choices; the default choice when the box is closed without an answer.
    virtual Choice ask_choice(const ChoiceQuestion& question, QWidget* owner) = 0;

    void error(const QString& title, const QString& message) final {
        error(title, message, nullptr);
    }
    void warning(const QString& title, const QString& message) final {
        warning(title, message, nullptr);
    }
    void information(const QString& title, const QString& message) final {
        information(title, message, nullptr);
    }
    bool ask_yes_no(const QString& title, const QString& message) final {
        return ask_yes_no(title, message, nullptr);
    }
};

}  // namespace kavrel
