// Backups from the window: the form's device settings written to a backup file, and a backup's
// values laid over the form with nothing sent.
#pragma once

#include <QDate>
#include <QString>
#include <functional>

class QWidget;

namespace kavrel::window {

class MainWindow;
namespace pages {
class PagesForm;
}

// The suggested file name; %1 is the date as BACKUP_DATE_FORMAT writes it.
inline const QString BACKUP_FILE_NAME = QStringLiteral("kavrel-backup-%1.ini");
inline const QString BACKUP_DATE_FORMAT = QStringLiteral("yyyyMMdd");
// Source texts of the file dialogs and the status bar.
inline const QString SAVE_BACKUP_TITLE = QStringLiteral("Save backup");
inline const QString OPEN_BACKUP_TITLE = QStringLiteral("Open backup");
inline const QString BACKUP_FILTER = QStringLiteral("Kavrel settings backups (*.ini)");
inline const QString BACKUP_SAVED_STATUS = QStringLiteral("Backup saved as %1");
inline const QString BACKUP_OPENED_STATUS =
    QStringLiteral("Backup %1 laid over the form; nothing was sent");
inline const QString BACKUP_ERROR_TITLE = QStringLiteral("ERROR");
// The program that writes the window's backups, as the file's header names it.
inline const QString BACKUP_WRITER = QStringLiteral("Kavrel_Configurator");

// Where the backup files come from: the file dialogs and today's date, seams for tests. An empty
// path means the user cancelled.
struct BackupFiles {
    std::function<QString(QWidget* owner, const QString& title, const QString& suggested,
                          const QString& filter)>
        save_path;
    std::function<QString(QWidget* owner, const QString& title, const QString& filter)> open_path;
    std::function<QDate()> today;
};

// The system's file dialogs and the local date.
BackupFiles system_backup_files();

// Asks for a file and writes the form's device settings to it in one step, readable by its owner
// only; passwords only with `include_passwords`. A failure is shown in an error box.
void save_backup(MainWindow& window, pages::PagesForm& form, const BackupFiles& files,
                 bool include_passwords, const QString& version);

// Asks for a backup and lays its values over the form: keys the file lacks, and passwords left
// out of it, keep the form's values. A file that is no backup, or a value that breaks SAVE's
// rules, is shown in an error box naming it, and the form stays as it was. Nothing is sent.
void open_backup(MainWindow& window, pages::PagesForm& form, const BackupFiles& files);

}  // namespace kavrel::window
