// The message seam: the localized boxes in the window, the terminal in kavrelctl, a recording
// fake in tests.
#pragma once

#include <QString>

namespace kavrel {

// Titles and messages are source texts; an implementation translates both before showing them.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    virtual void error(const QString& title, const QString& message) = 0;
    virtual void warning(const QString& title, const QString& message) = 0;
    virtual void information(const QString& title, const QString& message) = 0;
    // True for yes.
    virtual bool ask_yes_no(const QString& title, const QString& message) = 0;
};

}  // namespace kavrel
