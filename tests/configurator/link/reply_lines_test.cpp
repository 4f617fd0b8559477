// Reply lines: decoding received bytes, and the reading rule with its event pump and time limit.
#include "configurator/link/reply_lines.h"

#include <gtest/gtest.h>

#include "tests/support/scripted_device.h"
#include "tests/support/virtual_clock.h"

namespace kavrel::link {
namespace {

using testing::ScriptedDevice;
using testing::VirtualClock;

struct NormalizeCase {
    const char* name;
    QByteArray raw;
    QString expected;
};

TEST(NormalizeReceivedLine, DecodesTrimsAndDropsUndecodableBytes) {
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

class ReplyReaderTest : public ::testing::Test {
  protected:
    VirtualClock clock;
    ScriptedDevice device{clock};
    int pumps = 0;
    EventPump pump = [this] { ++pumps; };
};

TEST_F(ReplyReaderTest, WhiteSpaceLinesCountAsNothingAndLetEventsRun) {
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
    // 12 s of 0.25 s reads: 48 empty reads, each pumping inside the read and after it.
    EXPECT_EQ(device.empty_reads(), 48);
    EXPECT_EQ(pumps, 2 * 48);
    EXPECT_GE(clock.now() - started, 12.0);
    EXPECT_LT(clock.now() - started, 12.0 + 0.25 + 1e-9);
}

TEST_F(ReplyReaderTest, LimitIsCheckedBeforeEveryReadEvenWhileLinesFlow) {
    device.set_line_delay(1.0);
    device.queue({"progress 1", "progress 2", "progress 3", "OK"});
    ReplyReader reader(device, clock, pump, 2.0);
    EXPECT_EQ(reader.next(), QString("progress 1"));
    EXPECT_EQ(reader.next(), QString("progress 2"));
    EXPECT_EQ(reader.next(), std::nullopt);  // 2 s have passed: OK is never read
    EXPECT_EQ(pumps, 0);                     // a steady stream of lines processes no events
}

}  // namespace
}  // namespace kavrel::link
