// The process's standard streams as kavrelctl's console.
#include "kavrelctl/console.h"

#include <cstdio>
#include <string>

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

}  // namespace

StandardConsole::StandardConsole()
    : error_is_terminal_(is_terminal(stderr)), input_is_terminal_(is_terminal(stdin)) {}

void StandardConsole::out(const QString& text) {
    progress({});
    write_to(stdout, text);
}

void StandardConsole::err(const QString& text) {
    progress({});
    write_to(stderr, text);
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
