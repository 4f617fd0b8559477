// Rigmock's command line: only the help option is known.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rigmock {

inline constexpr int EXIT_USAGE = 2;

struct CommandLineOutcome {
    std::optional<int> exit_status;  // none: open the window
    std::string to_stdout;
    std::string to_stderr;
};

// The arguments after the program name.
CommandLineOutcome read_command_line(const std::vector<std::string>& arguments);

}  // namespace rigmock
