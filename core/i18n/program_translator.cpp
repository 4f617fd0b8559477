// A program's own texts looked up before the engine's tables.
#include "core/i18n/program_translator.h"

#include <string_view>

#include "core/i18n/translator.h"

namespace kavrel::i18n {

// Looks a text up in a program's own hashes and falls back on the engine's translate(). The
// constructor decodes the rows once: program rows fill the Japanese hash, while messages fill the
// English one and, reversed, the Japanese one.
ProgramTranslator::ProgramTranslator(std::span<const TextPair> program_rows,
                                     std::span<const TextPair> program_messages) {
    program_ja_.reserve(static_cast<qsizetype>(program_rows.size() + program_messages.size()));
    program_en_.reserve(static_cast<qsizetype>(program_messages.size()));
    for (const TextPair& row : program_rows) {
        program_ja_.insert(QString::fromUtf8(row.source), QString::fromUtf8(row.shown));
    }
    for (const TextPair& row : program_messages) {
        program_en_.insert(QString::fromUtf8(row.source), QString::fromUtf8(row.shown));
        // A message whose English text equals its source has nothing to translate back.
        if (std::string_view{row.source} != std::string_view{row.shown}) {
            program_ja_.insert(QString::fromUtf8(row.shown), QString::fromUtf8(row.source));
        }
    }
}

QString ProgramTranslator::translate(const QString& text, const QString& display_language) const {
    const QHash<QString, QString>& own_texts =
        display_language == JAPANESE ? program_ja_ : program_en_;
    const auto own = own_texts.constFind(text);
    if (own != own_texts.constEnd()) {
        return own.value();
    }
    // A text already in the display language has no own entry. A Japanese source message on the
    // Japanese path comes through here and returns unchanged, as the engine's tables do not hold
    // it either.
    return i18n::translate(text, display_language);
}

}  // namespace kavrel::i18n
