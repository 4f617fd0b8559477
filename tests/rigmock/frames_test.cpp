// The frame splitter: worked examples, expiry, chunking independence and bounds under noise.
#include "rigmock/frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "rigmock/cat_syntax.h"

namespace rigmock {

namespace {

// Spells bytes as the worker logs them: two upper-case hex digits, single blanks between.
std::string hex(std::string_view bytes) {
    std::string out;
    for (const char byte : bytes) {
        char digits[4];
        // The cast keeps bytes from 0x80 up from being widened as negative numbers, which would
        // print as eight digits and be cut to fit the array.
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(byte));
        out += out.empty() ? "" : " ";
        out += digits;
    }
    return out;
}

}  // namespace

// Let GoogleTest show items readably when a comparison fails.
void PrintTo(const DiscardedFrame& frame, std::ostream* os) {
    *os << "<discarded " << hex(frame.sample()) << ">";
}

// GoogleTest finds this by argument-dependent lookup, which does not look into unnamed namespaces,
// so it has to stand outside the one around the helpers.
void PrintTo(const RestoredFrame& frame, std::ostream* os) {
    *os << "<restored \"" << frame.text << "\">";
}

namespace {

// A clean command is the plain string alternative of FrameItem, held without its ";".
FrameItem text(std::string value) {
    return FrameItem{std::move(value)};
}

FrameItem restored(std::string value) {
    return RestoredFrame{std::move(value)};
}

// A discarded frame whose sample is spelled as the worker logs it ("00 46 41 3B").
FrameItem discarded(std::string_view spelled_hex) {
    std::string sample;
    // Each step covers two digits and a blank. The bound needs only the two digits, so the last
    // pair may end the text.
    for (std::size_t i = 0; i + 1 < spelled_hex.size(); i += 3) {
        sample += static_cast<char>(std::stoi(std::string(spelled_hex.substr(i, 2)), nullptr, 16));
    }
    return DiscardedFrame(sample);
}

bool is_discarded(const FrameItem& item) {
    return std::holds_alternative<DiscardedFrame>(item);
}

// Turns "<0D><0A>FA;" into its bytes, so the tables read like the line.
std::string bytes(std::string_view spelled) {
    std::string out;
    for (std::size_t i = 0; i < spelled.size(); ++i) {
        // Only "<" with ">" three places later is taken as a byte; any other "<" is copied as it
        // is. Skipping 3 here and 1 in the loop passes all four characters.
        if (spelled[i] == '<' && i + 3 < spelled.size() && spelled[i + 3] == '>') {
            out += static_cast<char>(std::stoi(std::string(spelled.substr(i + 1, 2)), nullptr, 16));
            i += 3;
            continue;
        }
        out += spelled[i];
    }
    return out;
}

std::string repeat_hex(const char* byte, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            out += ' ';
        }
        out += byte;
    }
    return out;
}

// One row of the table: what is fed, what must come out, and which raw bytes must still be held
// when the last chunk has been read.
struct Example {
    std::string name;
    std::vector<std::string> chunks;  // fed 0.1 s apart
    std::vector<FrameItem> items;     // all calls together
    std::string raw_after;            // in hex
};

// 95 characters are the longest text that fits in a frame; one more overflows it.
const std::string X95(95, 'X');
const std::string X96(96, 'X');

// A frame with noise yields its raw bytes, ";" included, as a discarded item. If the text after
// the last noise byte is a served command, that follows as a restored item: FA<00>FB; gives 46 41
// 00 46 42 3B and then FB. Line ends are no noise, but they stay in the raw bytes and show up in
// the sample if noise follows. A sample keeps only the first 64 bytes.
std::vector<Example> examples() {
    return {
        {"lone terminator", {";"}, {text("")}, ""},
        {"query", {"FA;"}, {text("FA")}, ""},
        {"split query", {"F", "A;"}, {text("FA")}, ""},
        {"line ends around", {bytes("<0D><0A>FA;<0D><0A>")}, {text("FA")}, "0D 0A"},
        {"line ends then noise",
         {bytes("<0D><0A>FA;<0D><0A>"), bytes("<00>FA;")},
         {text("FA"), discarded("0D 0A 00 46 41 3B"), restored("FA")},
         ""},
        {"noise first", {bytes("<00>FA;")}, {discarded("00 46 41 3B"), restored("FA")}, ""},
        {"noise inside",
         {bytes("FA<00>FB;")},
         {discarded("46 41 00 46 42 3B"), restored("FB")},
         ""},
        {"noise then empty tail", {bytes("FA<00>;")}, {discarded("46 41 00 3B")}, ""},
        {"two noisy frames",
         {bytes("<FF>FA;<FF>FA;")},
         {discarded("FF 46 41 3B"), restored("FA"), discarded("FF 46 41 3B"), restored("FA")},
         ""},
        {"clean then noisy",
         {bytes("FA;<00>FA;")},
         {text("FA"), discarded("00 46 41 3B"), restored("FA")},
         ""},
        {"delete is noise", {bytes("<7F>AI;")}, {discarded("7F 41 49 3B"), restored("AI")}, ""},
        {"frequency set restored",
         {bytes("<00>FA00435640000;")},
         {discarded("00 46 41 30 30 34 33 35 36 34 30 30 30 30 3B"), restored("FA00435640000")},
         ""},
        {"long SA form not restored",
         {bytes("<00>SA0010000SIMULATR;")},
         {discarded("00 " + hex("SA0010000SIMULATR;"))},
         ""},
        {"tone out of range not restored",
         {bytes("<00>TN39;")},
         {discarded("00 54 4E 33 39 3B")},
         ""},
        {"zero frequency restored",
         {bytes("<00>FB00000000000;")},
         {discarded("00 " + hex("FB00000000000;")), restored("FB00000000000")},
         ""},
        {"one-letter frame not restored", {bytes("<00>E;")}, {discarded("00 45 3B")}, ""},
        {"95 characters fit", {X95 + ";"}, {text(X95)}, ""},
        {"96 characters overflow", {X96 + ";"}, {discarded(repeat_hex("58", 64))}, ""},
        // The 96th byte overflows, so "FA" is a whole command after it: only noise restores.
        {"overflow alone never restores", {X96 + "FA;"}, {discarded(repeat_hex("58", 64))}, ""},
        {"overflow then noise restores",
         {X96 + bytes("<00>FA;")},
         {discarded(repeat_hex("58", 64)), restored("FA")},
         ""},
        {"noise then overflow restores",
         {bytes("<00>") + X96 + "FA;"},
         {discarded("00 " + repeat_hex("58", 63)), restored("FA")},
         ""},
        {"carriage return inside", {bytes("FA<0D>B;")}, {text("FAB")}, ""},
        {"lower case passes through", {"fa;"}, {text("fa")}, ""},
        {"empty call after noise adds nothing",
         {bytes("<00>FA;"), ""},
         {discarded("00 46 41 3B"), restored("FA")},
         ""},
    };
}

TEST(FramesTest, WorkedExamples) {
    for (const Example& example : examples()) {
        // A new splitter for each row keeps leftovers of one example out of the next.
        Frames frames;
        std::vector<FrameItem> items;
        double now = 0.0;
        for (const std::string& chunk : example.chunks) {
            const std::vector<FrameItem> got = frames.feed(chunk, now);
            items.insert(items.end(), got.begin(), got.end());
            now += 0.1;
        }
        EXPECT_EQ(items, example.items) << example.name;
        EXPECT_EQ(hex(frames.raw()), example.raw_after) << example.name;
    }
}

TEST(FramesTest, SplitFrameGivesNothingUntilItsTerminator) {
    Frames frames;
    EXPECT_TRUE(frames.feed("F", 0.0).empty());
    EXPECT_EQ(frames.feed("A;", 0.1), std::vector<FrameItem>{text("FA")});
}

// One silence case. The text fed afterwards shows whether the pending part was really dropped or
// is still joined to what follows.
struct ExpiryCase {
    std::string name;
    std::string before;  // fed at 0 s
    double silence;      // seconds until expire is asked
    bool expires;
    std::string after;  // fed right after
    std::vector<FrameItem> items;
};

TEST(FramesTest, ExpiryDropsOnlyPartialFramesAfterSilence) {
    // At 1.2 s FA0043 is still held, so FB; completes it as FA0043FB; at 1.3 s it is gone. Line
    // ends after a complete frame count as pending bytes and expire too, while a finished frame
    // leaves nothing to expire. Expiry also ends the discarding state, so TN comes out as clean
    // text and not as a restored command.
    const std::vector<ExpiryCase> cases = {
        {"partial command", "FA0043", 1.3, true, "FB;", {text("FB")}},
        {"not yet", "FA0043", 1.2, false, "FB;", {text("FA0043FB")}},
        {"lone noise leaves no marker", bytes("<00>"), 1.3, true, ";", {text("")}},
        {"line ends start a partial frame", bytes("FA;<0D><0A>"), 1.3, true, "FB;", {text("FB")}},
        {"complete frame", "FA;", 1000.0, false, "FB;", {text("FB")}},
        {"discarding frame", bytes("FA<00>FB"), 5.0, true, "TN;", {text("TN")}},
    };
    for (const ExpiryCase& c : cases) {
        Frames frames;
        frames.feed(c.before, 0.0);
        EXPECT_EQ(frames.expire(c.silence), c.expires) << c.name;
        if (c.expires) {
            // Once the partial frame is dropped nothing is pending, so further silence must not
            // report it again.
            EXPECT_FALSE(frames.expire(c.silence + 10.0)) << c.name << ": expires once";
        }
        EXPECT_EQ(frames.feed(c.after, c.silence), c.items) << c.name;
    }
}

TEST(FramesTest, SilenceCountsFromTheLastCallThatCarriedBytes) {
    Frames frames;
    EXPECT_FALSE(frames.expire(100.0)) << "nothing fed yet";
    frames.feed("FA", 10.0);
    // An empty call carries no byte and must not restart the silence, so the time stays at 10.0.
    frames.feed("", 11.0);
    EXPECT_EQ(frames.last_byte_at(), 10.0);
    frames.feed(bytes("<00>"), 10.5);
    EXPECT_EQ(frames.last_byte_at(), 10.5);
    // The ";" ends the noisy frame, and the T after it starts a new partial frame at 11.0, which
    // the next calls let expire.
    EXPECT_EQ(frames.feed("FA;T", 11.0),
              (std::vector<FrameItem>{discarded("46 41 00 46 41 3B"), restored("FA")}));
    // The limit itself is not enough: 12.2 is 1.2 s after the last byte, and only a longer silence
    // expires the frame.
    EXPECT_FALSE(frames.expire(12.2));
    EXPECT_TRUE(frames.expire(12.21));
    EXPECT_EQ(frames.last_byte_at(), std::nullopt);
    EXPECT_TRUE(frames.raw().empty());
}

// Everything one run of the splitter yields, for comparing runs.
struct Outcome {
    std::vector<FrameItem> items;
    std::string buffer;
    std::string raw;
    bool discarding = false;
    bool operator==(const Outcome&) const = default;
};

// Feeds the stream in pieces that end at the given cuts and gathers the items with the state left
// at the end. The cuts must be in ascending order and within the stream, because a piece's length
// is the unsigned difference of two positions.
Outcome run(const std::string& stream, const std::vector<std::size_t>& cuts) {
    Frames frames;
    Outcome outcome;
    std::size_t start = 0;
    double now = 0.0;
    auto feed_until = [&](std::size_t end) {
        if (end == start) {
            return;  // an empty call is no byte: silence would add up across several
        }
        frames.feed(std::string_view(stream).substr(start, end - start), outcome.items, now);
        // Asking 1.0 s after each piece, with the next one 1.1 s after it, comes close to the 1.2
        // s limit without reaching it.
        EXPECT_FALSE(frames.expire(now + 1.0)) << "chunks closer than 1.2 s never expire";
        start = end;
        now += 1.1;
    };
    for (const std::size_t cut : cuts) {
        feed_until(cut);
    }
    // The rest after the last cut goes in here; with no cuts this is the whole stream in one
    // piece.
    feed_until(stream.size());
    outcome.buffer = frames.buffer();
    outcome.raw = frames.raw();
    outcome.discarding = frames.discarding();
    return outcome;
}

// Seven draws in ten add a command, a fragment or a line end, two add a random byte and one a run
// of 1 to 120 X, some long enough to overflow a frame. The last piece may carry the stream past
// the asked length.
std::string noisy_stream(std::mt19937& rng, std::size_t length) {
    const std::vector<std::string> words = {"FA;",  "FB;",   "MD;",  "SA;", "FA00435640000;",
                                            "MD2;", "TN05;", "\r\n", ";",   "SA0010000;"};
    std::string stream;
    while (stream.size() < length) {
        const int roll = std::uniform_int_distribution<int>(0, 9)(rng);
        if (roll < 7) {
            stream += words[std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(rng)];
        } else if (roll < 9) {
            stream += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
        } else {
            stream += std::string(std::uniform_int_distribution<std::size_t>(1, 120)(rng), 'X');
        }
    }
    return stream;
}

TEST(FramesTest, AnySplitGivesTheSameResultAsOneChunk) {
    // The fixed seed makes a failing stream and split come back on the next run.
    std::mt19937 rng(3);
    for (int s = 0; s < 8; ++s) {
        const std::string stream = noisy_stream(rng, 600);
        const Outcome whole = run(stream, {});
        // Without any items the comparisons below would show little.
        ASSERT_FALSE(whole.items.empty());
        for (int split = 0; split < 150; ++split) {
            std::vector<std::size_t> cuts;
            for (int i = std::uniform_int_distribution<int>(1, 40)(rng); i > 0; --i) {
                // Cuts may repeat or fall on either end of the stream; run skips the empty pieces
                // this makes.
                cuts.push_back(std::uniform_int_distribution<std::size_t>(0, stream.size())(rng));
            }
            // The cuts are drawn in any order, but run needs them ascending.
            std::sort(cuts.begin(), cuts.end());
            ASSERT_EQ(run(stream, cuts), whole) << "stream " << s << ", split " << split;
        }
        std::vector<std::size_t> every_byte(stream.size());
        for (std::size_t i = 0; i < every_byte.size(); ++i) {
            // Cuts at 0, 1, 2 and so on give pieces of one byte. The cut at 0 makes no piece, and
            // the last byte is fed by the closing step of run.
            every_byte[i] = i;
        }
        ASSERT_EQ(run(stream, every_byte), whole) << "stream " << s << " byte by byte";
    }
}

// Noise of any length keeps the buffers bounded and lets only clean text or restored commands
// through; one item per ";" plus one per restored command.
TEST(FramesTest, RandomBytesStayBoundedAndYieldOnlyCleanText) {
    std::mt19937 rng(5);
    for (int round = 0; round < 300; ++round) {
        Frames frames;
        const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 5000)(rng);
        std::string chunk;
        for (std::size_t i = 0; i < length; ++i) {
            chunk += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
        }
        const std::vector<FrameItem> items = frames.feed(chunk, 0.0);
        // Both limits must hold even after a chunk of up to 5000 bytes with no terminator near its
        // end.
        EXPECT_LE(frames.buffer().size(), MAX_FRAME_TEXT);
        EXPECT_LE(frames.raw().size(), MAX_RAW_SAMPLE);
        const auto terminators =
            static_cast<std::size_t>(std::count(chunk.begin(), chunk.end(), ';'));
        std::size_t restored_count = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (const auto* command = std::get_if<RestoredFrame>(&items[i])) {
                ++restored_count;
                // A restored command is an extra beside the noise it was found in, so it can never
                // come first or stand alone.
                EXPECT_TRUE(i > 0 && is_discarded(items[i - 1])) << "follows its discarded frame";
                EXPECT_TRUE(cat::is_served_command(command->text));
            }
            if (const auto* frame = std::get_if<DiscardedFrame>(&items[i])) {
                EXPECT_FALSE(frame->sample().empty());
            }
            if (const auto* value = std::get_if<std::string>(&items[i])) {
                EXPECT_LE(value->size(), MAX_FRAME_TEXT);
                EXPECT_TRUE(std::all_of(value->begin(), value->end(), cat::is_printable));
                EXPECT_EQ(value->find(';'), std::string::npos);
            }
        }
        // One ";" gives one clean or discarded item, and a restored command adds a second: <00>FA;
        // has one terminator and two items.
        EXPECT_EQ(items.size(), terminators + restored_count);
    }
}

TEST(FramesTest, EndlessNoiseWithoutTerminatorUsesNoGrowingMemory) {
    Frames frames;
    // Neither chunk holds a ";", so the calls below must yield nothing while the kept bytes stay
    // within their limits.
    const std::string noise(4096, '\x01');
    const std::string text(4096, 'X');
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(frames.feed(i % 2 == 0 ? noise : text, i * 0.01).empty());
        ASSERT_LE(frames.buffer().size(), MAX_FRAME_TEXT);
        // The first chunk already fills the raw sample, so its size has to stay exactly at the
        // limit from then on.
        ASSERT_EQ(frames.raw().size(), MAX_RAW_SAMPLE);
    }
    // The sample still shows the first 64 bytes, all 01, although X runs came later. FA is not
    // restored, because the last 4096 X are 42 overflows of 96 with 64 left over, and those stand
    // in front of it.
    EXPECT_EQ(frames.feed("FA;", 2.0), (std::vector<FrameItem>{discarded(repeat_hex("01", 64))}));
}

}  // namespace
}  // namespace rigmock
