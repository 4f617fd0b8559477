// The configurator window's own texts, and the translator the window renders every text with:
// the window's rows first, then the engine's.
#pragma once

#include <QString>
#include <span>

#include "core/i18n/translation_tables.h"

namespace kavrel::i18n {

// The window's written rows: English source text to Japanese, and Japanese source text to
// English. None of their sources is a source text of the engine's tables.
std::span<const TextPair> window_japanese_rows();
std::span<const TextPair> window_english_rows();

// `text` (a window text or an engine text) in the display language, "Japanese" for the Japanese
// path and any other text for the English path.
QString window_translate(const QString& text, const QString& display_language);

}  // namespace kavrel::i18n
