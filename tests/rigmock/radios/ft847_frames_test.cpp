// The FT-847 framer: five bytes a command, in any split of the reads, and resynchronisation after
// a silence.
#include "rigmock/radios/ft847/ft847_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/rigmock/radios/radio_line_recorder.h"

namespace rigmock::ft847 {
namespace {

using testing::hex;

// Only commands completed by this read are returned; a remainder waits in the caller's framer. The
// views are copied into strings, so the result does not depend on the local vector.
std::vector<std::string> run_feed(Ft847Frames& frames, const std::string& bytes, double now) {
    std::vector<Command> commands;
    frames.feed(bytes, commands, now);
    std::vector<std::string> out;
    for (const Command& command : commands) {
        out.emplace_back(command.view());
    }
    return out;
}

TEST(Ft847Frames, TableOfStreams) {
    struct Case {
        const char* name;
        std::string input;
        std::vector<std::string> commands;
        std::size_t pending;
    };
    // The pending column is the input length modulo five: seven bytes give one command and leave
    // two.
    const std::vector<Case> cases = {
        {"one command", hex("00 00 00 00 00"), {hex("00 00 00 00 00")}, 0},
        {"two commands",
         hex("00 00 00 00 00 43 56 40 00 01"),
         {hex("00 00 00 00 00"), hex("43 56 40 00 01")},
         0},
        {"a command and the start of the next",
         hex("00 00 00 00 03 14 59"),
         {hex("00 00 00 00 03")},
         2},
        {"four bytes are not yet a command", hex("00 00 00 00"), {}, 4},
    };
    for (const Case& c : cases) {
        Ft847Frames whole;
        EXPECT_EQ(run_feed(whole, c.input, 0.0), c.commands) << c.name;
        EXPECT_EQ(whole.pending(), c.pending) << c.name;
        for (std::size_t cut = 1; cut < c.input.size(); ++cut) {
            Ft847Frames split;
            std::vector<std::string> got = run_feed(split, c.input.substr(0, cut), 0.0);
            // The second read comes half a second later, which is within the expiry, so the halves
            // must still join.
            const std::vector<std::string> rest = run_feed(split, c.input.substr(cut), 0.5);
            got.insert(got.end(), rest.begin(), rest.end());
            EXPECT_EQ(got, c.commands) << c.name << " cut at " << cut;
        }
    }
}

TEST(Ft847Frames, ASilenceLongerThanTheExpiryResynchronises) {
    Ft847Frames frames;
    run_feed(frames, hex("14 59 00"), 10.0);
    // Exactly 1.2 s after the first read is not yet too long.
    EXPECT_FALSE(frames.expire(11.2));
    // Within the expiry the bytes still belong together.
    EXPECT_EQ(run_feed(frames, hex("00"), 11.2), std::vector<std::string>{});
    // This is 2.35 s after the first bytes but only 1.15 s after the last one. Each read restarts
    // the silence, so nothing expires until 12.5.
    EXPECT_FALSE(frames.expire(12.35));
    EXPECT_TRUE(frames.expire(12.5));
    // Bytes from both reads are dropped together.
    EXPECT_EQ(frames.dropped(), hex("14 59 00 00"));
    EXPECT_EQ(frames.pending(), 0u);
    EXPECT_FALSE(frames.expire(30.0)) << "only once";
    // Had the four old bytes stayed, the first of these would have completed them as a command and
    // every later one would be shifted.
    EXPECT_EQ(run_feed(frames, hex("00 00 00 00 03"), 30.0),
              std::vector<std::string>{hex("00 00 00 00 03")})
        << "the next command is whole again";
}

}  // namespace
}  // namespace rigmock::ft847
