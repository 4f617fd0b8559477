// Terminal columns by the East Asian width of each character, and the progress line's redraw.
#include "kavrelctl/progress_line.h"

#include <QList>
#include <array>

namespace kavrel::ctl {
namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// The wide and fullwidth blocks: Hangul Jamo, CJK and Yi, Hangul syllables, compatibility
// ideographs and forms, fullwidth forms, pictographs, and the supplementary ideograph planes.
constexpr std::array WIDE_RANGES{
    Range{0x1100, 0x115F},   Range{0x2329, 0x232A},   Range{0x2E80, 0x303E},
    Range{0x3040, 0xA4CF},   Range{0xAC00, 0xD7A3},   Range{0xF900, 0xFAFF},
    Range{0xFE10, 0xFE19},   Range{0xFE30, 0xFE6F},   Range{0xFF00, 0xFF60},
    Range{0xFFE0, 0xFFE6},   Range{0x1F300, 0x1F64F}, Range{0x1F900, 0x1F9FF},
    Range{0x20000, 0x2FFFD}, Range{0x30000, 0x3FFFD},
};

constexpr char32_t ZERO_WIDTH_SPACE = 0x200B;
constexpr char32_t ZERO_WIDTH_JOINER = 0x200D;

int columns_of(char32_t code_point) {
    const QChar::Category category = QChar::category(code_point);
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing ||
        category == QChar::Other_Control || category == QChar::Other_Format ||
        (code_point >= ZERO_WIDTH_SPACE && code_point <= ZERO_WIDTH_JOINER)) {
        return 0;
    }
    for (const Range& range : WIDE_RANGES) {
        if (code_point >= range.first && code_point <= range.last) {
            return 2;
        }
    }
    return 1;
}

}  // namespace

qsizetype terminal_columns(const QString& text) {
    qsizetype columns = 0;
    for (const uint code_point : text.toUcs4()) {
        columns += columns_of(code_point);
    }
    return columns;
}

QString progress_redraw(const QString& line, qsizetype previous_columns) {
    const QString carriage_return = QStringLiteral("\r");
    QString shown = carriage_return + line;
    const qsizetype columns = terminal_columns(line);
    if (previous_columns > columns) {
        shown += QString(previous_columns - columns, QLatin1Char(' ')) + carriage_return + line;
    }
    return shown;
}

}  // namespace kavrel::ctl
