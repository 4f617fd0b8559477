// Backups from the window, over the engine's backup file and form overlay.
#include "configurator/window/backup_actions.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <exception>

#include "configurator/i18n_widgets/window_dialogs.h"
#include "configurator/i18n_widgets/window_texts.h"
#include "configurator/window/main_window.h"
#include "configurator/window/pages/pages_form.h"
#include "configurator/window/pages/radio_page.h"
#include "configurator/window/program_state.h"
#include "core/backup/backup_file.h"
#include "core/backup/form_overlay.h"
#include "core/common/failures.h"
#include "core/records/radio_values.h"

namespace kavrel::window {
namespace {

// Carries the form's settings to and from a backup file, with the dialogs and the date supplied
// through BackupFiles. Saving asks for a path, then formats and writes the form's state; opening
// asks for a path, computes the overlaid state apart from the form, and only then sets it. An
// empty path ends either course without a message. Exceptions from file and overlay work become an
// error box, and the status note appears only after success.
const QChar PROGRAM_SEPARATOR = u' ';

// The form as a backup sees it: every radio model at the widest format, and control settings.
backup::OverlayBase form_base(const pages::PagesForm& form) {
    // The radio page can be absent, and then the form's own radio values stand in. When it exists,
    // the values it shows are taken instead.
    const pages::RadioPage* radio = form.radio_page();
    return {
        {form.general(), form.control(), radio != nullptr ? radio->shown_radio() : form.radio()},
        records::RADIO_VERSION_4,
        true};
}

records::Translate translator_of(MainWindow& window) {
    // The language is copied, so the translator neither refers to the window nor changes its
    // language halfway through if the state changes while a file dialog is open.
    const QString language = window.state().display_language;
    return [language](const QString& source) { return i18n::window_translate(source, language); };
}

}  // namespace

BackupFiles system_backup_files() {
    return {
        [](QWidget* owner, const QString& title, const QString& suggested, const QString& filter) {
            return QFileDialog::getSaveFileName(owner, title, suggested, filter);
        },
        [](QWidget* owner, const QString& title, const QString& filter) {
            return QFileDialog::getOpenFileName(owner, title, QString(), filter);
        },
        [] { return QDate::currentDate(); }};
}

void save_backup(MainWindow& window, pages::PagesForm& form, const BackupFiles& files,
                 bool include_passwords, const QString& version) {
    const records::Translate translate = translator_of(window);
    const QString suggested = BACKUP_FILE_NAME.arg(files.today().toString(BACKUP_DATE_FORMAT));
    const QString path =
        files.save_path(&window, translate(SAVE_BACKUP_TITLE), suggested, translate(BACKUP_FILTER));
    if (path.isEmpty()) {
        return;
    }
    try {
        backup::BackupHeader header;
        // The header's time is UTC, while the suggested file name uses the date from `files`,
        // which is local for the system's seams. At 08:00 on 2 May in Japan the name ends in 0502,
        // but the header says 1 May, 23:00.
        header.written_at = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        header.program = BACKUP_WRITER + PROGRAM_SEPARATOR + version;
        header.with_secrets = include_passwords;
        backup::write_backup_file(path, backup::format_form_backup(form_base(form), header),
                                  translate);
    } catch (const std::exception& failure) {
        window.dialogs().error(BACKUP_ERROR_TITLE, failure_text(failure), &window);
        return;
    }
    window.status_line().show_note(BACKUP_SAVED_STATUS, QFileInfo(path).fileName());
}

void open_backup(MainWindow& window, pages::PagesForm& form, const BackupFiles& files) {
    const records::Translate translate = translator_of(window);
    const QString path =
        files.open_path(&window, translate(OPEN_BACKUP_TITLE), translate(BACKUP_FILTER));
    if (path.isEmpty()) {
        return;
    }
    // Filled inside the try block and applied after it: if reading or overlaying throws, none of
    // the setters below has run, so the form cannot be left half changed.
    backup::FormState laid;
    try {
        laid = backup::overlay(form_base(form), backup::read_backup_file(path, translate),
                               translate, backup::GeneralRules::Check);
    } catch (const std::exception& failure) {
        window.dialogs().error(BACKUP_ERROR_TITLE, failure_text(failure), &window);
        return;
    }
    form.set_general(laid.general);
    form.set_control(laid.control);
    form.set_radio(laid.radio);
    // Has to follow the setters, so that it works from the values just laid over the form.
    form.update_dhcp_state();
    window.status_line().show_note(BACKUP_OPENED_STATUS, QFileInfo(path).fileName());
}

}  // namespace kavrel::window
