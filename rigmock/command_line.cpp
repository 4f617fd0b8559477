// Rigmock's command line: help to standard output; a bad argument or value is named on standard
// error with status 2.
#include "rigmock/command_line.h"

#include "rigmock/fault_switches.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace rigmock {

namespace {

// Turns the argument list into a CommandLineOutcome and neither prints nor exits: texts and status
// go back to the caller. Each argument is looked up in a table that pairs a switch name with a
// function, which checks the value and stores it in the outcome. Rules that depend on several
// switches wait until the whole list is read, so --speed may come before the --radio it has to
// suit. Each step reports failure as a filled optional Refusal, and the first one ends the
// reading.
constexpr char USAGE[] =
    "usage: Rigmock [-h]\n"
    "       Rigmock [--radio MODEL] [--port PATH] [--speed N] [--civ-address 0xNN]\n"
    "               [--echo on|off] [--connect] [--faults LIST] [--silent-for S]\n"
    "               [--log-file PATH] [--no-window]\n";
constexpr char DESCRIPTION[] =
    "Serial CAT simulator for Kavrel testing; not a complete TS-2000 emulator. "
    "Kavrel試験用シリアルCATシミュレーター。実機の完全な再現ではありません。"
    " Plays a TS-2000, IC-9700, IC-820H or FT-847 / "
    "TS-2000・IC-9700・IC-820H・FT-847を模擬します。\n";
constexpr char OPTIONS[] =
    "options:\n"
    "  -h, --help          show this help message and exit\n"
    "  --radio MODEL       the radio to play: ts2000 (default), ic9700, ic820h or ft847\n"
    "  --port PATH         the serial port, listed by the system or not\n"
    "  --speed N           line speed in bps, one the radio offers (default: the radio's own)\n"
    "  --civ-address 0xNN  CI-V address of an Icom radio (default 0xA2 for the IC-9700,\n"
    "                      0x42 for the IC-820H)\n"
    "  --echo on|off       CI-V bus echo of an Icom radio (default on)\n"
    "  --connect           connect at start-up; exit with status 2 when that fails\n"
    "  --faults LIST       faults injected into the replies, any of drop=P, delay=MS,\n"
    "                      delay-p=P (1 when delay is given), corrupt=P, refuse=P (P from 0\n"
    "                      to 1) and seed=N (default 1), separated by commas\n"
    "  --silent-for S      send nothing for S seconds after connecting (power off)\n"
    "  --log-file PATH     append the log to PATH, as Save log writes it (with --no-window)\n"
    "  --no-window         serve --port without a window, logging to standard output, until\n"
    "                      SIGINT or SIGTERM; exit 1 when the port fails\n";
constexpr char HELP_SHORT[] = "-h";
constexpr char HELP_LONG[] = "--help";
constexpr char PROGRAM_ERROR[] = "Rigmock: error: ";
constexpr std::size_t MAX_SHOWN_VALUE = 80;
constexpr int MAX_HEX_DIGITS = 2;

// A value as the error message shows it: control and non-ASCII bytes escaped, cut when long.
std::string shown(const std::string& value) {
    std::string out;
    // The cut counts bytes before escaping, so 80 non-ASCII bytes still show as 320 characters. A
    // UTF-8 character split by the cut does no harm, as its bytes are escaped one by one.
    for (const char c : value.substr(0, MAX_SHOWN_VALUE)) {
        // Where char is signed, a byte such as 0xE3 would be negative and %02X would widen it to
        // FFFFFFE3.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F) {
            // Backslash, x, two digits and the closing null.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    if (value.size() > MAX_SHOWN_VALUE) {
        out += "...";
    }
    return "'" + out + "'";
}

// The reason alone: read_command_line puts the usage text and the program name in front. An empty
// optional of this type means success.
struct Refusal {
    std::string text;
};

// Built from the model table, so the error message follows it when a model is added.
std::string list_of_words() {
    std::string words;
    for (const radios::ModelInfo& info : radios::radio_models()) {
        words += (words.empty() ? "" : ", ") + std::string(info.switch_word);
    }
    return words;
}

std::string list_of_speeds(const radios::ModelInfo& info) {
    std::string speeds;
    for (const int speed : info.baud_rates) {
        speeds += (speeds.empty() ? "" : ", ") + std::to_string(speed);
    }
    return speeds;
}

// At most seven digits keeps the value to 9999999, which fits an int, so stoi cannot throw. Signs,
// spaces and points are refused. Whether the radio offers the speed is left to check_together,
// because the radio may not be known yet.
std::optional<int> parse_speed(const std::string& text) {
    constexpr std::size_t MAX_DIGITS = 7;
    if (text.empty() || text.size() > MAX_DIGITS ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoi(text);
}

// The switches that take a value, and what each does with it; an empty result means accepted.
using Taker = std::function<std::optional<Refusal>(CommandLineOutcome&, const std::string&)>;

struct ValueSwitch {
    const char* name;
    Taker take;
};

// A later --radio replaces an earlier one; a refused word leaves the radio as it was.
std::optional<Refusal> take_radio(CommandLineOutcome& outcome, const std::string& value) {
    StartOptions& options = outcome.options;
    const std::optional<radios::RadioModel> model = radios::model_for_switch_word(value);
    if (!model) {
        return Refusal{"--radio: invalid choice " + shown(value) + " (choose from " +
                       list_of_words() + ")"};
    }
    options.radio = *model;
    return std::nullopt;
}

// A path switch's value: refused when empty or when it holds control characters.
std::optional<Refusal> path_refusal(const std::string& name, const std::string& value) {
    if (value.empty()) {
        return Refusal{name + ": the path is empty"};
    }
    // The cast keeps the UTF-8 bytes of a non-ASCII path, negative where char is signed, from
    // counting as control characters.
    if (std::any_of(value.begin(), value.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
        return Refusal{name + ": control characters in " + shown(value)};
    }
    return std::nullopt;
}

std::optional<Refusal> take_port(CommandLineOutcome& outcome, const std::string& value) {
    if (auto refusal = path_refusal("--port", value)) {
        return refusal;
    }
    outcome.options.port = value;
    return std::nullopt;
}

std::optional<Refusal> take_speed(CommandLineOutcome& outcome, const std::string& value) {
    StartOptions& options = outcome.options;
    const std::optional<int> speed = parse_speed(value);
    if (!speed) {
        return Refusal{"--speed: " + shown(value) + " is not a whole number of bps"};
    }
    options.speed = speed;
    return std::nullopt;
}

// Checks the form only; the permitted range depends on the radio and is tested in check_together.
std::optional<Refusal> take_civ_address(CommandLineOutcome& outcome, const std::string& value) {
    StartOptions& options = outcome.options;
    const std::optional<int> address = parse_civ_address(value);
    if (!address) {
        return Refusal{"--civ-address: " + shown(value) + " is not a hexadecimal address 0xNN"};
    }
    options.civ_address = address;
    return std::nullopt;
}

std::optional<Refusal> take_echo(CommandLineOutcome& outcome, const std::string& value) {
    StartOptions& options = outcome.options;
    if (value != "on" && value != "off") {
        return Refusal{"--echo: invalid choice " + shown(value) + " (choose from on, off)"};
    }
    // "off" is stored as a given false, not left unset, so check_together can still refuse the
    // switch for a radio without CI-V.
    options.echo = value == "on";
    return std::nullopt;
}

std::optional<Refusal> take_faults(CommandLineOutcome& outcome, const std::string& value) {
    auto parsed = parse_fault_list(value);
    // The parser returns either settings or an error text that already names the switch, so the
    // text is passed on unchanged.
    if (auto* text = std::get_if<std::string>(&parsed)) {
        return Refusal{*text};
    }
    // Replaces the whole plan: a second --faults starts again from the defaults and keeps nothing
    // of the first.
    outcome.faults.plan = std::get<FaultSettings>(parsed);
    return std::nullopt;
}

std::optional<Refusal> take_silent_for(CommandLineOutcome& outcome, const std::string& value) {
    auto parsed = parse_silent_seconds(value);
    if (auto* text = std::get_if<std::string>(&parsed)) {
        return Refusal{*text};
    }
    // Kept beside the plan, not in it, so --faults and --silent-for may come in either order.
    outcome.faults.silent_for_seconds = std::get<double>(parsed);
    return std::nullopt;
}

std::optional<Refusal> take_log_file(CommandLineOutcome& outcome, const std::string& value) {
    if (auto refusal = path_refusal("--log-file", value)) {
        return refusal;
    }
    outcome.log_file = value;
    return std::nullopt;
}

// A new switch with a value needs a row here and its lines in USAGE and OPTIONS. Row order does
// not matter, since a name has to match in full or be followed by "=".
const ValueSwitch VALUE_SWITCHES[] = {
    {"--radio", take_radio},
    {"--port", take_port},
    {"--speed", take_speed},
    {"--civ-address", take_civ_address},
    {"--echo", take_echo},
    {"--faults", take_faults},
    {"--silent-for", take_silent_for},
    {"--log-file", take_log_file},
};

// The rules that tie the switches together, checked once all are read.
std::optional<Refusal> check_together(const StartOptions& options) {
    // Without --radio this is the TS-2000, the default, so a speed given alone is checked against
    // that radio.
    const radios::ModelInfo& info = radios::model_info(options.radio);
    if (options.speed && std::find(info.baud_rates.begin(), info.baud_rates.end(),
                                   *options.speed) == info.baud_rates.end()) {
        return Refusal{"--speed: " + std::to_string(*options.speed) + " is not a speed of the " +
                       std::string(info.label) + " (" + list_of_speeds(info) + ")"};
    }
    // Has to stay ahead of the range check below, which reads info.civ without testing it.
    if ((options.civ_address || options.echo) && !info.civ) {
        // When both switches were given, the address is the one named.
        const char* name = options.civ_address ? "--civ-address" : "--echo";
        return Refusal{std::string(name) + ": only for the IC-9700 and the IC-820H"};
    }
    // Both ends of the range are accepted.
    if (options.civ_address &&
        (*options.civ_address < info.civ->lowest || *options.civ_address > info.civ->highest)) {
        return Refusal{"--civ-address: " + civ_address_text(*options.civ_address) + " is outside " +
                       civ_address_text(info.civ->lowest) + " to " +
                       civ_address_text(info.civ->highest) + " for the " + std::string(info.label)};
    }
    // The matching rule for --no-window is in read_command_line, because that switch is not part
    // of StartOptions.
    if (options.connect && !options.port) {
        return Refusal{"--connect: needs --port"};
    }
    return std::nullopt;
}

// Reads one argument (and its value, when it takes one) at `at`; moves `at` past them.
std::optional<Refusal> read_argument(const std::vector<std::string>& arguments, std::size_t& at,
                                     CommandLineOutcome& outcome, bool& help) {
    // The index moves first, so below it already points at a possible value. The caller guarantees
    // that it is in range here.
    const std::string& argument = arguments[at++];
    if (argument == HELP_SHORT || argument == HELP_LONG) {
        help = true;
        return std::nullopt;
    }
    if (argument == "--connect") {
        outcome.options.connect = true;
        return std::nullopt;
    }
    if (argument == "--no-window") {
        outcome.no_window = true;
        return std::nullopt;
    }
    for (const ValueSwitch& s : VALUE_SWITCHES) {
        const std::string name = s.name;
        if (argument == name) {
            // The switch was the last argument, so there is nothing to take.
            if (at >= arguments.size()) {
                return Refusal{name + ": expected one value"};
            }
            return s.take(outcome, arguments[at++]);
        }
        if (argument.starts_with(name + "=")) {
            // Only the first "=" separates: "--faults=drop=0.1" hands over "drop=0.1". "--port="
            // hands over an empty value, which path_refusal turns down.
            return s.take(outcome, argument.substr(name.size() + 1));
        }
    }
    return Refusal{"unrecognized argument: " + argument};
}

}  // namespace

std::optional<int> parse_civ_address(const std::string& text) {
    std::string digits = text;
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        digits = digits.substr(2);
    }
    // Checked before stoi, which would itself accept leading spaces or a sign and throw on other
    // text. "0xA2" and "a2" both give 162, while "0x" alone leaves no digits and gives nothing.
    if (digits.empty() || digits.size() > MAX_HEX_DIGITS ||
        !std::all_of(digits.begin(), digits.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        })) {
        return std::nullopt;
    }
    return std::stoi(digits, nullptr, 16);
}

// The mask keeps the result to two digits, so four characters and the null fit the buffer.
std::string civ_address_text(int address) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", address & 0xFF);
    return text;
}

CommandLineOutcome read_command_line(const std::vector<std::string>& arguments) {
    CommandLineOutcome outcome;
    bool help = false;
    std::optional<Refusal> refusal;
    // No step in the loop head: read_argument moves the index by one or two.
    for (std::size_t at = 0; at < arguments.size() && !refusal;) {
        refusal = read_argument(arguments, at, outcome, help);
    }
    // Help skips the joint rules but not the reading: "-h --connect" shows help although no port
    // is given, while "-h" with an unknown switch is still an error.
    if (!refusal && !help) {
        refusal = check_together(outcome.options);
    }
    if (!refusal && !help && outcome.no_window && !outcome.options.port) {
        refusal = Refusal{"--no-window: needs --port"};
    }
    if (!refusal && !help && outcome.log_file && !outcome.no_window) {
        refusal = Refusal{"--log-file: only with --no-window"};
    }
    // Tested before help, so a refusal wins over it and nothing goes to standard output.
    if (refusal) {
        outcome.exit_status = EXIT_USAGE;
        outcome.to_stderr = std::string(USAGE) + PROGRAM_ERROR + refusal->text + "\n";
        return outcome;
    }
    if (help) {
        outcome.exit_status = 0;
        outcome.to_stdout = std::string(USAGE) + "\n" + DESCRIPTION + "\n" + OPTIONS;
    }
    // Without a refusal or help the exit status stays empty, which tells the caller to go on and
    // run.
    return outcome;
}

}  // namespace rigmock
