// Replacing a file whole through QSaveFile.
#include "core/store/atomic_write.h"

#include <QSaveFile>

namespace kavrel::store {
namespace {

constexpr QFileDevice::Permissions OWNER_ONLY = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The reason the file failed, after the temporary file is dropped so nothing replaces `path`.
QString cancelled(QSaveFile& file) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return reason;
}

}  // namespace

std::optional<QString> replace_file(const QString& path, const QByteArray& bytes,
                                    FileAccess access) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    if (access == FileAccess::OwnerOnly && !file.setPermissions(OWNER_ONLY)) {
        return cancelled(file);
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        return cancelled(file);
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return std::nullopt;
}

}  // namespace kavrel::store
