// kavrelctl's display language and the translator over its own texts and the engine's.
#include "kavrelctl/language.h"

#include "core/i18n/program_translator.h"
#include "core/i18n/translator.h"
#include "kavrelctl/texts.h"

namespace kavrel::ctl {
namespace {

const QString JAPANESE_LANG_PREFIX = QStringLiteral("ja");

// Built on the first call, not at program start, and shared by all later calls, so the order in
// which files set up their static data does not matter to it.
const i18n::ProgramTranslator& translator() {
    static const i18n::ProgramTranslator composed(japanese_text_rows());
    return composed;
}

}  // namespace

std::optional<Language> language_of_code(const QString& code) {
    if (code == LANGUAGE_ENGLISH_CODE) {
        return Language::English;
    }
    if (code == LANGUAGE_JAPANESE_CODE) {
        return Language::Japanese;
    }
    return std::nullopt;
}

Language display_language(const std::optional<Language>& chosen, const QString& lang_variable) {
    if (chosen) {
        return *chosen;
    }
    // The match is on the exact first letters: ja_JP.UTF-8 gives Japanese, while an unset LANG, C
    // or JA_JP gives English.
    return lang_variable.startsWith(JAPANESE_LANG_PREFIX) ? Language::Japanese : Language::English;
}

QString render_text(const QString& source, Language language) {
    return translator().translate(source,
                                  language == Language::Japanese ? i18n::JAPANESE : i18n::ENGLISH);
}

records::Translate translator_for(Language language) {
    // Captures the language by value, so the returned function stays usable after this call ends.
    return [language](const QString& source) { return render_text(source, language); };
}

}  // namespace kavrel::ctl
