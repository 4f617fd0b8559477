// Rigmock without a window: the worker alone on the chosen port, its log on standard output
// (and appended to a log file when asked), until a stop request arrives.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "rigmock/command_line.h"

namespace rigmock {

inline constexpr int EXIT_PORT_FAILURE = 1;

// Where the run's lines go and what ends it. `stop_fd` becomes readable when the run must end
// (the read side of the program's signal pipe); -1 for none.
struct HeadlessIo {
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    int stop_fd = -1;
};

// Serves the radio the options name on their port until `stop_fd` is readable or the worker
// ends by itself. Gives 0 after a requested stop, EXIT_PORT_FAILURE after a port failure,
// EXIT_USAGE when the log file cannot be opened.
int run_headless(const CommandLineOutcome& outcome, const HeadlessIo& io);

// One line as the saved log holds it: the local time "HH:mm:ss", a blank, the text.
std::string saved_log_line(const std::string& text);

}  // namespace rigmock
