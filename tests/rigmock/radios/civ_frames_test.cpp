// The CI-V framer: frames, noise, restarts, the jammer code, broken and over-long frames, reads
// split anywhere, and expiry.
#include "rigmock/radios/civ/civ_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/rigmock/radios/radio_line_recorder.h"

namespace rigmock::civ {
namespace {

using testing::hex;

// Items as text: "F:<hex>" for a frame, "D:<hex>" for dropped bytes.
std::vector<std::string> described(const std::vector<Item>& items) {
    // Framer output is turned into plain text so that a failed EXPECT_EQ prints readable
    // differences and the tables can list expected items as strings.
    std::vector<std::string> out;
    for (const Item& item : items) {
        if (const auto* frame = std::get_if<Frame>(&item)) {
            out.push_back("F:" + std::string(frame->bytes()));
        } else {
            out.push_back("D:" + std::string(std::get<DiscardedFrame>(item).sample()));
        }
    }
    return out;
}

// The caller owns the framer, so bytes left over from one call are still pending in the next. The
// result holds just the items that this read completed. The default time of 0.0 keeps two calls in
// a row free of any silence between them.
std::vector<std::string> run_feed(CivFrames& frames, const std::string& bytes, double now = 0.0) {
    std::vector<Item> items;
    frames.feed(bytes, items, now);
    return described(items);
}

std::string f(std::string_view h) {
    return "F:" + hex(h);
}
std::string d(std::string_view h) {
    return "D:" + hex(h);
}

TEST(CivFrames, TableOfStreams) {
    // Five header bytes plus this data already fill the cap of 64, so the end code in too_long
    // becomes byte 65.
    const std::string long_data(MAX_FRAME_BYTES - 5, '\x01');  // FE FE to from cmd + data = 64
    // One data byte fewer than long_data leaves room for the end code: 5 + 58 + 1 = 64, the
    // largest frame still accepted.
    const std::string longest =
        hex("FE FE A2 E0 1A") + std::string(MAX_FRAME_BYTES - 6, '\x01') + hex("FD");
    const std::string too_long = hex("FE FE A2 E0 1A") + long_data + hex("FD");
    struct Case {
        const char* name;
        std::string input;
        std::vector<std::string> items;
    };
    // Dropped bytes come out as one item once something ends them: a new preamble, the jammer code
    // or an end code, and the last two belong to the dropped bytes. Extra preamble bytes are the
    // exception: four FE bytes give a frame with two, and the surplus is not reported at all.
    const std::vector<Case> cases = {
        {"a frame", hex("FE FE A2 E0 03 FD"), {f("FE FE A2 E0 03 FD")}},
        {"two frames in one read",
         hex("FE FE A2 E0 03 FD FE FE A2 E0 04 FD"),
         {f("FE FE A2 E0 03 FD"), f("FE FE A2 E0 04 FD")}},
        {"a frame with data",
         hex("FE FE A2 E0 05 00 00 64 35 04 FD"),
         {f("FE FE A2 E0 05 00 00 64 35 04 FD")}},
        {"noise before a frame",
         hex("00 12 FE FE A2 E0 03 FD"),
         {d("00 12"), f("FE FE A2 E0 03 FD")}},
        {"a lone preamble byte is noise",
         hex("FE 00 FE FE A2 E0 03 FD"),
         {d("FE 00"), f("FE FE A2 E0 03 FD")}},
        {"a longer preamble", hex("FE FE FE FE A2 E0 03 FD"), {f("FE FE A2 E0 03 FD")}},
        {"a new preamble restarts the frame",
         hex("FE FE A2 E0 05 00 FE FE A2 E0 03 FD"),
         {d("FE FE A2 E0 05 00"), f("FE FE A2 E0 03 FD")}},
        {"the jammer code drops the frame",
         hex("FE FE A2 E0 05 FC FE FE A2 E0 03 FD"),
         {d("FE FE A2 E0 05 FC"), f("FE FE A2 E0 03 FD")}},
        {"a frame without a command is broken", hex("FE FE A2 E0 FD"), {d("FE FE A2 E0 FD")}},
        {"an end code alone is broken", hex("FD"), {d("FD")}},
        {"noise closed by an end code", hex("01 02 FD"), {d("01 02 FD")}},
        {"the longest frame", longest, {"F:" + longest}},
        {"one byte over the cap is dropped, sampled up to 64 bytes",
         too_long,
         {"D:" + too_long.substr(0, MAX_RAW_SAMPLE)}},
        {"a frame to another address is still a frame",
         hex("FE FE 42 E0 03 FD"),
         {f("FE FE 42 E0 03 FD")}},
        {"a partial frame yields nothing yet", hex("FE FE A2 E0 03"), {}},
        {"noise without an end yields nothing yet", hex("00 01 02"), {}},
    };
    for (const Case& c : cases) {
        CivFrames whole;
        EXPECT_EQ(run_feed(whole, c.input), c.items) << c.name;
        // The same stream split at every byte boundary gives the same items.
        for (std::size_t cut = 1; cut < c.input.size(); ++cut) {
            // Each cut needs a fresh framer, otherwise bytes still pending from the previous cut
            // would join this one.
            CivFrames split;
            std::vector<std::string> items = run_feed(split, c.input.substr(0, cut));
            const std::vector<std::string> rest = run_feed(split, c.input.substr(cut));
            items.insert(items.end(), rest.begin(), rest.end());
            // The cut may fall inside a preamble or just before the end code, so the framer has to
            // carry its whole state between reads. A one-byte input has no cut and is tested whole
            // only.
            EXPECT_EQ(items, c.items) << c.name << " cut at " << cut;
        }
    }
}

TEST(CivFrames, AFrameFieldsAreReadWhereTheyStand) {
    // The addresses stand at offsets 2 and 3 and the command at 4. Data runs from offset 5 up to
    // the end code, which is not part of it: here six of the twelve bytes.
    const Frame frame(hex("FE FE A2 E0 25 01 00 50 85 45 01 FD"));
    EXPECT_EQ(frame.to(), 0xA2);
    EXPECT_EQ(frame.from(), 0xE0);
    EXPECT_EQ(frame.command(), 0x25);
    EXPECT_EQ(frame.data(), hex("01 00 50 85 45 01"));
}

TEST(CivFrames, APartialFrameOrNoiseExpiresAfterTheSilence) {
    struct Case {
        const char* name;
        std::string partial;
    };
    for (const Case& c :
         {Case{"partial frame", hex("FE FE A2 E0 05 00")}, Case{"pending noise", hex("00 11 22")},
          Case{"one preamble byte", hex("FE")}}) {
        CivFrames frames;
        run_feed(frames, c.partial, 10.0);
        // The limit is exclusive: bytes fed at 10.0 survive a check at 11.2 and are dropped at
        // 11.21.
        EXPECT_FALSE(frames.expire(11.2)) << c.name << ": 1.2 s is not yet more than 1.2 s";
        EXPECT_TRUE(frames.expire(11.21)) << c.name;
        // The dropped bytes stay readable after expire() has returned true, which lets the caller
        // log them.
        EXPECT_EQ(frames.dropped(), c.partial) << c.name;
        EXPECT_FALSE(frames.expire(20.0)) << c.name << ": only once";
        // No "D:" item comes before the frame, so the expired bytes have really left the framer
        // and are not reported a second time.
        EXPECT_EQ(run_feed(frames, hex("FE FE A2 E0 03 FD"), 20.0),
                  std::vector<std::string>{f("FE FE A2 E0 03 FD")})
            << c.name;
    }
    // A completed frame leaves nothing pending, so even 990 seconds of silence expires nothing.
    CivFrames idle;
    run_feed(idle, hex("FE FE A2 E0 03 FD"), 10.0);
    EXPECT_FALSE(idle.expire(1000.0)) << "nothing partial, nothing to drop";
}

TEST(CivFrames, ARunningFramerKeepsItsOutputCapacity) {
    CivFrames frames;
    std::vector<Item> items;
    // Each round yields three items: noise, a frame and a jammed frame. The final FF stays pending
    // and joins the 00 of the next round, so eight slots are enough.
    items.reserve(8);
    const auto* storage = items.data();
    const std::string stream = hex("00 FE FE A2 E0 03 FD FE FE A2 E0 05 FC FF");
    for (int i = 0; i < 1000; ++i) {
        items.clear();
        frames.feed(stream, items, i);
        // clear() keeps the capacity, so the address changes only if feed() outgrows the vector or
        // swaps in another one.
        ASSERT_EQ(items.data(), storage) << "no reallocation at round " << i;
    }
}

}  // namespace
}  // namespace rigmock::civ
