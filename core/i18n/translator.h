// The translator: renders a source text (English caption or Japanese message) in the display
// language. Always call it as kavrel::i18n::translate; QObject::tr is a different function.
#pragma once

#include <QString>

namespace kavrel::i18n {

inline const QString JAPANESE = QStringLiteral("Japanese");
inline const QString ENGLISH = QStringLiteral("English");

// `display_language` is "Japanese" for the Japanese path; any other text is the English path.
QString translate(const QString& text, const QString& display_language);

}  // namespace kavrel::i18n
