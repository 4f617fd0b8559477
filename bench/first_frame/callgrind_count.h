// Counts the instructions a program runs from its start to the end of its first paint, with
// valgrind's callgrind: a figure that stays the same however loaded the machine is.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kavrel::bench {

// Runs `program` (its path and arguments) under callgrind until its first paint is flushed to
// the screen, then ends it. Nothing when valgrind is missing or no paint came in time.
std::optional<double> instructions_to_first_paint(const std::vector<std::string>& program);

}  // namespace kavrel::bench
