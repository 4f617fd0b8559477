// Lets GoogleTest print QString values (and lists of them) as readable UTF-8 in failure reports.
#pragma once

#include <QString>
#include <ostream>

// Found by argument-dependent lookup, so it must live in QString's (global) namespace.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
