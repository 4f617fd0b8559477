// A dialog service for tests: records every box it is asked to show and answers yes/no as told.
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "configurator/i18n_widgets/window_dialogs.h"

namespace kavrel::testing {

struct ShownDialog {
    QString kind;  // "error", "warning", "information" or "yes_no"
    QString title;
    QString message;
    QWidget* owner = nullptr;
};

// It records the owning window too, so it serves the window's tests as well as the exchanges'.
class RecordingDialogs final : public WindowDialogs {
  public:
    using WindowDialogs::ask_yes_no;
    using WindowDialogs::error;
    using WindowDialogs::information;
    using WindowDialogs::warning;

    std::vector<ShownDialog> shown;
    std::deque<bool> answers;  // answers to yes/no questions, in order; yes when none is left
    // The questions with named choices, kept apart from the message boxes above.
    std::vector<ChoiceQuestion> questions;
    // Their answers, in order; the first choice offered when none is left.
    std::deque<Choice> choices;
    // Called after a box is recorded, while it would be open on screen.
    std::function<void(const ShownDialog&)> while_open;

    void error(const QString& t, const QString& m, QWidget* o) override {
        record("error", t, m, o);
    }
    void warning(const QString& t, const QString& m, QWidget* o) override {
        record("warning", t, m, o);
    }
    void information(const QString& t, const QString& m, QWidget* o) override {
        record("information", t, m, o);
    }
    bool ask_yes_no(const QString& t, const QString& m, QWidget* o) override {
        record("yes_no", t, m, o);
        if (answers.empty()) {
            return true;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    Choice ask_choice(const ChoiceQuestion& question, QWidget*) override {
        questions.push_back(question);
        if (choices.empty()) {
            return question.choices.empty() ? question.default_choice : question.choices.front();
        }
        const Choice answer = choices.front();
        choices.pop_front();
        return answer;
    }

  private:
    void record(const char* kind, const QString& t, const QString& m, QWidget* o) {
        shown.push_back({QString::fromLatin1(kind), t, m, o});
        if (while_open) {
            while_open(shown.back());
        }
    }
};

}  // namespace kavrel::testing
