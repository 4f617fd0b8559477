// kavrel-sim's command line: the switches, their checks and the help text.
#include "simulator/options.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>

namespace kavrel::sim {

namespace {

using std::chrono::milliseconds;

// Turns the command line into a SimOptions value or a single error text. parse_options looks each
// word up in two tables: FLAGS for switches that stand alone and VALUED for those that take the
// next word. The table entries write straight into the options, and a VALUED entry returns false
// to reject its value. Parsing ends at the first error, and combinations of switches are checked
// once every word has been read. The options may be half filled when an error is set, so a caller
// must look at the error first.
constexpr long MAX_DELAY_MS = 600000;
constexpr long MIN_CAT_INTERVAL_MS = 100;
constexpr long MAX_CAT_INTERVAL_MS = 60000;
constexpr int MIN_RADIO_VERSION = 1;
// These bounds are repeated in fake_kavrel_settings.cpp, where they size the key tables. Raising
// them here alone would accept a version for which the device refuses every RADIOSAVE form.
constexpr int MAX_RADIO_VERSION = 4;
// Keep this in ascending order: --cat-speed takes the last entry as its upper limit.
constexpr int CAT_SPEEDS[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

// Typed by hand and not tied to the tables below, so a switch, range or default that changes there
// must be changed here too.
constexpr char USAGE[] =
    "usage: kavrel-sim [switches]\n"
    "A simulated Kavrel device. Without --port it makes its own pseudo-terminal and prints its\n"
    "path on the first line of standard output; with --cat-pty the CAT side's path follows on\n"
    "the second. It serves until interrupted and logs every line on standard error.\n"
    "port:\n"
    "  --port PATH          serve an existing port (for example one end of a socat pair)\n"
    "  --pty                serve an own pseudo-terminal (the default without --port)\n"
    "  --link PATH          also make a symbolic link PATH to the own pseudo-terminal\n"
    "  --state FILE         load the stored settings from FILE and keep them there\n"
    "  --end-with-stdin     end when standard input closes (for scripts: kavrel-sim then\n"
    "                       never outlives the script that started it)\n"
    "  --help               this text\n"
    "settings commands (LOAD, SAVEALL, RADIOLOAD, RADIOSAVE*, CONTROLLOAD, CONTROLSAVE):\n"
    "  --radio-version N    radio format version 1 to 4 (default 4): what RADIOLOAD reports\n"
    "                       and the one RADIOSAVE form accepted\n"
    "  --no-radio           firmware without radio commands: they answer UNKNOWN\n"
    "  --no-control         firmware without control commands: they answer UNKNOWN\n"
    "  --set KEY=VALUE      a stored setting (repeatable), e.g. --set HOSTNAME=shack\n"
    "  --fail WORD=LINE     answer command WORD with LINE only, e.g. --fail SAVEALL=FAIL\n"
    "  --silent-to WORD     answer command WORD with nothing (repeatable)\n"
    "  --store-instead K=V  a save stores V for key K instead of what was sent, so the\n"
    "                       read-back differs, e.g. --store-instead RADIO_IC820_BAUD=4800\n"
    "  --extra LINE         a line sent before every answer (repeatable)\n"
    "  --reply-delay-ms N   wait before each reply line\n"
    "TESTMAIL:\n"
    "  --answer WORD        result word (default MAIL_OK)\n"
    "  --progress LINE      a line sent before the result (repeatable)\n"
    "  --silent             answer TESTMAIL with nothing\n"
    "  --delay-ms N         wait before each TESTMAIL reply line\n"
    "start-up:\n"
    "  --reset-ms N         time after the port opens during which input is lost (default 1000)\n"
    "  --banner TEXT        line sent while resetting (default \"Kavrel boot\")\n"
    "CAT side (the device as a client of a TS-2000 or of Rigmock):\n"
    "  --cat-radio MODEL    ts2000 (default), ic9700, ic820h or ft847\n"
    "  --cat-port PATH      the radio's CAT port\n"
    "  --cat-pty            make a pseudo-terminal for the radio side instead\n"
    "  --cat-speed N        bits per second (default 9600)\n"
    "  --cat-interval N     ms between polls (default 1000): FA;, FB; and MD; of a TS-2000,\n"
    "                       both sides of the other radios\n"
    "  --doppler            also set both sides along a simulated 500 km orbit pass (435 MHz\n"
    "                       downlink, 145 MHz uplink): VFO A and B of a TS-2000, Main and Sub\n"
    "                       of an Icom (the IC-9700 in satellite mode), SAT RX and TX of an\n"
    "                       FT-847\n"
    "  --pass-elevation N   the simulated pass's highest elevation, 1 to 90 degrees (default 60)\n";

// Names match exactly, in lower case: "ft847" is found and "FT847" is not. The map is static, so
// it is built on the first call and then reused.
std::optional<CatRadio> cat_radio_named(const std::string& name) {
    static const std::map<std::string, CatRadio> NAMES = {{"ts2000", CatRadio::Ts2000},
                                                          {"ic9700", CatRadio::Ic9700},
                                                          {"ic820h", CatRadio::Ic820h},
                                                          {"ft847", CatRadio::Ft847}};
    const auto found = NAMES.find(name);
    if (found == NAMES.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<long> whole_number(const std::string& text, long min, long max) {
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be a decimal number within the bounds, both ends included. "12x" fails
    // because parsing stops before the x, " 12" and "+12" fail because from_chars skips neither
    // spaces nor a plus sign, and a number too big for a long comes back as an error.
    if (text.empty() || error != std::errc() || stop != end || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

// Serves --delay-ms, --reset-ms and --reply-delay-ms, which accept 0 to 600000 ms (ten minutes). A
// refused text leaves the target as it was.
bool set_delay(milliseconds& target, const std::string& text) {
    const std::optional<long> value = whole_number(text, 0, MAX_DELAY_MS);
    if (value) {
        target = milliseconds(*value);
    }
    return value.has_value();
}

// Stores "KEY=VALUE" split at its first "="; false without a key.
bool set_pair(std::map<std::string, std::string>& target, const std::string& text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) {
        return false;
    }
    // Only the first "=" splits, so "A=B=C" stores "B=C" under "A", and "PASS=" stores an empty
    // value. Giving a key again replaces its earlier value.
    target[text.substr(0, equals)] = text.substr(equals + 1);
    return true;
}

// An empty text is assigned too, but the false result makes parse_options report an error.
bool set_text(std::string& target, const std::string& text) {
    target = text;
    return !text.empty();
}

// Appends, so a repeated switch keeps its values in the order given. Empty texts are accepted; the
// constant true fits the form VALUED expects.
bool add_text(std::vector<std::string>& target, const std::string& text) {
    target.push_back(text);
    return true;
}

using Flag = std::function<void(SimOptions&)>;
using Valued = std::function<bool(SimOptions&, const std::string&)>;

// Searched before VALUED, so a name placed in both tables would act as a flag and its value would
// be read as the next switch.
const std::map<std::string, Flag> FLAGS = {
    {"--help", [](SimOptions& o) { o.help = true; }},
    {"--end-with-stdin", [](SimOptions& o) { o.end_with_input = true; }},
    {"--pty", [](SimOptions&) {}},  // the default; kept for older scripts
    {"--silent", [](SimOptions& o) { o.test_mail.silent = true; }},
    {"--no-radio", [](SimOptions& o) { o.settings.radio_supported = false; }},
    {"--no-control", [](SimOptions& o) { o.settings.control_supported = false; }},
    {"--cat-pty", [](SimOptions& o) { o.cat.own_pty = true; }},
    {"--doppler", [](SimOptions& o) { o.cat.doppler = true; }},
};

// A false result becomes the "bad value" error. Some entries write a fallback such as 0 into the
// options before they return false; main refuses to run when an error is set, so that fallback is
// not used.
const std::map<std::string, Valued> VALUED = {
    {"--port", [](SimOptions& o, const std::string& v) { return set_text(o.port, v); }},
    {"--link", [](SimOptions& o, const std::string& v) { return set_text(o.link, v); }},
    {"--state", [](SimOptions& o, const std::string& v) { return set_text(o.state_file, v); }},
    {"--answer",
     [](SimOptions& o, const std::string& v) { return set_text(o.test_mail.answer, v); }},
    {"--progress",
     [](SimOptions& o, const std::string& v) { return add_text(o.test_mail.progress, v); }},
    {"--delay-ms",
     [](SimOptions& o, const std::string& v) { return set_delay(o.test_mail.delay, v); }},
    {"--reset-ms",
     [](SimOptions& o, const std::string& v) { return set_delay(o.boot.reset_time, v); }},
    {"--banner",
     [](SimOptions& o, const std::string& v) {
         // Does not go through set_text, because an empty banner is a valid choice here.
         o.boot.banner = v;
         return true;
     }},
    {"--radio-version",
     [](SimOptions& o, const std::string& v) {
         const auto version = whole_number(v, MIN_RADIO_VERSION, MAX_RADIO_VERSION);
         o.settings.radio_version = static_cast<int>(version.value_or(0));
         return version.has_value();
     }},
    {"--set", [](SimOptions& o, const std::string& v) { return set_pair(o.set, v); }},
    {"--fail",
     [](SimOptions& o, const std::string& v) { return set_pair(o.settings.fail_with, v); }},
    {"--silent-to",
     [](SimOptions& o, const std::string& v) {
         // The word is inserted before it is tested, but an empty one ends the parsing with an
         // error. Since repeats add to the set, several commands can be silenced.
         o.settings.silent_to.insert(v);
         return !v.empty();
     }},
    {"--store-instead",
     [](SimOptions& o, const std::string& v) { return set_pair(o.settings.store_instead, v); }},
    {"--extra",
     [](SimOptions& o, const std::string& v) { return add_text(o.settings.extra_lines, v); }},
    {"--reply-delay-ms",
     [](SimOptions& o, const std::string& v) { return set_delay(o.settings.delay, v); }},
    {"--cat-port", [](SimOptions& o, const std::string& v) { return set_text(o.cat.port, v); }},
    {"--cat-radio",
     [](SimOptions& o, const std::string& v) {
         const auto radio = cat_radio_named(v);
         // The fallback radio only fills the field; an unknown name is still refused by the result
         // below.
         o.cat.radio = radio.value_or(CatRadio::Ts2000);
         return radio.has_value();
     }},
    {"--cat-speed",
     [](SimOptions& o, const std::string& v) {
         // Two checks work together. The range keeps the number small enough for an int, and the
         // search then demands a listed speed: 14400 passes the first and fails the second. Text
         // that is not a number becomes 0, which is not listed either.
         const auto speed = whole_number(v, 1, CAT_SPEEDS[std::size(CAT_SPEEDS) - 1]);
         o.cat.speed = static_cast<int>(speed.value_or(0));
         return std::find(std::begin(CAT_SPEEDS), std::end(CAT_SPEEDS), o.cat.speed) !=
                std::end(CAT_SPEEDS);
     }},
    {"--cat-interval",
     [](SimOptions& o, const std::string& v) {
         const auto interval = whole_number(v, MIN_CAT_INTERVAL_MS, MAX_CAT_INTERVAL_MS);
         o.cat.interval = milliseconds(interval.value_or(0));
         return interval.has_value();
     }},
    {"--pass-elevation",
     [](SimOptions& o, const std::string& v) {
         // Takes whole degrees only: "45" is accepted, while "45.5" is refused because parsing
         // stops at the point.
         const auto degrees = whole_number(v, 1, 90);
         o.cat.pass_elevation = static_cast<double>(degrees.value_or(0));
         return degrees.has_value();
     }},
};

// Switches that only make sense together; the text names the one at fault.
std::string combination_error(const SimOptions& o) {
    // The link needs the path of the simulator's own pseudo-terminal, and main does not open one
    // when --port is given.
    if (!o.port.empty() && !o.link.empty()) {
        return "--link names kavrel-sim's own pseudo-terminal and cannot go with --port";
    }
    // main tries the pseudo-terminal first, so without this check the named port would be silently
    // ignored.
    if (o.cat.own_pty && !o.cat.port.empty()) {
        return "--cat-pty and --cat-port cannot go together";
    }
    // Compares values, not which switches were given. A switch that repeats its default therefore
    // counts as not given and passes without a CAT port.
    const bool cat_tuned =
        o.cat.doppler || o.cat.speed != DEFAULT_CAT_SPEED || o.cat.interval != DEFAULT_CAT_INTERVAL;
    if (cat_tuned && !o.cat.enabled()) {
        return "--doppler, --cat-speed and --cat-interval need --cat-port or --cat-pty";
    }
    // The same holds for the radio: an explicit "--cat-radio ts2000" passes without a CAT port,
    // and the other three models do not.
    if (o.cat.radio != CatRadio::Ts2000 && !o.cat.enabled()) {
        return "--cat-radio needs --cat-port or --cat-pty";
    }
    return {};
}

}  // namespace

ParsedOptions parse_options(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    SimOptions& options = parsed.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (const auto flag = FLAGS.find(name); flag != FLAGS.end()) {
            flag->second(options);
            continue;
        }
        const auto valued = VALUED.find(name);
        if (valued == VALUED.end()) {
            parsed.error = "unknown switch: " + name;
            return parsed;
        }
        // A value switch as the last word has nothing to take, so "--port" alone gives "--port
        // needs a value".
        if (i + 1 >= arguments.size()) {
            parsed.error = name + " needs a value";
            return parsed;
        }
        // The next word is taken whatever it looks like, so a value may begin with dashes:
        // "--extra --x" sends the line "--x". Advancing i here keeps the value from being read as
        // a switch.
        const std::string& value = arguments[++i];
        if (!valued->second(options, value)) {
            parsed.error = "bad value for " + name + ": \"" + value + "\"";
            return parsed;
        }
    }
    // --help drops the combination check, so the help text appears even beside switches that do
    // not fit together. An unknown switch or a bad value has already returned an error by then,
    // with or without --help.
    parsed.error = options.help ? std::string() : combination_error(options);
    return parsed;
}

// Points at a constant with static lifetime, so the caller must not free it.
const char* usage_text() {
    return USAGE;
}

}  // namespace kavrel::sim
