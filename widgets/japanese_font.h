// The application font both programs start with: the platform's own family for Latin text and a
// family that has every Japanese character, so that no caption needs a font found by searching.
#pragma once

#include <QString>

namespace kavrel::widgets {

// Installed with the programs' package (fonts-noto-cjk).
inline const QString JAPANESE_FAMILY = QStringLiteral("Noto Sans CJK JP");

// Makes the application font list JAPANESE_FAMILY after the platform's families. Latin text looks
// as before; Japanese text takes its glyphs from JAPANESE_FAMILY without a search through the
// installed fonts for every string. Call before the first window is built.
void add_japanese_family();

}  // namespace kavrel::widgets
