// Writing the saved log: replaced whole, never left half-written.
#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace rigmock {

class LogFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Replaces the file at `path` with `bytes`; throws LogFileError with the system's text.
void write_log_file(const QString& path, const QByteArray& bytes);

}  // namespace rigmock
