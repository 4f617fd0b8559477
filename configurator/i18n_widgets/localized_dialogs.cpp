// Message boxes through QMessageBox, with title and message translated when each box opens.
#include "configurator/i18n_widgets/localized_dialogs.h"

#include <QMessageBox>
#include <utility>

#include "core/i18n/translator.h"

namespace kavrel::i18n {
namespace {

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

}  // namespace

bool show_message_box(BoxKind kind, const QString& title, const QString& message, QWidget* owner) {
    const bool question = kind == BoxKind::QuestionBox;
    const QMessageBox::StandardButtons buttons =
        question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
    QMessageBox box(icon_of(kind), title, message, buttons, owner);
    // Messages carry device replies and system errors; rich-text detection must not reshape them.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(question ? QMessageBox::Yes : QMessageBox::Ok);
    return box.exec() == QMessageBox::Yes;
}

LocalizedDialogs::LocalizedDialogs(std::function<QString()> display_language)
    : LocalizedDialogs(std::move(display_language), show_message_box) {}

LocalizedDialogs::LocalizedDialogs(std::function<QString()> display_language,
                                   BoxPresenter presenter)
    : display_language_(std::move(display_language)),
      presenter_(presenter ? std::move(presenter) : BoxPresenter{show_message_box}) {}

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
    return show(BoxKind::QuestionBox, title, message, owner);
}

bool LocalizedDialogs::show(BoxKind kind, const QString& title, const QString& message,
                            QWidget* owner) {
    // Before the language selector exists there is no language to ask for: English is shown.
    const QString language = display_language_ ? display_language_() : ENGLISH;
    return presenter_(kind, translate(title, language), translate(message, language), owner);
}

}  // namespace kavrel::i18n
