// Reply lines from the device: decoding, and the one reading rule every reply loop follows.
#include "core/link/reply_lines.h"

#include <QStringDecoder>

#include "core/link/protocol.h"

namespace kavrel::link {

QString normalize_received_line(const QByteArray& raw) {
    QString text;
    text.reserve(raw.size());
    // Decode piecewise so that undecodable bytes are dropped instead of becoming U+FFFD.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= raw.size(); ++i) {
        if (i < raw.size() && static_cast<unsigned char>(raw[i]) < 0x80) {
            continue;
        }
        text += decoder.decode(QByteArrayView(raw).sliced(start, i - start));
        if (i == raw.size()) {
            break;
        }
        // A multi-byte sequence: take it whole if it is valid, else drop its first byte.
        const auto lead = static_cast<unsigned char>(raw[i]);
        const qsizetype length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString piece = length > 1 && i + length <= raw.size()
                                  ? strict.decode(QByteArrayView(raw).sliced(i, length))
                                  : QString();
        // A U+FFFD the device really sent is text; only the decoder's error marks bad bytes.
        if (!piece.isEmpty() && !strict.hasError()) {
            text += piece;
            i += length - 1;
        }
        start = i + 1;
    }
    return text.trimmed();
}

ReplyReader::ReplyReader(DeviceConnection& connection, const serial::Clock& clock, EventPump pump,
                         double limit_seconds)
    : connection_(connection),
      clock_(clock),
      pump_(std::move(pump)),
      started_(clock.now()),
      limit_(limit_seconds),
      last_pump_(started_) {}

std::optional<QString> ReplyReader::next() {
    while (clock_.now() - started_ < limit_) {
        const QByteArray raw = connection_.read_line([this] { pump_if_due(); });
        if (!raw.isEmpty()) {
            line_starts_ = previous_ended_;
            line_ends_ = raw.endsWith('\n');
            previous_ended_ = line_ends_;
        }
        const QString line = normalize_received_line(raw);
        if (line.isEmpty()) {
            pump();
            continue;
        }
        // A device sending line after line must not keep the window from its events.
        pump_if_due();
        return line;
    }
    return std::nullopt;
}

void ReplyReader::pump_if_due() {
    if (clock_.now() - last_pump_ >= std::chrono::duration<double>(PUMP_INTERVAL).count()) {
        pump();
    }
}

void ReplyReader::pump() {
    if (pump_) {
        pump_();
    }
    last_pump_ = clock_.now();
}

}  // namespace kavrel::link
