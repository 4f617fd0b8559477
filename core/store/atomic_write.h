// Replacing a file whole in one step: the one way every program writes a file of its own.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace kavrel::store {

// Whom the replaced file is open to: as the file it replaces was (a new file gets what the
// caller created or the system's default), or its owner only, set on the temporary file before
// any byte is in it.
enum class FileAccess { AsBefore, OwnerOnly };

// Writes `bytes` to a temporary file beside `path` and puts it in place of `path` in one step.
// Every write is checked and flushed first: a short write or a full disk never reaches the
// replacement, and on any failure `path` stays as it was. Gives the system's reason on failure,
// nothing on success.
[[nodiscard]] std::optional<QString> replace_file(const QString& path, const QByteArray& bytes,
                                                  FileAccess access);

}  // namespace kavrel::store
