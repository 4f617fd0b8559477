// kavrelctl's display language, from --lang or LANG, and its texts rendered in it.
#pragma once

#include <QString>
#include <optional>

#include "core/records/radio_text.h"

namespace kavrel::ctl {

enum class Language { English, Japanese };

inline const QString LANGUAGE_ENGLISH_CODE = QStringLiteral("en");
inline const QString LANGUAGE_JAPANESE_CODE = QStringLiteral("ja");

// The language a --lang code names ("en" or "ja"), or nothing.
std::optional<Language> language_of_code(const QString& code);

// --lang when given, else Japanese for a LANG beginning with "ja", else English.
Language display_language(const std::optional<Language>& chosen, const QString& lang_variable);

// A source text (kavrelctl's own, or the engine's and the window's) in the display language.
QString render_text(const QString& source, Language language);

// render_text for the engine's checks and exchanges.
records::Translate translator_for(Language language);

}  // namespace kavrel::ctl
