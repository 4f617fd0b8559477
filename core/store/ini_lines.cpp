// Splitting INI text into decoded, numbered lines.
#include "core/store/ini_lines.h"

#include <QStringDecoder>

namespace kavrel::store {
namespace {

const QByteArray UTF8_BOM = QByteArrayLiteral("\xEF\xBB\xBF");
constexpr char LINE_FEED = '\n';
constexpr char CARRIAGE_RETURN = '\r';
constexpr QChar HEADER_OPEN = u'[';
constexpr QChar HEADER_CLOSE = u']';
constexpr QStringView COMMENT_LEADERS = u"#;";

// Decoding each line with its own Stateless decoder confines a bad byte to that line; the others
// keep valid_utf8 true. ConvertInitialBom keeps a byte-order mark at the start of a later line as
// a character.
IniLine decoded(int number, QByteArrayView raw) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    const QString line = decoder.decode(raw);
    return {number, line.trimmed(), !decoder.hasError()};
}

}  // namespace

std::vector<IniLine> split_ini_lines(const QByteArray& bytes) {
    QByteArrayView rest(bytes);
    if (rest.startsWith(UTF8_BOM)) {
        rest = rest.sliced(UTF8_BOM.size());
    }
    std::vector<IniLine> lines;
    int number = 0;
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf(LINE_FEED);
        QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        if (line.endsWith(CARRIAGE_RETURN)) {
            line.chop(1);
        }
        lines.push_back(decoded(++number, line));
    }
    return lines;
}

bool is_blank_or_comment(const QString& text) {
    return text.isEmpty() || COMMENT_LEADERS.contains(text.front());
}

std::optional<QString> section_header_name(const QString& text) {
    // "[]" passes and gives an empty name, which check_section() refuses later.
    if (text.size() < 2 || text.front() != HEADER_OPEN || text.back() != HEADER_CLOSE) {
        return std::nullopt;
    }
    return text.mid(1, text.size() - 2);
}

}  // namespace kavrel::store
