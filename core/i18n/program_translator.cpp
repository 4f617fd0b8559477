// A program's own texts looked up before the engine's tables.
#include "core/i18n/program_translator.h"

#include "core/i18n/translator.h"

namespace kavrel::i18n {

ProgramTranslator::ProgramTranslator(std::span<const TextPair> program_rows) {
    program_ja_.reserve(static_cast<qsizetype>(program_rows.size()));
    for (const TextPair& row : program_rows) {
        program_ja_.insert(QString::fromUtf8(row.source), QString::fromUtf8(row.shown));
    }
}

QString ProgramTranslator::translate(const QString& text, const QString& display_language) const {
    if (display_language == JAPANESE) {
        const auto own = program_ja_.constFind(text);
        if (own != program_ja_.constEnd()) {
            return own.value();
        }
    }
    return i18n::translate(text, display_language);
}

}  // namespace kavrel::i18n
