// The diagnostic trace: "RX:"/"TX:" lines on standard output, with passwords masked.
#include "configurator/link/trace.h"

#include <QStringList>
#include <cstdio>

namespace kavrel::link {

namespace {

// Turns link traffic into text lines and hands out the sink that prints them: a received line goes
// through mask_secret_value before its prefix is added, and the sink appends the line feed itself.
const QStringList SECRET_KEYS = {QStringLiteral("PASS"), QStringLiteral("SMTP_PASSWORD")};
const QString RECEIVED_PREFIX = QStringLiteral("RX: ");
const QString SENT_PREFIX = QStringLiteral("TX: ");

}  // namespace

QString mask_secret_value(const QString& line) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0 || !SECRET_KEYS.contains(line.left(equals).trimmed())) {
        return line;
    }
    // The left part is kept untrimmed, so " PASS =abc" becomes " PASS =********"; the mask has a
    // fixed length and does not show how long the value was.
    return line.left(equals + 1) + MASKED_VALUE;
}

QString received_trace_line(const QString& line) {
    return RECEIVED_PREFIX + mask_secret_value(line);
}

QString sent_trace_line(const QString& command) {
    return SENT_PREFIX + command;
}

TraceSink standard_output_trace() {
    return [](const QString& line) {
        const QByteArray bytes = line.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
        std::fflush(stdout);
    };
}

}  // namespace kavrel::link
