// The backup file: UTF-8 INI text with a comment header and the sections [general], [radio] and
// [control] holding the unit's keys and values as it sent them.
#pragma once

#include <QByteArray>
#include <QString>

#include "core/backup/setting_groups.h"
#include "core/records/radio_text.h"

namespace kavrel::backup {

// The first line of every backup this program writes; a comment, so a file needs none.
inline const QString BACKUP_FIRST_LINE = QStringLiteral("# Kavrel settings backup");
inline const QString SECTION_GENERAL = QStringLiteral("general");
inline const QString SECTION_RADIO = QStringLiteral("radio");
inline const QString SECTION_CONTROL = QStringLiteral("control");
// A backup is a few kilobytes; anything much larger is not one and is not read into memory.
inline constexpr qint64 MAX_BACKUP_BYTES = 256 * 1024;

struct BackupHeader {
    QString written_at;     // ISO 8601, UTC
    QString program;        // the writing program's name and version, e.g. "kavrelctl 0.1"
    QString radio_version;  // the unit's radio format version; empty without radio settings
    bool radio_present = false;
    bool control_present = false;
    bool with_secrets = false;
};

// The file's text. Secrets are left out unless `header.with_secrets`; a key that could not be
// read back as written (empty, or starting with "#", ";" or "[") is left out too.
QByteArray format_backup(const BackupHeader& header, const SettingGroups& settings);

// Reads a backup's text: one or more of the sections [general], [radio] and [control] and
// nothing else; comments anywhere. Throws ValueError (rendered through `translate`) naming the
// line for text that is not a backup: no section, text that is not UTF-8, a line that is no
// section or KEY=value line, an unknown section, an unknown key (with the nearest known one), a
// key in a group it does not belong to, a key given twice, or a value written in another form
// than SAVE would send it (naming that form).
SettingGroups parse_backup(const QByteArray& bytes, const QString& file_name,
                           const records::Translate& translate);

// Reads and parses FILE; throws ValueError for a missing, unreadable or oversized file, a
// folder, or text that is not a backup.
SettingGroups read_backup_file(const QString& path, const records::Translate& translate);

// Replaces FILE with `bytes` in one step, readable and writable by its owner only: an existing
// FILE stays as it was unless the new one is complete. Throws ValueError naming the file.
void write_backup_file(const QString& path, const QByteArray& bytes,
                       const records::Translate& translate);

}  // namespace kavrel::backup
