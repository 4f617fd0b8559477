// Window positions in the store: x and y as decimal integers, possibly negative.
#include "core/store/window_position.h"

#include "core/store/ini_keys.h"

namespace kavrel::store {
namespace {

bool is_ascii_digit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Only plain signed decimal counts; "1.5", " 3" or other scripts' digits are not positions.
std::optional<int> read_integer(const QString& text) {
    const qsizetype digits_start = (text.startsWith(u'-') || text.startsWith(u'+')) ? 1 : 0;
    if (text.size() == digits_start) {
        return std::nullopt;
    }
    for (qsizetype i = digits_start; i < text.size(); ++i) {
        if (!is_ascii_digit(text[i])) {
            return std::nullopt;
        }
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

std::optional<QPoint> read_position(const IniStore& store, const QString& section) {
    if (!store.has_key(section, KEY_X) || !store.has_key(section, KEY_Y)) {
        return std::nullopt;
    }
    const std::optional<int> x = read_integer(store.get(section, KEY_X));
    const std::optional<int> y = read_integer(store.get(section, KEY_Y));
    if (!x || !y) {
        return std::nullopt;
    }
    return QPoint(*x, *y);
}

void write_position(IniStore& store, const QString& section, QPoint position) {
    store.ensure_section(section);
    store.set(section, KEY_X, QString::number(position.x()));
    store.set(section, KEY_Y, QString::number(position.y()));
}

}  // namespace kavrel::store
