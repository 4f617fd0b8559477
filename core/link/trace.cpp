// The diagnostic trace: "RX:"/"TX:" lines on standard output, masked, escaped and bounded.
#include "core/link/trace.h"

#include <cstdio>

namespace kavrel::link {

namespace {

const QString RECEIVED_PREFIX = QStringLiteral("RX: ");
const QString SENT_PREFIX = QStringLiteral("TX: ");

}  // namespace

QString received_trace_line(const QString& masked_line) {
    return RECEIVED_PREFIX + escape_controls(masked_line);
}

QString sent_trace_line(const QString& command) {
    return SENT_PREFIX + escape_controls(command);
}

TraceSink standard_output_trace() {
    return [](const QString& line) {
        const QByteArray bytes = line.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
        std::fflush(stdout);
    };
}

ExchangeTrace::ExchangeTrace(TraceSink sink, LineMasker masker)
    : sink_(std::move(sink)), masker_(std::move(masker)) {}

QString ExchangeTrace::received(const QString& line, const ReplyReader& reader, bool traced) {
    // Masking runs even when `traced` is false or no sink is set: the masker must see each piece
    // of a line to keep its place, and the caller still needs the masked text.
    const QString masked = masker_.mask(line, reader.line_starts(), reader.line_ends());
    if (traced) {
        write(received_trace_line(masked));
    }
    return masked;
}

void ExchangeTrace::sent(const QString& command) {
    write(sent_trace_line(command));
}

void ExchangeTrace::finish() {
    if (sink_ && left_out_ > 0) {
        // Goes straight to the sink, since write() would only count this notice as one more line
        // left out.
        sink_(QString(TRACE_LEFT_OUT_LINE)
                  .replace(QStringLiteral("{count}"), QString::number(left_out_)));
    }
    left_out_ = 0;
}

void ExchangeTrace::write(const QString& line) {
    if (!sink_) {
        return;
    }
    // The bound is tested before the line is added, so the line that crosses it is still written
    // whole: at 9,999,990 bytes, a 50-character ASCII line brings bytes_ to 10,000,041, and the
    // next one is only counted.
    if (left_out_ > 0 || lines_ >= TRACE_LINE_LIMIT || bytes_ >= TRACE_BYTE_LIMIT) {
        ++left_out_;
        return;
    }
    ++lines_;
    // Counts UTF-8 bytes plus the line feed the standard output sink appends.
    bytes_ += line.toUtf8().size() + 1;
    sink_(line);
}

}  // namespace kavrel::link
