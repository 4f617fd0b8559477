// kavrel-sim's command line: accepted switches and the refusals that name the switch.
#include <gtest/gtest.h>

#include "simulator/options.h"

namespace kavrel::sim {
namespace {

using Args = std::vector<std::string>;
using std::chrono::milliseconds;

// Feeds argument lists to parse_options and reads back a result made of an error text and the
// parsed options. An empty error means the line was accepted, so the tests check it before they
// trust a setting. They go from an empty command line through one that carries many switches at
// once to a table of refused ones with the exact message for each. The SWITCHES list then ties the
// help text to the parser: a name listed there has to appear in the one and be known to the other.
TEST(SimOptions, NoArgumentsServeAnOwnPtyWithTheDefaults) {
    const ParsedOptions parsed = parse_options({});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.port, "");
    EXPECT_FALSE(parsed.options.cat.enabled());
    EXPECT_EQ(parsed.options.boot.reset_time, milliseconds(1000));
    EXPECT_EQ(parsed.options.cat.speed, 9600);
    EXPECT_EQ(parsed.options.cat.interval, milliseconds(1000));
}

// The values differ from the defaults and from each other where switches could be confused:
// --reply-delay-ms gets 5 and --delay-ms gets 7, so crossed wiring would fail the test. --cat-pty
// has to be present, because speed, interval and doppler are refused without a CAT port.
TEST(SimOptions, EverySwitchReachesItsSetting) {
    // clang-format off
    const ParsedOptions parsed = parse_options({
        "--link", "/tmp/k", "--state", "s.ini", "--end-with-stdin",
        "--radio-version", "2", "--no-radio", "--no-control", "--set", "HOSTNAME=a=b",
        "--fail", "SAVEALL=FAIL", "--silent-to", "LOAD", "--store-instead", "K=V",
        "--extra", "busy", "--reply-delay-ms", "5",
        "--answer", "FAIL", "--progress", "sending", "--silent", "--delay-ms", "7",
        "--reset-ms", "0", "--banner", "",
        "--cat-pty", "--cat-speed", "4800", "--cat-interval", "250", "--doppler"});
    // clang-format on
    ASSERT_EQ(parsed.error, "");
    const SimOptions& o = parsed.options;
    EXPECT_EQ(o.link, "/tmp/k");
    EXPECT_EQ(o.state_file, "s.ini");
    EXPECT_EQ(o.settings.radio_version, 2);
    EXPECT_FALSE(o.settings.radio_supported);
    EXPECT_FALSE(o.settings.control_supported);
    // Only the first "=" splits key from value: HOSTNAME=a=b is stored under HOSTNAME as "a=b".
    EXPECT_EQ(o.set.at("HOSTNAME"), "a=b");
    EXPECT_EQ(o.settings.fail_with.at("SAVEALL"), "FAIL");
    EXPECT_EQ(o.settings.silent_to.count("LOAD"), 1U);
    EXPECT_EQ(o.settings.store_instead.at("K"), "V");
    EXPECT_EQ(o.settings.extra_lines, Args{"busy"});
    EXPECT_EQ(o.settings.delay, milliseconds(5));
    EXPECT_EQ(o.test_mail.answer, "FAIL");
    EXPECT_EQ(o.test_mail.progress, Args{"sending"});
    EXPECT_TRUE(o.test_mail.silent);
    EXPECT_EQ(o.test_mail.delay, milliseconds(7));
    // Zero is a legal reset time, while the refusal table shows that -1 is not.
    EXPECT_EQ(o.boot.reset_time, milliseconds(0));
    // An empty banner is accepted as a value, unlike an empty --port.
    EXPECT_EQ(o.boot.banner, "");
    EXPECT_TRUE(o.cat.own_pty);
    EXPECT_EQ(o.cat.speed, 4800);
    EXPECT_EQ(o.cat.interval, milliseconds(250));
    EXPECT_TRUE(o.cat.doppler);
    EXPECT_TRUE(o.end_with_input);
}

TEST(SimOptions, RefusalsNameTheSwitchAtFault) {
    struct Case {
        Args args;
        const char* error;
    };
    // The numeric rows cover text, a negative number, trailing characters after valid digits (12x)
    // and a number too large for 64 bits. The speed and interval rows carry --cat-pty so that the
    // value itself is refused; without it the message about the missing CAT port could come first.
    // The last rows are combinations whose switches are each valid alone.
    const Case cases[] = {
        {{"--bogus"}, "unknown switch: --bogus"},
        {{"port"}, "unknown switch: port"},
        {{"--port"}, "--port needs a value"},
        {{"--port", ""}, "bad value for --port: \"\""},
        {{"--reset-ms", "soon"}, "bad value for --reset-ms: \"soon\""},
        {{"--reset-ms", "-1"}, "bad value for --reset-ms: \"-1\""},
        {{"--delay-ms", "12x"}, "bad value for --delay-ms: \"12x\""},
        {{"--reply-delay-ms", "99999999999999999999"},
         "bad value for --reply-delay-ms: \"99999999999999999999\""},
        {{"--radio-version", "5"}, "bad value for --radio-version: \"5\""},
        {{"--set", "=x"}, "bad value for --set: \"=x\""},
        {{"--fail", "SAVEALL"}, "bad value for --fail: \"SAVEALL\""},
        {{"--cat-pty", "--cat-speed", "9601"}, "bad value for --cat-speed: \"9601\""},
        {{"--cat-pty", "--cat-interval", "10"}, "bad value for --cat-interval: \"10\""},
        {{"--port", "/dev/x", "--link", "/tmp/k"},
         "--link names kavrel-sim's own pseudo-terminal and cannot go with --port"},
        {{"--cat-pty", "--cat-port", "/dev/x"}, "--cat-pty and --cat-port cannot go together"},
        {{"--doppler"}, "--doppler, --cat-speed and --cat-interval need --cat-port or --cat-pty"},
    };
    // The first argument labels a failing row; rows that begin with --cat-pty share that label and
    // are told apart by their expected message.
    for (const Case& c : cases) {
        EXPECT_EQ(parse_options(c.args).error, c.error) << c.args.front();
    }
}

// Every switch parse_options knows.
const char* const SWITCHES[] = {"--port",           "--pty",      "--link",           "--state",
                                "--end-with-stdin", "--help",     "--radio-version",  "--no-radio",
                                "--no-control",     "--set",      "--fail",           "--silent-to",
                                "--store-instead",  "--extra",    "--reply-delay-ms", "--answer",
                                "--progress",       "--silent",   "--delay-ms",       "--reset-ms",
                                "--banner",         "--cat-port", "--cat-pty",        "--cat-speed",
                                "--cat-interval",   "--doppler"};

TEST(SimOptions, HelpListsEverySwitch) {
    const std::string usage = usage_text();
    for (const char* name : SWITCHES) {
        // The two spaces before and the one after make this a whole-name match: "  --silent " is
        // not satisfied by the line for --silent-to, nor "  --pty " by the one for --cat-pty.
        EXPECT_NE(usage.find(std::string("  ") + name + " "), std::string::npos) << name;
        // The "1" gives switches that take a value something to consume. Another error may still
        // result, such as a bad value for --set, and passes here: only a refusal of the name
        // itself counts as failure.
        EXPECT_NE(parse_options({name, "1"}).error, std::string("unknown switch: ") + name);
    }
}

}  // namespace
}  // namespace kavrel::sim
