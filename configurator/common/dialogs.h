// The message-box seam: the localized dialogs in the program, a recording fake in tests.
#pragma once

#include <QString>

class QWidget;

namespace kavrel {

// Titles and messages are source texts; an implementation translates both before showing them.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    virtual void error(const QString& title, const QString& message, QWidget* owner) = 0;
    virtual void warning(const QString& title, const QString& message, QWidget* owner) = 0;
    virtual void information(const QString& title, const QString& message, QWidget* owner) = 0;
    // True for yes.
    virtual bool ask_yes_no(const QString& title, const QString& message, QWidget* owner) = 0;

    void error(const QString& title, const QString& message) { error(title, message, nullptr); }
    void warning(const QString& title, const QString& message) { warning(title, message, nullptr); }
    void information(const QString& title, const QString& message) {
        information(title, message, nullptr);
    }
    bool ask_yes_no(const QString& title, const QString& message) {
        return ask_yes_no(title, message, nullptr);
    }
};

}  // namespace kavrel
