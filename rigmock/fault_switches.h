// The fault switches of the command line: "--faults drop=P,delay=MS,delay-p=P,corrupt=P,
// refuse=P,seed=N" and "--silent-for S", read into settings or refused with the bad item named.
#pragma once

#include <string>
#include <variant>

#include "rigmock/fault_plan.h"

namespace rigmock {

inline constexpr double MAX_SILENT_SECONDS = 86400.0;

// The settings, or the refusal's text naming the item that is wrong.
std::variant<FaultSettings, std::string> parse_fault_list(const std::string& text);

// Seconds from 0 to a day, a point allowed; the refusal's text otherwise.
std::variant<double, std::string> parse_silent_seconds(const std::string& text);

}  // namespace rigmock
