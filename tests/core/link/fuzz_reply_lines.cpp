// Fuzzes what becomes of a received line: a password is never shown however the line is cut,
// shown text holds no control character, and a line written and read back is the same line.
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "core/link/line_masking.h"
#include "core/link/reply_lines.h"

namespace {

using namespace kavrel::link;

bool has_control(const QString& text) {
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code != u'\t' && (code < 0x20 || (code >= 0x7F && code <= 0x9F))) {
            return true;
        }
    }
    return false;
}

// The line, masked piece by piece at the cuts the input chooses, and joined again.
QString masked_in_pieces(LineMasker& masker, const QString& line, const std::uint8_t* cuts,
                         std::size_t count) {
    QString joined;
    qsizetype from = 0;
    for (std::size_t i = 0; i <= count; ++i) {
        const qsizetype to =
            i < count ? std::min(line.size(), from + 1 + cuts[i] % 64) : line.size();
        joined +=
            masker.mask(line.sliced(from, to - from), i == 0, i == count || to == line.size());
        from = to;
        if (from == line.size()) {
            break;
        }
    }
    return joined;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    // Layout: secret length, cut count, the cuts, then the secret and the rest of the line.
    const std::size_t secret_size = 1 + data[0] % 12;
    const std::size_t cut_count = data[1] % 8;
    if (size < 2 + cut_count + secret_size) {
        return 0;
    }
    const std::uint8_t* cuts = data + 2;
    const QByteArray rest(reinterpret_cast<const char*>(data + 2 + cut_count),
                          static_cast<qsizetype>(size - 2 - cut_count));
    const QString secret = normalize_received_line(rest.first(secret_size));
    const QString line = QString::fromUtf8(rest.sliced(secret_size)) + secret +
                         QString::fromUtf8(rest.sliced(secret_size));

    // A password (one a mask could not be mistaken for) never shows, however the line is cut.
    LineMasker masker({{QStringLiteral("SAVEALL"), u'|', {1, 3}}}, {secret});
    const QString shown = masked_in_pieces(masker, line, cuts, cut_count);
    if (!secret.isEmpty() && !secret.contains(u'*') && shown.contains(secret)) {
        std::abort();
    }
    if (has_control(escape_controls(shown)) || has_control(show_controls(shown))) {
        std::abort();
    }

    // A command line written with its line feed reads back as the same text, trimmed.
    const QString command = normalize_received_line(rest);
    if (!command.contains(u'\n') && normalize_received_line(command.toUtf8() + '\n') != command) {
        std::abort();
    }
    return 0;
}
