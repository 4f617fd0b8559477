// The name and value rules of settings.ini, shared by the store and the file reader.
#include "core/store/ini_rules.h"

namespace kavrel::store {
namespace {

constexpr QChar PERCENT = u'%';

bool has_line_break(QStringView text) {
    return text.contains(u'\n') || text.contains(u'\r');
}

// A key starting with one of these would read back as a comment or a header.
bool starts_like_comment_or_header(QStringView key) {
    static constexpr QStringView LEADERS = u"#;[";
    return !key.isEmpty() && LEADERS.contains(key.front());
}

}  // namespace

// Walks the value pair by pair, stepping over the second half of each "%%". In "%%%" the first two
// pair up and the third is lone, as is a single "%" at the end.
bool has_lone_percent(QStringView value) {
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != PERCENT) {
            continue;
        }
        if (i + 1 >= value.size() || value[i + 1] != PERCENT) {
            return true;
        }
        ++i;
    }
    return false;
}

// The replacement runs left to right without overlap, so "%%%%" becomes "%%".
QString undouble_percent(QStringView value) {
    QString result = value.toString();
    result.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return result;
}

QString double_percent(QStringView value) {
    QString result = value.toString();
    result.replace(QStringLiteral("%"), QStringLiteral("%%"));
    return result;
}

IniFault check_value(QStringView value) {
    return has_line_break(value) ? IniFault::LineBreak : IniFault::None;
}

IniFault check_file_value(QStringView value) {
    const IniFault fault = check_value(value);
    if (fault != IniFault::None) {
        return fault;
    }
    return has_lone_percent(value) ? IniFault::LonePercent : IniFault::None;
}

IniFault check_key(QStringView key) {
    // Comparing sizes after trimming finds blanks at either end. Upper case is not refused;
    // callers lower the key first.
    const bool bad = key.isEmpty() || key.trimmed().size() != key.size() || has_line_break(key) ||
                     key.contains(u'=') || key.contains(u':') || starts_like_comment_or_header(key);
    return bad ? IniFault::BadKey : IniFault::None;
}

IniFault check_section(QStringView section) {
    // A "]" inside the name is allowed: "a]b" is written "[a]b]", and section_header_name()
    // removes only the outer pair.
    const bool bad = section.isEmpty() || has_line_break(section);
    return bad ? IniFault::BadSection : IniFault::None;
}

}  // namespace kavrel::store
