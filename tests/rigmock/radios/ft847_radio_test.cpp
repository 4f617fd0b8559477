// The FT-847: 5-byte commands in, reply bytes and state out; sets answer nothing, and everything
// before CAT ON is ignored.
#include "rigmock/radios/ft847/ft847_radio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rigmock/radios/log_lines.h"
#include "tests/rigmock/radios/radio_line_recorder.h"

namespace rigmock::ft847 {
namespace {

using testing::hex;
using testing::RadioLineRecorder;

// The radio ignores other commands until it has received this one, so the cases that expect an
// effect begin with it.
constexpr char CAT_ON[] = "00 00 00 00 00";

// The text must decode to no more bytes than the command array holds, because the copy does not
// check the length.
Command command(std::string_view text) {
    Command c;
    const std::string bytes = hex(text);
    std::copy(bytes.begin(), bytes.end(), c.bytes.begin());
    return c;
}

TEST(Ft847, CommandsRepliesAndState) {
    struct Step {
        const char* command;
        const char* reply;
    };
    // The defaults are the state a new radio has once CAT is on. A case that leaves them out
    // therefore also asserts that its commands changed nothing.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::array<std::int64_t, 2> frequencies{435640000, 145965000};
        std::array<int, 2> modes{0x01, 0x00};
        bool satellite = false;
        bool cat_on = true;
    };
    // A frequency is four BCD bytes, most significant first, in units of 10 Hz: 14 59 00 01 is
    // 14590001, so 145900010 Hz. The fifth byte is the opcode: its low digit selects set (1), read
    // (3) or mode (7), and its high digit selects Main (0), SAT RX (1) or SAT TX (2). Main and SAT
    // RX share the first side. In a read reply the fifth byte is the mode instead.
    const std::vector<Case> cases = {
        {"everything before CAT ON is ignored",
         {{"00 00 00 00 03", ""}, {"14 59 00 00 01", ""}, {"00 00 00 00 4E", ""}},
         {435640000, 145965000},
         {0x01, 0x00},
         false,
         false},
        {"CAT ON, then a read", {{CAT_ON, ""}, {"00 00 00 00 03", "43 56 40 00 01"}}},
        {"SAT RX and SAT TX reads",
         {{CAT_ON, ""},
          {"00 00 00 00 13", "43 56 40 00 01"},
          {"00 00 00 00 23", "14 59 65 00 00"}}},
        {"set main frequency in 10 Hz",
         {{CAT_ON, ""}, {"14 59 00 01 01", ""}},
         {145900010, 145965000}},
        {"set SAT RX frequency", {{CAT_ON, ""}, {"43 59 12 34 11", ""}}, {435912340, 145965000}},
        {"set SAT TX frequency, then read it",
         {{CAT_ON, ""}, {"14 58 50 00 21", ""}, {"00 00 00 00 23", "14 58 50 00 00"}},
         {435640000, 145850000}},
        {"a frequency outside the bands is ignored", {{CAT_ON, ""}, {"09 00 00 00 01", ""}}},
        {"a nibble that is no digit is ignored", {{CAT_ON, ""}, {"1A 59 00 00 01", ""}}},
        {"modes: SAT RX FM, SAT TX FM narrow",
         {{CAT_ON, ""},
          {"08 00 00 00 17", ""},
          {"88 00 00 00 27", ""},
          {"00 00 00 00 23", "14 59 65 00 88"}},
         {435640000, 145965000},
         {0x08, 0x88}},
        {"an unknown mode is ignored", {{CAT_ON, ""}, {"05 00 00 00 07", ""}}},
        {"satellite mode on and off",
         {{CAT_ON, ""}, {"00 00 00 00 4E", ""}},
         {435640000, 145965000},
         {0x01, 0x00},
         true},
        {"satellite mode off again",
         {{CAT_ON, ""}, {"00 00 00 00 4E", ""}, {"00 00 00 00 8E", ""}}},
        {"RX and TX status", {{CAT_ON, ""}, {"00 00 00 00 E7", "80"}, {"00 00 00 00 F7", "80"}}},
        {"an unknown opcode is ignored", {{CAT_ON, ""}, {"00 00 00 00 FF", ""}}},
        {"CAT OFF silences it again",
         {{CAT_ON, ""}, {"00 00 00 00 80", ""}, {"00 00 00 00 03", ""}},
         {435640000, 145965000},
         {0x01, 0x00},
         false,
         false},
    };
    for (const Case& c : cases) {
        Ft847Radio radio;
        for (const Step& step : c.steps) {
            // answer() is called directly, so neither the framer nor the line takes part in this
            // table.
            const Ft847Exchange exchange = radio.answer(command(step.command));
            // An empty reply in the table means silence. Both sides are turned into hex text so
            // that a mismatch can be read.
            EXPECT_EQ(hex_bytes(exchange.reply), hex_bytes(hex(step.reply)))
                << c.name << ": " << step.command;
            // Ignored commands get a description too, so the log can still say what arrived.
            EXPECT_FALSE(exchange.asked.empty()) << c.name;
        }
        // The state is compared once, after the last step, so it shows the sum of the case.
        const auto state = std::get<SidesState>(radio.state());
        EXPECT_EQ(state.frequencies, c.frequencies) << c.name;
        EXPECT_EQ(state.modes, c.modes) << c.name;
        EXPECT_EQ(state.satellite, c.satellite) << c.name;
        EXPECT_EQ(state.cat_on, c.cat_on) << c.name;
    }
}

TEST(Ft847OnTheLine, ReadsAreAnsweredAndLoggedSetsAreSilent) {
    Ft847Radio radio;
    RadioLineRecorder line;
    // Seventeen bytes in one read: three whole commands and two bytes that stay pending.
    radio.take(hex("00 00 00 00 00 14 59 00 00 01 00 00 00 00 03 00 00"), 1.0, line);
    EXPECT_EQ(line.all_sent(), hex("14 59 00 00 01"));
    EXPECT_EQ(line.frames, 3);
    // The read reports the state as well, although it changes nothing.
    EXPECT_EQ(line.states, 3);
    // Only the read has a TX line. Its reply repeats the frequency just set, followed by mode 01,
    // which is logged as USB.
    const std::vector<std::string> expected = {
        "RX 00 00 00 00 00  CAT on",
        "RX 14 59 00 00 01  set Main frequency 145.900.000 Hz",
        "RX 00 00 00 00 03  read Main frequency and mode",
        "TX 14 59 00 00 01  145.900.000 Hz USB",
    };
    EXPECT_EQ(line.logs, expected);
    // The two bytes left over expire and are logged.
    EXPECT_TRUE(radio.expire(2.3, line));
    // The check at 2.3 comes 1.3 s after the read, just past the expiry.
    EXPECT_EQ(line.logs.back(), std::string(EXPIRED_HEX_PREFIX) + "00 00");
}

TEST(Ft847OnTheLine, ManualChangesSetTheSideAndSendNothing) {
    Ft847Radio radio;
    RadioLineRecorder line;
    // No CAT ON was sent before this: a manual change takes effect even while the radio ignores
    // commands.
    radio.apply({1, 145800000, 0x08}, line);
    EXPECT_TRUE(line.sent.empty());
    const auto state = std::get<SidesState>(radio.state());
    EXPECT_EQ(state.frequencies[1], 145800000);
    EXPECT_EQ(state.modes[1], 0x08);
}

}  // namespace
}  // namespace rigmock::ft847
