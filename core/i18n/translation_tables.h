// The translator's two tables, as written rows and as the lookup maps built from them once.
#pragma once

#include <QHash>
#include <QString>
#include <span>

namespace kavrel::i18n {

// One row of a table: a source text and the text shown for it in the other language (UTF-8).
struct TextPair {
    const char* source;
    const char* shown;
};

// The written rows: English source text to Japanese (without the reverse message entries), and
// Japanese source message to English.
std::span<const TextPair> ui_ja_rows();
std::span<const TextPair> message_en_rows();

// MESSAGE_EN: Japanese source message to English text. Keys are whole texts.
const QHash<QString, QString>& message_en();

// UI_JA: English source text to Japanese text, including the reverse of every MESSAGE_EN entry
// whose two sides differ.
const QHash<QString, QString>& ui_ja();

}  // namespace kavrel::i18n
