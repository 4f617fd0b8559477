// The one-line progress display: how many terminal columns a text takes, and what to write so a
// new line fully covers the one before.
#pragma once

#include <QString>

namespace kavrel::ctl {

// Columns on a terminal: East Asian wide and fullwidth characters take two, combining marks,
// zero-width characters and control characters none, everything else one.
qsizetype terminal_columns(const QString& text);

// What replaces a progress line `previous_columns` wide with `line`: a carriage return and the
// line, and where the old one was wider, blanks over its rest and the line again.
QString progress_redraw(const QString& line, qsizetype previous_columns);

}  // namespace kavrel::ctl
