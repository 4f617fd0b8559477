// Writing the saved log through the engine's one atomic file write.
#include "rigmock/log_file.h"

#include "core/store/atomic_write.h"

namespace rigmock {

void write_log_file(const QString& path, const QByteArray& bytes) {
    if (const std::optional<QString> reason =
            kavrel::store::replace_file(path, bytes, kavrel::store::FileAccess::AsBefore)) {
        throw LogFileError(reason->toStdString());
    }
}

}  // namespace rigmock
