// The diagnostic trace: "RX:"/"TX:" lines on standard output, with passwords masked.
#pragma once

#include <QString>
#include <functional>

namespace kavrel::link {

// Receives one whole trace line, without its line feed.
using TraceSink = std::function<void(const QString& line)>;

inline const QString MASKED_VALUE = QStringLiteral("********");

// `line` with the value of a password setting (key PASS or SMTP_PASSWORD, the key being the
// text before the first "=", trimmed) replaced by MASKED_VALUE; any other line unchanged.
QString mask_secret_value(const QString& line);

// The trace line for a received reply line: "RX: " and the line, masked.
QString received_trace_line(const QString& line);

// The trace line for a command about to be written: "TX: " and the command.
QString sent_trace_line(const QString& command);

// Writes each line to standard output and flushes it, so a redirected trace is complete even
// when the program is killed.
TraceSink standard_output_trace();

}  // namespace kavrel::link
