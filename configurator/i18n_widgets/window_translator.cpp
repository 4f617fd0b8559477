// The window's translator: its own rows looked up before the engine's tables.
#include "configurator/i18n_widgets/window_texts.h"
#include "core/i18n/program_translator.h"

namespace kavrel::i18n {
namespace {

const ProgramTranslator& translator() {
    static const ProgramTranslator composed(window_japanese_rows(), window_english_rows());
    return composed;
}

}  // namespace

QString window_translate(const QString& text, const QString& display_language) {
    return translator().translate(text, display_language);
}

}  // namespace kavrel::i18n
