// A program's own texts over the engine's: the translator a program renders with when it has
// texts of its own beside the engine's (kavrelctl's, the configurator window's).
#pragma once

#include <QHash>
#include <QString>
#include <span>

#include "core/i18n/translation_tables.h"

namespace kavrel::i18n {

class ProgramTranslator {
  public:
    // `program_rows`: the program's English source texts with their Japanese. `program_messages`:
    // the program's Japanese source messages with their English; each is shown in English on the
    // English path, and its English text in Japanese on the Japanese path. None of the sources is
    // a source text of the engine's tables.
    explicit ProgramTranslator(std::span<const TextPair> program_rows,
                               std::span<const TextPair> program_messages = {});

    // The program's own text in the display language, or what kavrel::i18n::translate gives.
    QString translate(const QString& text, const QString& display_language) const;

  private:
    QHash<QString, QString> program_ja_;
    QHash<QString, QString> program_en_;
};

}  // namespace kavrel::i18n
