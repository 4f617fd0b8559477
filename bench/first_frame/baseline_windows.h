// The two windows every program's first frame is held against, run in a process of their own.
#pragma once

#include <QString>

namespace kavrel::bench {

inline const QString EMPTY_WINDOW = QStringLiteral("empty");
inline const QString LABEL_WINDOW = QStringLiteral("label");
// What the label shows: one line of Japanese, so it pays for the font database and a Japanese
// font as any window with captions does.
inline const QString LABEL_TEXT = QStringLiteral("設定を読み込みます");

// Shows an empty QWidget, or a QLabel with LABEL_TEXT, at the given size and runs the event loop.
int run_baseline_window(int argc, char** argv, const QString& kind, int width, int height);

}  // namespace kavrel::bench
