// The program's one message-box service: translates title and message, then shows the box.
#pragma once

#include <functional>

#include "configurator/common/dialogs.h"

namespace kavrel::i18n {

class LocalizedDialogs final : public Dialogs {
public:
    using Dialogs::ask_yes_no;
    using Dialogs::error;
    using Dialogs::information;
    using Dialogs::warning;

    // `display_language` gives the current display language each time a box opens.
    explicit LocalizedDialogs(std::function<QString()> display_language);

    void error(const QString& title, const QString& message, QWidget* owner) override;
    void warning(const QString& title, const QString& message, QWidget* owner) override;
    void information(const QString& title, const QString& message, QWidget* owner) override;
    bool ask_yes_no(const QString& title, const QString& message, QWidget* owner) override;

private:
    std::function<QString()> display_language_;
};

}  // namespace kavrel::i18n
