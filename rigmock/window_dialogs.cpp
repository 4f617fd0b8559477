// Qt's modal boxes behind the simulator window's dialog seam.
#include "rigmock/window_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace rigmock {

// Holds the caller in a modal dialog until the user answers; a cancelled save comes back as
// nullopt, never as an empty name.
void QtWindowDialogs::error(const QString& title, const QString& message, QWidget* owner) {
    QMessageBox::critical(owner, title, message);
}

std::optional<QString> QtWindowDialogs::save_file_name(const QString& suggested_name,
                                                       const QString& default_suffix,
                                                       QWidget* owner) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt adds this only to a name that has no suffix of its own.
    dialog.setDefaultSuffix(default_suffix);
    dialog.selectFile(suggested_name);
    // The list is checked too, because constFirst needs at least one entry.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

}  // namespace rigmock
