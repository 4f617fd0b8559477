// Rigmock's command line: help to standard output, anything else refused with status 2.
#include "rigmock/command_line.h"

#include <algorithm>

namespace rigmock {

namespace {

constexpr char USAGE[] = "usage: Rigmock [-h]\n";
constexpr char DESCRIPTION[] =
    "Serial CAT simulator for Kavrel testing; not a complete TS-2000 emulator. "
    "Kavrel試験用シリアルCATシミュレーター。実機の完全な再現ではありません。\n";
constexpr char OPTIONS[] =
    "options:\n"
    "  -h, --help  show this help message and exit\n";
constexpr char HELP_SHORT[] = "-h";
constexpr char HELP_LONG[] = "--help";

bool is_help(const std::string& argument) {
    return argument == HELP_SHORT || argument == HELP_LONG;
}

}  // namespace

CommandLineOutcome read_command_line(const std::vector<std::string>& arguments) {
    const auto unknown = std::find_if_not(arguments.begin(), arguments.end(), is_help);
    if (unknown != arguments.end()) {
        return {EXIT_USAGE, "",
                std::string(USAGE) + "Rigmock: error: unrecognized argument: " + *unknown + "\n"};
    }
    if (!arguments.empty()) {
        return {0, std::string(USAGE) + "\n" + DESCRIPTION + "\n" + OPTIONS, ""};
    }
    return {};
}

}  // namespace rigmock
