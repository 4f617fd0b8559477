// Rigmock's switches: accepted forms, and a hostile table where every bad value exits with
// status 2 naming its switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rigmock/command_line.h"

namespace rigmock {
namespace {

using radios::RadioModel;

// Runs whole argument lists through read_command_line and checks the outcome it returns, without
// starting the program. Good lists must leave the exit status unset and fill the options, while
// bad ones must give the usage status, an empty standard output and an error that opens with the
// switch at fault. The address helpers are also tried directly.
TEST(CommandLineSwitches, AcceptedFormsSetTheStartOptions) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        StartOptions expected;
    };
    // Expected options stand in the order radio, port, speed, address, echo, connect, with
    // std::nullopt or false for what was not given. The address is hexadecimal with or without its
    // prefix, so "42" becomes 0x42.
    const std::vector<Case> cases = {
        {"nothing", {}, {}},
        {"every switch",
         {"--radio", "ic9700", "--port", "/tmp/any path", "--speed", "19200", "--civ-address",
          "0xa4", "--echo", "off", "--connect"},
         {RadioModel::Ic9700, "/tmp/any path", 19200, 0xA4, false, true}},
        {"joined values",
         {"--radio=ft847", "--speed=4800"},
         {RadioModel::Ft847, std::nullopt, 4800, std::nullopt, std::nullopt, false}},
        {"the radio after its speed and address",
         {"--civ-address", "42", "--radio", "ic820h", "--speed", "300"},
         {RadioModel::Ic820h, std::nullopt, 300, 0x42, std::nullopt, false}},
        {"the TS-2000 by name",
         {"--radio", "ts2000", "--port", "COM5", "--connect"},
         {RadioModel::Ts2000, "COM5", std::nullopt, std::nullopt, std::nullopt, true}},
    };
    for (const Case& c : cases) {
        const CommandLineOutcome outcome = read_command_line(c.arguments);
        EXPECT_FALSE(outcome.exit_status.has_value()) << c.name << ": " << outcome.to_stderr;
        EXPECT_EQ(outcome.options, c.expected) << c.name;
    }
}

TEST(CommandLineSwitches, HelpListsEverySwitch) {
    const CommandLineOutcome outcome = read_command_line({"--help"});
    for (const char* name :
         {"--radio", "--port", "--speed", "--civ-address", "--echo", "--connect"}) {
        EXPECT_NE(outcome.to_stdout.find(name), std::string::npos) << name;
    }
}

TEST(CommandLineSwitches, BadValuesExitTwoNamingTheSwitch) {
    struct Case {
        std::vector<std::string> arguments;
        const char* named;
    };
    // A hundred thousand digits overflow the built-in integer types and also test that the message
    // stays short.
    const std::string huge(100000, '9');
    // Some values are bad only in their setting: speed 115200 is refused with ft847, and an
    // address is refused with ft847 or with no radio. Others have the right form but a refused
    // value, such as address 0xE0, which fits in a byte. In the last row the bad speed must be
    // named although --connect stands before it.
    const std::vector<Case> cases = {
        {{"--radio", "ic9701"}, "--radio"},
        {{"--radio"}, "--radio"},
        {{"--radio="}, "--radio"},
        {{"--radio", "IC9700"}, "--radio"},
        {{"--radio", "ic9700\x1b[31m"}, "--radio"},
        {{"--port", ""}, "--port"},
        {{"--port", "/dev/tty\x01"}, "--port"},
        {{"--port"}, "--port"},
        {{"--speed", "fast"}, "--speed"},
        {{"--speed", "-9600"}, "--speed"},
        {{"--speed", "9600\n"}, "--speed"},
        {{"--speed", huge}, "--speed"},
        {{"--speed", "1234"}, "--speed"},
        {{"--radio", "ft847", "--speed", "115200"}, "--speed"},
        {{"--radio", "ic820h", "--speed", "19200"}, "--speed"},
        {{"--radio", "ic9700", "--civ-address", "0x1G"}, "--civ-address"},
        {{"--radio", "ic9700", "--civ-address", "0x100"}, "--civ-address"},
        {{"--radio", "ic9700", "--civ-address", "0x01"}, "--civ-address"},
        {{"--radio", "ic9700", "--civ-address", "0xE0"}, "--civ-address"},
        {{"--radio", "ic820h", "--civ-address", "0xF0"}, "--civ-address"},
        {{"--radio", "ic9700", "--civ-address", ""}, "--civ-address"},
        {{"--civ-address", "0xA2"}, "--civ-address"},
        {{"--radio", "ft847", "--civ-address", "0xA2"}, "--civ-address"},
        {{"--radio", "ic9700", "--echo", "maybe"}, "--echo"},
        {{"--radio", "ic9700", "--echo"}, "--echo"},
        {{"--radio", "ft847", "--echo", "on"}, "--echo"},
        {{"--connect"}, "--connect"},
        {{"--radio", "ic9700", "--connect", "--speed", huge}, "--speed"},
    };
    for (const Case& c : cases) {
        const CommandLineOutcome outcome = read_command_line(c.arguments);
        const std::string& err = outcome.to_stderr;
        EXPECT_EQ(outcome.exit_status, EXIT_USAGE) << c.named;
        EXPECT_TRUE(outcome.to_stdout.empty()) << c.named;
        EXPECT_NE(err.find(std::string("error: ") + c.named), std::string::npos) << err;
        // Control characters of a value never reach the terminal, and a huge value is cut.
        EXPECT_TRUE(std::none_of(err.begin(), err.end(), [](char ch) {
            // Without the cast, bytes from 0x80 up would be negative where char is signed, and
            // would count as control characters.
            return static_cast<unsigned char>(ch) < 0x20 && ch != '\n';
        })) << c.named;
        EXPECT_LT(err.size(), 1000u) << c.named;
    }
}

TEST(CommandLineSwitches, CivAddressTextsAreZeroPaddedUpperCase) {
    EXPECT_EQ(civ_address_text(0x0a), "0x0A");
    // Prefix and digits are read in either case.
    EXPECT_EQ(parse_civ_address("0XdF"), 0xDF);
    // A prefix with no digits is no address.
    EXPECT_EQ(parse_civ_address("0x"), std::nullopt);
}

}  // namespace
}  // namespace rigmock
