// Reply lines from the device: decoding, and the one reading rule every reply loop follows.
#include "configurator/link/reply_lines.h"

#include <QStringDecoder>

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
      limit_(limit_seconds) {}

std::optional<QString> ReplyReader::next() {
    while (clock_.now() - started_ < limit_) {
        const QString line = normalize_received_line(connection_.read_line(pump_));
        if (!line.isEmpty()) {
            return line;
        }
        if (pump_) {
            pump_();
        }
    }
    return std::nullopt;
}

}  // namespace kavrel::link
