// The checks kavrelctl makes on a backup file and its path before the port is opened, each
// failure naming the file.
#pragma once

#include <QString>
#include <optional>

#include "core/backup/setting_groups.h"
#include "core/records/radio_text.h"

namespace kavrel::ctl {

// Written for `backup -`: the backup goes to standard output.
inline const QString STANDARD_OUTPUT_NAME = QStringLiteral("-");

// A backup is written only to a regular file (or a link to one) or to a path where nothing is
// yet; a device, FIFO, socket, folder or a link that leads nowhere is refused with ValueError.
void check_backup_target(const QString& path, const records::Translate& translate);

// A backup is read only from a regular file (or a link to one), so that a FIFO or a device never
// holds the program up; ValueError for anything else that exists.
void check_backup_source(const QString& path, const records::Translate& translate);

// The warning for a backup that holds passwords while others may read it; nothing otherwise.
std::optional<QString> readable_secrets_warning(const backup::SettingGroups& file,
                                                const QString& path,
                                                const records::Translate& translate);

}  // namespace kavrel::ctl
