// The message seam as the window sees it: each box may name the window it belongs to.
#pragma once

#include "core/common/dialogs.h"

class QWidget;

namespace kavrel {

// A box with no owner belongs to no window in particular (the exchanges' boxes); a box with an
// owner is modal over that window.
class WindowDialogs : public Dialogs {
  public:
    virtual void error(const QString& title, const QString& message, QWidget* owner) = 0;
    virtual void warning(const QString& title, const QString& message, QWidget* owner) = 0;
    virtual void information(const QString& title, const QString& message, QWidget* owner) = 0;
    // True for yes.
    virtual bool ask_yes_no(const QString& title, const QString& message, QWidget* owner) = 0;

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
