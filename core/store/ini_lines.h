// The lines of an INI text as every reader of one sees them: decoded, numbered, trimmed, with
// the section header and comment shapes recognised. What a line means is each reader's own rule.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace kavrel::store {

struct IniLine {
    int number = 0;  // counted from 1
    // The line decoded as UTF-8 without its line end, blanks at both ends removed. A byte-order
    // mark that opens the text is dropped; one anywhere else is kept as a character.
    QString text;
    bool valid_utf8 = true;  // false: the line's bytes are not UTF-8, and `text` is a best effort
};

// Splits at line feeds; a carriage return before one belongs to the line end.
std::vector<IniLine> split_ini_lines(const QByteArray& bytes);

// An empty line, or one starting with "#" or ";".
bool is_blank_or_comment(const QString& text);

// The name between "[" and "]" for a line shaped like a section header; nothing otherwise.
std::optional<QString> section_header_name(const QString& text);

}  // namespace kavrel::store
