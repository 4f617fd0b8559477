// kavrelctl backup FILE: the settings as the unit sent them, written whole to FILE.
#include <QDateTime>

#include "core/backup/backup_file.h"
#include "kavrelctl/app.h"
#include "kavrelctl/commands/commands.h"
#include "kavrelctl/file_checks.h"
#include "kavrelctl/texts.h"

namespace kavrel::ctl {
namespace {

// The first key whose value the backup file could not give back as the unit sent it (a NUL,
// which no text file holds).
std::optional<QString> value_a_backup_cannot_keep(const SettingGroups& sent) {
    for (const QList<records::SettingLine>* group : {&sent.general, &sent.radio, &sent.control}) {
        for (const records::SettingLine& line : *group) {
            if (line.value.contains(QChar(0))) {
                return line.key;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

int run_backup(Invocation& run) {
    const std::variant<DeviceSnapshot, int> loaded = load(run);
    if (const int* status = std::get_if<int>(&loaded)) {
        return *status;
    }
    const DeviceSnapshot& snapshot = std::get<DeviceSnapshot>(loaded);
    backup::BackupHeader header;
    header.written_at = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    header.program = PROGRAM_NAME + QLatin1Char(' ') + program_version();
    header.radio_version = snapshot.radio_version;
    header.radio_present = !snapshot.sent.radio.isEmpty();
    header.control_present = !snapshot.sent.control.isEmpty();
    header.with_secrets = run.command.with_secrets;
    if (const std::optional<QString> key = value_a_backup_cannot_keep(snapshot.sent)) {
        run.say(run.render(TEXT_VALUE_CANNOT_BE_KEPT).arg(*key));
        return EXIT_DEVICE;
    }
    const QByteArray text = backup::format_backup(header, snapshot.sent);
    if (run.command.file == STANDARD_OUTPUT_NAME) {
        run.console.out(QString::fromUtf8(text));
        return EXIT_SUCCESS_STATUS;
    }
    // The path is checked again: it may have changed while the unit was read.
    check_backup_target(run.command.file, run.translate);
    backup::write_backup_file(run.command.file, text, run.translate);
    run.say(run.render(TEXT_BACKUP_WRITTEN).arg(run.command.file));
    return EXIT_SUCCESS_STATUS;
}

}  // namespace kavrel::ctl
