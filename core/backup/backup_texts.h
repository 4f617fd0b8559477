// The backup file's own source texts: English, shown through the translator, whose tables hold
// their Japanese renderings.
#pragma once

#include <QString>

namespace kavrel::backup {

// Message templates for reading and writing backups: the callers look a text up through the
// translator and then fill in %1 to %3, so a rendering has to keep the markers.
inline const QString TEXT_NOT_A_BACKUP = QStringLiteral("%1: not a Kavrel settings backup.");
// %3 takes a reason that is already rendered and filled, so the reasons below name neither file
// nor line.
inline const QString TEXT_BAD_LINE = QStringLiteral("%1, line %2: %3");
inline const QString TEXT_MALFORMED_LINE = QStringLiteral("not a section or a KEY=value line");
inline const QString TEXT_UNKNOWN_SECTION = QStringLiteral("unknown section %1");
inline const QString TEXT_KEY_OUTSIDE_SECTION = QStringLiteral("a setting before any section");
inline const QString TEXT_KEY_IN_WRONG_SECTION = QStringLiteral("%1 does not belong in [%2]");
inline const QString TEXT_UNKNOWN_KEY = QStringLiteral("%1: unknown key");
inline const QString TEXT_UNKNOWN_KEY_NEAREST = QStringLiteral("%1: unknown key; did you mean %2?");
// With KEY, 07 and 7 this reads "KEY=07: SAVE sends this as 7; write KEY=7".
inline const QString TEXT_SAVE_FORM = QStringLiteral("%1=%2: SAVE sends this as %3; write %1=%3");
inline const QString TEXT_VALUE_TOO_LONG =
    QStringLiteral("%1: longer than a setting can be (%2 characters)");
inline const QString TEXT_DUPLICATE_KEY = QStringLiteral("%1 is given twice");
inline const QString TEXT_NOT_TEXT = QStringLiteral("%1: not UTF-8 text.");
inline const QString TEXT_TOO_LARGE = QStringLiteral("%1: larger than any backup (%2 bytes).");
inline const QString TEXT_IS_FOLDER = QStringLiteral("%1: is a folder.");
inline const QString TEXT_CANNOT_READ = QStringLiteral("%1: %2");
inline const QString TEXT_CANNOT_WRITE = QStringLiteral("Could not write %1: %2");
// Used without a lookup: it has no words, and its %2 is already translated.
inline const QString TEXT_KEY_VALUE = QStringLiteral("%1: %2");

}  // namespace kavrel::backup
