// Rigmock's command line: help, and the switches that let a script or a test run it without
// clicks (radio, port, speed, CI-V address, bus echo, connect at start-up, faults, headless runs).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rigmock/radios/radio_models.h"
#include "rigmock/serial_worker.h"

namespace rigmock {

inline constexpr int EXIT_USAGE = 2;

// What the switches chose; anything not given keeps the window's own default.
struct StartOptions {
    radios::RadioModel radio = radios::RadioModel::Ts2000;
    std::optional<std::string> port;
    std::optional<int> speed;
    std::optional<int> civ_address;
    std::optional<bool> echo;
    bool connect = false;

    bool operator==(const StartOptions&) const = default;
};

struct CommandLineOutcome {
    std::optional<int> exit_status;  // none: open the window
    std::string to_stdout;
    std::string to_stderr;
    StartOptions options;
    // The faults injected into every connection's replies; none unless asked for.
    WorkerFaults faults;
    // Headless runs: the worker alone, its log on standard output and appended to the file.
    bool no_window = false;
    std::optional<std::string> log_file;
};

// The arguments after the program name.
CommandLineOutcome read_command_line(const std::vector<std::string>& arguments);

// "0xNN" (the prefix optional, either case) as a number, or nothing.
std::optional<int> parse_civ_address(const std::string& text);

// A CI-V address as the window and the log show it: "0x" and two upper-case digits.
std::string civ_address_text(int address);

}  // namespace rigmock
