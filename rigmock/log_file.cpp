// Writing the saved log through QSaveFile, every step checked.
#include "rigmock/log_file.h"

#include <QSaveFile>

namespace rigmock {

namespace {

[[noreturn]] void fail(QSaveFile& file) {
    const QString text = file.errorString();
    file.cancelWriting();
    throw LogFileError(text.toStdString());
}

}  // namespace

void write_log_file(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw LogFileError(file.errorString().toStdString());
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        fail(file);
    }
    if (!file.commit()) {
        throw LogFileError(file.errorString().toStdString());
    }
}

}  // namespace rigmock
