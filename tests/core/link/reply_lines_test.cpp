// Reply lines: decoding received bytes, and the reading rule with its event pump and time limit.
#include "core/link/reply_lines.h"

#include <gtest/gtest.h>

#include "tests/support/qstring_printer.h"
#include "tests/support/scripted_device.h"
#include "tests/support/virtual_clock.h"

namespace kavrel::link {
namespace {

using testing::ScriptedDevice;
using testing::VirtualClock;

// `raw` holds bytes, not text, so that a case can carry broken UTF-8 or a NUL.
struct NormalizeCase {
    const char* name;
    QByteArray raw;
    QString expected;
};

TEST(NormalizeReceivedLine, DecodesTrimsAndDropsUndecodableBytes) {
    // Broken bytes vanish without a replacement character, and the text after them survives: A,
    // E5, B1, B gives "AB". A U+FFFD that was really sent (EF BF BD) stays, so deleting every
    // U+FFFD after decoding would be wrong. Some literals are split because a hex escape would
    // otherwise take a following letter such as B as one more digit.
    const NormalizeCase cases[] = {
        {"plain word", "OK\n", "OK"},
        {"carriage return and blanks", "  MAIL_OK \r\n", "MAIL_OK"},
        {"tabs", "\tEND\t\n", "END"},
        {"blanks alone", " \t\r\n", ""},
        {"nothing", "", ""},
        {"japanese text kept", "STATION_NAME=\xe5\xb1\xb1\n", QString::fromUtf8("STATION_NAME=山")},
        {"lone continuation byte", "O\x80K\n", "OK"},
        {"truncated sequence before ascii",
         "A\xe5\xb1"
         "B\n",
         "AB"},
        {"truncated sequence at the end", "A\xe5\xb1", "A"},
        {"invalid lead bytes",
         "\xff\xfe"
         "ERR\xc0\n",
         "ERR"},
        {"overlong encoding", "\xc0\xafX", "X"},
        {"surrogate half", "\xed\xa0\x80Y", "Y"},
        {"beyond unicode", "\xf4\x90\x80\x80Z", "Z"},
        {"four-byte character kept", "\xf0\x9f\x93\xa1", QString::fromUtf8("\xf0\x9f\x93\xa1")},
        {"replacement character sent as text",
         "a\xef\xbf\xbd"
         "b",
         QString::fromUtf8("a\xef\xbf\xbd"
                           "b")},
        {"nul byte kept inside", QByteArray("A\0B", 3), QString::fromLatin1("A\0B", 3)},
    };
    for (const NormalizeCase& c : cases) {
        EXPECT_EQ(normalize_received_line(c.raw), c.expected) << c.name;
    }
}

// Device and reader share one virtual clock, so time limits pass without real waiting. `clock`
// must stay declared before `device`, which is built from it.
class ReplyReaderTest : public ::testing::Test {
  protected:
    VirtualClock clock;
    ScriptedDevice device{clock};
    int pumps = 0;
    EventPump pump = [this] { ++pumps; };
};

TEST_F(ReplyReaderTest, WhiteSpaceLinesCountAsNothingAndLetEventsRun) {
    // The first three lines are empty once trimmed; a single next() call has to read past all of
    // them to reach OK.
    device.queue({" \r\n", "\t\n", "\r\n", "OK\r\n"});
    ReplyReader reader(device, clock, pump, 35.0);
    EXPECT_EQ(reader.next(), QString("OK"));
    // One pump per blank line after its read; the scripted reads found lines, so none inside.
    EXPECT_EQ(pumps, 3);
}

TEST_F(ReplyReaderTest, SilenceEndsAtTheLimitWithEventsPumpedThroughout) {
    const double started = clock.now();
    ReplyReader reader(device, clock, pump, 12.0);
    EXPECT_EQ(reader.next(), std::nullopt);
    // 12 s of 0.25 s reads: 48 empty reads, each pumping after it (the scripted read takes its
    // time at once, so the pump it offers inside the read is never due yet).
    EXPECT_EQ(device.empty_reads(), 48);
    EXPECT_EQ(pumps, 48);
    EXPECT_GE(clock.now() - started, 12.0);
    // The limit is checked between reads, so a wait may overrun by at most one read of 0.25 s. The
    // 1e-9 allows for rounding in the summed times.
    EXPECT_LT(clock.now() - started, 12.0 + 0.25 + 1e-9);
}

// The limit covers all calls on one reader and does not start again with each line. With 1 s per
// line, the checks at 0 s and 1 s pass and the one at 2 s ends the reading, with "progress 3"
// still queued.
TEST_F(ReplyReaderTest, LimitIsCheckedBeforeEveryReadEvenWhileLinesFlow) {
    device.set_line_delay(1.0);
    device.queue({"progress 1", "progress 2", "progress 3", "OK"});
    ReplyReader reader(device, clock, pump, 2.0);
    EXPECT_EQ(reader.next(), QString("progress 1"));
    EXPECT_EQ(reader.next(), QString("progress 2"));
    EXPECT_EQ(reader.next(), std::nullopt);  // 2 s have passed: OK is never read
}

TEST_F(ReplyReaderTest, EventsRunAtLeastEvery50MsHoweverFastLinesCome) {
    for (const double line_gap : {0.001, 0.01, 0.03, 0.049}) {
        SCOPED_TRACE(line_gap);
        VirtualClock fresh_clock;
        ScriptedDevice chatty{fresh_clock};
        chatty.set_line_delay(line_gap);
        // About 2 s of chatter at each pace: 2000 lines at 1 ms, but 40 at 49 ms, as the cast
        // rounds down.
        chatty.queue(QByteArrayList(static_cast<qsizetype>(2.0 / line_gap), "PROGRESS"));
        std::vector<double> pump_times;
        ReplyReader reader(
            chatty, fresh_clock, [&] { pump_times.push_back(fresh_clock.now()); }, 35.0);
        const double started = fresh_clock.now();
        double longest_gap = 0;
        double previous = started;
        // Ends when the lines run out and the 35 s limit passes. The silent last call returns
        // nothing, so its pumps are not measured.
        while (reader.next()) {
            for (const double at : pump_times) {
                longest_gap = std::max(longest_gap, at - previous);
                previous = at;
            }
            pump_times.clear();
            // Counts the stretch since the last pump even though no pump has closed it yet;
            // otherwise a reader that stopped pumping would go unnoticed.
            longest_gap = std::max(longest_gap, fresh_clock.now() - previous);
        }
        EXPECT_LT(longest_gap, 0.05 + 1e-9);
        // Guards against an empty pass: the last pump counted must lie near the end of the
        // chatter, which is 40 × 0.049 = 1.96 s at the slowest pace.
        EXPECT_GT(previous - started, 1.9);
    }
}

TEST_F(ReplyReaderTest, TellsWhereALineCutInPiecesBeginsAndEnds) {
    // The blank piece in the middle is skipped, yet "ghi" after it still counts as a continuation
    // of the first line. "tail" has no line feed, so it begins a line that is not reported as
    // ended.
    device.queue_pieces({"PASS=abc", "def", "  ", "ghi\n", "OK\n", "tail"});
    ReplyReader reader(device, clock, pump, 35.0);
    const struct {
        QString line;
        bool starts;
        bool ends;
    } expected[] = {
        {"PASS=abc", true, false}, {"def", false, false}, {"ghi", false, true},
        {"OK", true, true},        {"tail", true, false},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(reader.next(), e.line);
        // Both flags describe the piece that next() returned last, so they are read before the
        // next call.
        EXPECT_EQ(reader.line_starts(), e.starts) << e.line.toStdString();
        EXPECT_EQ(reader.line_ends(), e.ends) << e.line.toStdString();
    }
}

}  // namespace
}  // namespace kavrel::link
