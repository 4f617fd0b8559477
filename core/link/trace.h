// The diagnostic trace: "RX:"/"TX:" lines on standard output, masked, escaped and bounded.
#pragma once

#include <QString>
#include <functional>

#include "core/link/line_masking.h"
#include "core/link/reply_lines.h"

namespace kavrel::link {

// Receives one whole trace line, without its line feed.
using TraceSink = std::function<void(const QString& line)>;

// One exchange traces at most this many lines or bytes; a device that streams lines would
// otherwise fill the disk a redirected trace is written to.
inline constexpr qsizetype TRACE_LINE_LIMIT = 10'000;
inline constexpr qsizetype TRACE_BYTE_LIMIT = 10'000'000;
// Traced once at the end of an exchange that went past the bound.
inline const QString TRACE_LEFT_OUT_LINE =
    QStringLiteral("-- {count} more lines of this exchange were left out of the trace");

// The trace line for a received line that is already masked: "RX: " and the line with its
// control characters escaped.
QString received_trace_line(const QString& masked_line);

// The trace line for a command about to be written: "TX: " and the command.
QString sent_trace_line(const QString& command);

// Writes each line to standard output and flushes it, so a redirected trace is complete even
// when the program is killed.
TraceSink standard_output_trace();

// The trace of one exchange and the masking of everything it receives. Every received line
// passes through one masker, which learns the passwords the exchange knows and keeps its place
// in a line that comes in pieces; the trace stops at its bound and says at the end how many
// lines it left out.
class ExchangeTrace {
  public:
    ExchangeTrace(TraceSink sink, LineMasker masker);

    LineMasker& masker() { return masker_; }

    // The line `reader` returned last, masked: the text a dialog may quote (after
    // show_controls). `traced` also writes it to the trace.
    QString received(const QString& line, const ReplyReader& reader, bool traced = true);
    // Traces a command about to be written.
    void sent(const QString& command);
    // Ends the exchange's trace with the count of lines left out, if any.
    void finish();

  private:
    void write(const QString& line);

    TraceSink sink_;
    LineMasker masker_;
    qsizetype lines_ = 0;
    qsizetype bytes_ = 0;
    qsizetype left_out_ = 0;
};

}  // namespace kavrel::link
