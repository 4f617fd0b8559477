// The process's standard streams as kavrelctl's console.
#include "kavrelctl/console.h"

#include <QStringList>
#include <cstdio>
#include <string>

#include "core/link/line_masking.h"
#include "kavrelctl/progress_line.h"

#ifdef _WIN32
#include <io.h>
#define KAVREL_ISATTY _isatty
#define KAVREL_FILENO _fileno
#else
#include <unistd.h>
#define KAVREL_ISATTY isatty
#define KAVREL_FILENO fileno
#endif

namespace kavrel::ctl {
namespace {

bool is_terminal(std::FILE* stream) {
    return KAVREL_ISATTY(KAVREL_FILENO(stream)) != 0;
}

void write_to(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// Messages may quote the unit and the file; their control characters are escaped line by line
// as in the trace, so that neither can drive the terminal.
QString visible_lines(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        line = link::escape_controls(line);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

StandardConsole::StandardConsole()
    : error_is_terminal_(is_terminal(stderr)), input_is_terminal_(is_terminal(stdin)) {}

void StandardConsole::out(const QString& text) {
    progress({});
    write_to(stdout, text);
}

void StandardConsole::err(const QString& text) {
    progress({});
    write_to(stderr, visible_lines(text));
}

// Carriage return and blanks over the old line work on every terminal, escape codes not on all.
void StandardConsole::progress(const QString& line) {
    if (!error_is_terminal_ || (line.isEmpty() && progress_width_ == 0)) {
        return;
    }
    const QString shown = progress_redraw(line, progress_width_);
    progress_width_ = terminal_columns(line);
    write_to(stderr, shown);
}

bool StandardConsole::can_ask() const {
    return input_is_terminal_;
}

std::optional<QString> StandardConsole::read_answer() {
    std::string line;
    int c = 0;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n') {
        line.push_back(static_cast<char>(c));
    }
    if (c == EOF && line.empty()) {
        return std::nullopt;
    }
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())).trimmed();
}

}  // namespace kavrel::ctl
