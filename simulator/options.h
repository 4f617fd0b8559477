// kavrel-sim's command line: the switches, their checks and the help text.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "simulator/fake_kavrel.h"

#include "simulator/doppler.h"

namespace kavrel::sim {

constexpr int DEFAULT_CAT_SPEED = 9600;
constexpr std::chrono::milliseconds DEFAULT_CAT_INTERVAL{1000};

// The radio the CAT side speaks to, as --cat-radio names it.
enum class CatRadio { Ts2000, Ic9700, Ic820h, Ft847 };

// The CAT side: the device as a client of a TS-2000, IC-9700, IC-820H or FT-847 (or of Rigmock).
struct CatOptions {
    CatRadio radio = CatRadio::Ts2000;
    std::string port;      // a serial port to open; empty for none
    bool own_pty = false;  // make a pseudo-terminal for the radio side instead
    int speed = DEFAULT_CAT_SPEED;
    std::chrono::milliseconds interval = DEFAULT_CAT_INTERVAL;
    bool doppler = false;
    double pass_elevation = DEFAULT_PASS_ELEVATION;  // degrees, 1 to 90
    bool enabled() const { return own_pty || !port.empty(); }
};

struct SimOptions {
    bool help = false;
    std::string port;             // serve this port; empty: make a pseudo-terminal
    std::string link;             // a symlink to make to the pseudo-terminal; empty for none
    std::string state_file;       // stored settings kept between runs; empty for none
    bool end_with_input = false;  // end when standard input reaches its end
    FakeBoot boot;
    SettingsBehaviour settings;
    TestMailBehaviour test_mail;
    std::map<std::string, std::string> set;  // stored settings given on the command line
    CatOptions cat;
};

struct ParsedOptions {
    SimOptions options;
    std::string error;  // empty when the command line was accepted; else names the switch
};

// Parses the arguments after the program name.
ParsedOptions parse_options(const std::vector<std::string>& arguments);

// The text --help prints: every switch with its meaning.
const char* usage_text();

}  // namespace kavrel::sim
