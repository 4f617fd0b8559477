// kavrelctl backup FILE: the settings as the unit sent them, written whole to FILE.
#include <QDateTime>

#include "core/backup/backup_file.h"
#include "kavrelctl/app.h"
#include "kavrelctl/commands/commands.h"
#include "kavrelctl/texts.h"

namespace kavrel::ctl {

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
    backup::write_backup_file(run.command.file, backup::format_backup(header, snapshot.sent),
                              run.translate);
    run.say(run.render(TEXT_BACKUP_WRITTEN).arg(run.command.file));
    return EXIT_SUCCESS_STATUS;
}

}  // namespace kavrel::ctl
