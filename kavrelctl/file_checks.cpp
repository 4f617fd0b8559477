// Checks of a backup file and its path before the port is opened.
#include "kavrelctl/file_checks.h"

#include <QDir>
#include <QFileInfo>

#include "core/common/failures.h"
#include "kavrelctl/texts.h"

namespace kavrel::ctl {
namespace {

using records::rendered;

// `source` has a place marker for the path, filled in with the platform's own separators.
// [[noreturn]] is what lets the cases in check_backup_target end in this call without a break:
// control never falls into the next case.
[[noreturn]] void refuse(const QString& source, const QString& path,
                         const records::Translate& translate) {
    throw ValueError(rendered(translate, source).arg(QDir::toNativeSeparators(path)));
}

// What stands at `path`, links followed: nothing, a regular file, or something else.
enum class PathKind { Missing, DanglingLink, Regular, Folder, Other };

PathKind kind_of(const QString& path) {
    const QFileInfo info(path);
    // exists() follows links, so it is false both where nothing stands and for a link whose target
    // is gone; isSymLink() looks at the link itself and tells the two apart.
    if (!info.exists()) {
        return info.isSymLink() ? PathKind::DanglingLink : PathKind::Missing;
    }
    if (info.isDir()) {
        return PathKind::Folder;
    }
    return info.isFile() ? PathKind::Regular : PathKind::Other;
}

}  // namespace

void check_backup_target(const QString& path, const records::Translate& translate) {
    switch (kind_of(path)) {
        case PathKind::Missing:
        case PathKind::Regular:
            return;
        case PathKind::DanglingLink:
            refuse(TEXT_TARGET_DANGLING, path, translate);
        case PathKind::Folder:
            refuse(TEXT_TARGET_FOLDER, path, translate);
        case PathKind::Other:
            refuse(TEXT_TARGET_NOT_REGULAR, path, translate);
    }
}

void check_backup_source(const QString& path, const records::Translate& translate) {
    // A missing path, a dangling link and a folder pass this check; only something that exists and
    // is neither file nor folder, such as a FIFO, is refused here.
    if (kind_of(path) == PathKind::Other) {
        refuse(TEXT_SOURCE_NOT_REGULAR, path, translate);
    }
}

std::optional<QString> readable_secrets_warning(const backup::SettingGroups& file,
                                                const QString& path,
                                                const records::Translate& translate) {
    bool secrets = false;
    for (const records::SettingLine& line : file.general) {
        secrets = secrets || backup::is_secret_key(line.key);
    }
    // Either bit is enough: mode 0640 leaves ReadGroup set and gives the warning, 0600 leaves
    // neither and gives none.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (!secrets || (QFileInfo(path).permissions() & others) == 0) {
        return std::nullopt;
    }
    return rendered(translate, TEXT_SECRETS_READABLE).arg(QDir::toNativeSeparators(path));
}

}  // namespace kavrel::ctl
