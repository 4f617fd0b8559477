// settings.ini on disk: reading it once, replacing it atomically, keeping an unreadable one aside.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/store/atomic_write.h"
#include "core/store/ini_file.h"

namespace kavrel::store {
namespace {

// %1 is the file as the user knows it.
const QString FAILURE_TEXT = QStringLiteral("%1: %2");
const QString TOO_LARGE_TEXT = QStringLiteral("%1: the file is larger than %2 bytes.");
const QString FOLDER_IN_THE_WAY_TEXT = QStringLiteral("%1: a folder of this name is in the way.");
const QString READ_ONLY_TEXT = QStringLiteral("%1: the file is read-only.");
const QString NO_FREE_COPY_NAME_TEXT =
    QStringLiteral("%1: cannot keep a copy of the unreadable file; too many earlier copies.");
// %1 is the link, %2 where it leads.
const QString THROUGH_LINK_TEXT = QStringLiteral("%1 (a link to %2)");
const QString LINK_LOOP_TEXT =
    QStringLiteral("%1: the link leads to links more than %2 deep, or in a circle.");

// As deep as the systems follow links before they give up themselves.
constexpr int MAX_LINK_DEPTH = 40;

constexpr QFileDevice::Permissions OWNER_ONLY = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// The file's own write marks, whoever the current user is (WriteUser would ask the account).
constexpr QFileDevice::Permissions ANY_WRITE_MARK =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// `named` is the file as the user should read it (see shown_target).
[[noreturn]] void fail(const QString& named, const QString& reason) {
    throw StoreError(FAILURE_TEXT.arg(named, reason));
}

LoadedIni nothing_readable(const QString& problem) {
    LoadedIni result;
    result.problem = problem;
    result.store.set_source_unreadable(true);
    return result;
}

// A file the user marked read-only is refused even where the account could write it anyway
// (an administrator), since replacing it would silently undo the user's choice.
void refuse_unwritable_target(const QString& path, const QString& named) {
    const QFileInfo target(path);
    if (target.isDir()) {
        throw StoreError(FOLDER_IN_THE_WAY_TEXT.arg(named));
    }
    if (!target.exists()) {
        return;
    }
    if (!target.isWritable() || (target.permissions() & ANY_WRITE_MARK) == 0) {
        throw StoreError(READ_ONLY_TEXT.arg(named));
    }
}

QString copy_name(const QString& path, int attempt) {
    const QString first = path + UNREADABLE_COPY_SUFFIX;
    return attempt == 0 ? first : first + QLatin1Char('.') + QString::number(attempt);
}

// The unreadable file may hold settings the user still wants; it is copied under a name no
// earlier copy holds, so a second unreadable file never replaces the first one's copy.
void keep_unreadable_copy(const QString& path) {
    if (!QFileInfo::exists(path)) {
        return;
    }
    for (int attempt = 0; attempt < MAX_UNREADABLE_COPIES; ++attempt) {
        const QString name = copy_name(path, attempt);
        if (QFileInfo(name).exists() || QFileInfo(name).isSymLink()) {
            continue;
        }
        QFile source(path);
        if (!source.copy(name)) {
            fail(shown(name), source.errorString());
        }
        return;
    }
    throw StoreError(NO_FREE_COPY_NAME_TEXT.arg(shown(path)));
}

// The file holds service passwords and keys: a new one starts readable by its owner only, and
// the atomic replacement below carries these permissions over to the final file.
void create_owner_only(const QString& path, const QString& named) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, OWNER_ONLY)) {
        fail(named, file.errorString());
    }
}

// The file a write really replaces: the end of the chain when settings.ini is a link, whether or
// not that file exists yet. An editor writes through such a link, and so does the program; a
// new file made at the end of a dangling link is owner-only like any other new settings.ini.
QString write_target(const QString& path) {
    QFileInfo link(path);
    for (int depth = 0; depth < MAX_LINK_DEPTH; ++depth) {
        if (!link.isSymLink()) {
            return link.filePath();
        }
        link.setFile(link.symLinkTarget());
    }
    throw StoreError(LINK_LOOP_TEXT.arg(shown(path), QString::number(MAX_LINK_DEPTH)));
}

// Failures name the file as the user knows it and, for a link, the file it leads to.
QString shown_target(const QString& path, const QString& target) {
    return target == path ? shown(path) : THROUGH_LINK_TEXT.arg(shown(path), shown(target));
}

}  // namespace

LoadedIni load_ini(const QString& path) {
    QFile file(path);
    if (!file.exists()) {
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return nothing_readable(FAILURE_TEXT.arg(shown(path), file.errorString()));
    }
    const QByteArray bytes = file.read(MAX_INI_FILE_BYTES + 1);
    if (bytes.size() > MAX_INI_FILE_BYTES) {
        return nothing_readable(
            TOO_LARGE_TEXT.arg(shown(path), QString::number(MAX_INI_FILE_BYTES)));
    }
    return parse_ini(bytes, shown(path));
}

void save_file(IniStore& store, const QString& path) {
    const QByteArray bytes = store.to_text(PLATFORM_LINE_END).toUtf8();
    const QString target = write_target(path);
    const QString named = shown_target(path, target);
    refuse_unwritable_target(target, named);
    if (store.source_unreadable()) {
        keep_unreadable_copy(path);
        store.set_source_unreadable(false);
    }
    const bool created = !QFileInfo::exists(target);
    if (created) {
        create_owner_only(target, named);
    }
    try {
        if (const std::optional<QString> reason =
                replace_file(target, bytes, FileAccess::AsBefore)) {
            fail(named, *reason);
        }
    } catch (const StoreError&) {
        // A file that did not exist before the write is not left behind empty.
        if (created) {
            QFile::remove(target);
        }
        throw;
    }
}

}  // namespace kavrel::store
