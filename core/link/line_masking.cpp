// Hiding passwords in received lines, and making the device's control characters harmless.
#include "core/link/line_masking.h"

#include <algorithm>
#include <vector>

namespace kavrel::link {

namespace {

// Masks a received line in two passes: mask_structure hides values by the line's layout, then
// mask_secrets hides known passwords wherever they stand. mask keeps place_ between calls, so the
// pieces of one line must be passed in order, while mask_line works on a place of its own. The two
// functions at the end deal with control characters separately and expect text that is already
// masked.
const QChar KEY_VALUE_SEPARATOR = u'=';

bool is_control(char16_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// The longest text that can decide how a line is masked: a password key with its "=", or a
// command word with its separator. A first piece no longer than this may hide its key behind
// the cut.
qsizetype longest_trigger(const QList<SecretFieldLine>& field_lines) {
    // With no field lines this is 14: the 13 characters of SMTP_PASSWORD and its "=".
    qsizetype longest = 0;
    for (const QString& key : SECRET_KEYS) {
        longest = std::max(longest, key.size() + 1);
    }
    for (const SecretFieldLine& shape : field_lines) {
        longest = std::max(longest, shape.command.size() + 1);
    }
    return longest;
}

QString reversed(const QString& text) {
    QString out(text.size(), Qt::Uninitialized);
    std::reverse_copy(text.cbegin(), text.cend(), out.begin());
    return out;
}

// The longest k below the length of `secret` such that `text` ends with the first k characters
// of `secret`, found in linear time (a device controls `text`, and a secret can be long).
qsizetype overlap(const QString& text, const QString& secret) {
    const qsizetype m = secret.size();
    if (m < 2) {
        return 0;
    }
    // border[i] is the length of the longest proper prefix of `secret` that also ends at i, so a
    // mismatch falls back without rereading `text`. For secret "abac" and text "abab", the last b
    // fails at 3 matched, falls back to border[2] = 1, matches there and gives 2.
    std::vector<qsizetype> border(static_cast<std::size_t>(m), 0);
    for (qsizetype i = 1, k = 0; i < m; ++i) {
        while (k > 0 && secret[i] != secret[k]) {
            k = border[static_cast<std::size_t>(k - 1)];
        }
        k += secret[i] == secret[k] ? 1 : 0;
        border[static_cast<std::size_t>(i)] = k;
    }
    qsizetype matched = 0;
    for (const QChar c : text) {
        if (matched == m) {
            matched = border[static_cast<std::size_t>(m - 1)];
        }
        while (matched > 0 && c != secret[matched]) {
            matched = border[static_cast<std::size_t>(matched - 1)];
        }
        matched += c == secret[matched] ? 1 : 0;
    }
    return matched == m ? border[static_cast<std::size_t>(m - 1)] : matched;
}

}  // namespace

LineMasker::LineMasker(QList<SecretFieldLine> field_lines, const QStringList& secrets)
    : field_lines_(std::move(field_lines)) {
    for (const QString& secret : secrets) {
        add_secret(secret);
    }
}

void LineMasker::add_secret(const QString& value) {
    // Replies are trimmed on receipt, so a password with outer spaces may arrive without them and
    // needs both forms. An empty form must stay out, since QString::replace would insert the mask
    // around every character.
    for (const QString& form : {value, value.trimmed()}) {
        if (!form.isEmpty() && !secrets_.contains(form)) {
            secrets_.append(form);
        }
    }
    std::stable_sort(secrets_.begin(), secrets_.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

QString LineMasker::mask(const QString& text, bool starts_line, bool ends_line) {
    // The layout pass must see the text as received: replacing a known password first could
    // swallow a separator and shift the field positions.
    return mask_secrets(mask_structure(text, starts_line, ends_line, place_), starts_line,
                        ends_line);
}

QString LineMasker::mask_line(const QString& line) const {
    Place place;
    return mask_secrets(mask_structure(line, true, true, place), true, true);
}

QString LineMasker::mask_structure(const QString& text, bool starts_line, bool ends_line,
                                   Place& place) const {
    // A continued piece is judged only by what its line's earlier pieces left in `place`; an "="
    // or a command word in it means nothing.
    if (!starts_line) {
        switch (place.mode) {
            case Mode::Plain:
                return text;
            case Mode::MaskedValue:
                return MASKED_VALUE;
            case Mode::FieldLine:
                return mask_fields(text, 0, place);
        }
    }
    place = {};
    for (qsizetype index = 0; index < field_lines_.size(); ++index) {
        const SecretFieldLine& shape = field_lines_[index];
        // The separator is part of the prefix, so a longer word that merely begins with the
        // command does not match.
        const QString prefix = shape.command + shape.separator;
        if (text.startsWith(prefix)) {
            place = {Mode::FieldLine, index, 0};
            return prefix + mask_fields(text, prefix.size(), place);
        }
    }
    // Only the first "=" splits key from value, so "PASS=a=b" becomes "PASS=********". An empty
    // value is masked as well.
    const qsizetype equals = text.indexOf(KEY_VALUE_SEPARATOR);
    if (equals >= 0) {
        if (SECRET_KEYS.contains(text.left(equals).trimmed())) {
            place.mode = Mode::MaskedValue;
            return text.left(equals + 1) + MASKED_VALUE;
        }
        return text;
    }
    // The key may be cut, as in "PA" followed by "SS=x", so the pieces that follow are hidden
    // whole. This piece itself is returned as it is.
    if (!ends_line && text.size() <= longest_trigger(field_lines_)) {
        place.mode = Mode::MaskedValue;
    }
    return text;
}

// Copies separators and open fields and writes one mask per password field, whatever its length.
// With separator "," and position 1, "a,b,c" becomes "a,********,c"; an empty password field stays
// empty. place.field carries over to the next piece, so a field cut in two is masked in both.
QString LineMasker::mask_fields(const QString& text, qsizetype from, Place& place) const {
    const SecretFieldLine& shape = field_lines_[place.shape];
    QString out;
    out.reserve(text.size() - from);
    bool masked_here = false;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == shape.separator) {
            ++place.field;
            masked_here = false;
            out += c;
        } else if (!shape.positions.contains(place.field)) {
            out += c;
        } else if (!masked_here) {
            out += MASKED_VALUE;
            masked_here = true;
        }
    }
    return out;
}

QString LineMasker::mask_secrets(QString text, bool starts_line, bool ends_line) const {
    for (const QString& secret : secrets_) {
        text.replace(secret, MASKED_VALUE);
    }
    // A password cut by the piece boundary: hide the part on this side of the cut.
    qsizetype head = 0;
    qsizetype tail = 0;
    for (const QString& secret : secrets_) {
        if (!starts_line) {
            // Reversing both strings turns the search for a secret's end at the start of the piece
            // into the prefix search of overlap. For secret "hunter", a continued piece "ter x"
            // gives 3. Whole occurrences are already replaced, so one character less than the
            // secret is enough to look at.
            head = std::max(head,
                            overlap(reversed(text.first(std::min(text.size(), secret.size() - 1))),
                                    reversed(secret)));
        }
        if (!ends_line) {
            tail = std::max(tail,
                            overlap(text.last(std::min(text.size(), secret.size() - 1)), secret));
        }
    }
    // The two hidden parts meet or overlap, so one mask stands for the whole piece. Past this test
    // at least one character lies between them, and neither cut below can reach into the other.
    if (head + tail >= text.size() && (head > 0 || tail > 0)) {
        return MASKED_VALUE;
    }
    if (tail > 0) {
        text = text.first(text.size() - tail) + MASKED_VALUE;
    }
    if (head > 0) {
        text = MASKED_VALUE + text.sliced(head);
    }
    return text;
}

namespace {

// `text` with every control character but tab replaced by what `replacement` gives for it.
template <typename Replacement>
QString replace_controls(const QString& text, Replacement replacement) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == u'\t' || !is_control(code)) {
            out += c;
        } else {
            out += replacement(code);
        }
    }
    return out;
}

}  // namespace

QString escape_controls(const QString& text) {
    return replace_controls(text, [](char16_t code) -> QString {
        switch (code) {
            case u'\n':
                return QStringLiteral("\\n");
            case u'\r':
                return QStringLiteral("\\r");
            case u'\v':
                return QStringLiteral("\\v");
            case u'\f':
                return QStringLiteral("\\f");
            default:
                return code < 0x80
                           ? QStringLiteral("\\x%1").arg(int(code), 2, 16, QLatin1Char('0'))
                           : QStringLiteral("\\u%1").arg(int(code), 4, 16, QLatin1Char('0'));
        }
    });
}

QString show_controls(const QString& text) {
    constexpr char16_t CONTROL_PICTURES = 0x2400;
    constexpr char16_t DELETE_PICTURE = 0x2421;
    return replace_controls(text, [](char16_t code) -> QString {
        // The pictures follow the order of the codes, so 0x1B becomes 0x241B. DEL lies outside
        // that run and needs its own constant.
        if (code < 0x20) {
            return QChar(char16_t(CONTROL_PICTURES + code));
        }
        return code == 0x7F ? QString(QChar(DELETE_PICTURE)) : QString();  // C1: left out
    });
}

}  // namespace kavrel::link
