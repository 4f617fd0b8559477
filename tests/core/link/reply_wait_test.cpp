// Command lines and waiting for a result word: the words that end a wait, and what is reported.
#include "core/link/reply_wait.h"

#include <gtest/gtest.h>

#include "core/common/failures.h"

#include "tests/support/qstring_printer.h"
#include "tests/support/scripted_device.h"
#include "tests/support/virtual_clock.h"

namespace kavrel::link {
namespace {

using testing::ScriptedDevice;
using testing::VirtualClock;

// Runs each wait on virtual time, so a full time-out costs no real seconds. `clock` must come
// before `device`, which is built from it, and `trace` collects what would be logged into
// `traced`.
class WaitForResultTest : public ::testing::Test {
  protected:
    WaitResult wait(const QByteArrayList& lines, const QStringList& success = {REPLY_OK}) {
        device.queue(lines);
        return wait_for_result(device, clock, pump, trace, SAVE_TIMEOUT_SECONDS, success);
    }

    VirtualClock clock;
    ScriptedDevice device{clock};
    int pumps = 0;
    EventPump pump = [this] { ++pumps; };
    QStringList traced;
    ExchangeTrace trace{[this](const QString& line) { traced.append(line); }, LineMasker()};
};

struct WordCase {
    const char* name;
    QByteArrayList lines;
    bool success;
    QString line;
};

TEST_F(WaitForResultTest, EndsOnItsWordsExactlyAndCaseSensitively) {
    // In the last two cases that fail, no line matches a result word, so the wait runs through its
    // 15 s and reports the last line seen. "err" and "FAILED" are therefore time-out reports, not
    // recognised failure words.
    const WordCase cases[] = {
        {"ok", {"OK"}, true, "OK"},
        {"ok with blanks and carriage return", {"  OK \r"}, true, "OK"},
        {"err", {"ERR"}, false, "ERR"},
        {"unknown", {"UNKNOWN\r"}, false, "UNKNOWN"},
        {"fail", {"FAIL"}, false, "FAIL"},
        {"progress then ok", {"saving...", "OK"}, true, "OK"},
        {"other letter case passed over", {"ok", "Ok", "err"}, false, "err"},
        {"prefix is not the word", {"OK!", "ERR 3", "FAILED"}, false, "FAILED"},
    };
    for (const WordCase& c : cases) {
        // A new clock and device for each case keep unread lines and spent time out of the next
        // one.
        VirtualClock fresh_clock;
        ScriptedDevice fresh_device{fresh_clock};
        fresh_device.queue(c.lines);
        const WaitResult result = wait_for_result(fresh_device, fresh_clock, pump, trace, 15.0);
        EXPECT_EQ(result.success, c.success) << c.name;
        EXPECT_EQ(result.line, c.line) << c.name;
    }
}

TEST_F(WaitForResultTest, FailureWordEndsTheWaitAtOnce) {
    const double started = clock.now();
    EXPECT_FALSE(wait({"ERR", "OK"}).success);
    // Measured in virtual time: the wait may not read on in the hope of the OK queued behind the
    // ERR.
    EXPECT_LT(clock.now() - started, 0.01);
}

TEST_F(WaitForResultTest, OtherSuccessWordsReplaceOk) {
    // The given list replaces the default instead of adding to it, so OK is passed over here like
    // any progress line.
    const WaitResult result = wait({"OK", "RADIO_OK"}, {QStringLiteral("RADIO_OK")});
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.line, "RADIO_OK");
}

TEST_F(WaitForResultTest, TimeOutAfterUnrelatedLinesReportsTheLastOfThem) {
    const WaitResult result = wait({"step 1", " ", "step 2"});
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.line, "step 2");
    // The blank line between the two steps is dropped by the reader and leaves no trace entry.
    EXPECT_EQ(traced, QStringList({"RX: step 1", "RX: step 2"}));
    // Takes 1000.0 as the starting reading of the virtual clock, where other tests note now()
    // first; the two have to agree.
    EXPECT_GE(clock.now() - 1000.0, SAVE_TIMEOUT_SECONDS);
}

TEST_F(WaitForResultTest, TimeOutAfterSilenceReportsTimeout) {
    const WaitResult result = wait({});
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.line, NO_REPLY_LINE);
    EXPECT_TRUE(traced.isEmpty());
    EXPECT_GT(pumps, 0);
}

// The fixture's masker has no shapes and no known passwords, so the value is hidden by the name of
// the setting alone.
TEST_F(WaitForResultTest, TracesPasswordsMasked) {
    wait({"SMTP_PASSWORD=hunter2", "OK"});
    EXPECT_EQ(traced, QStringList({"RX: SMTP_PASSWORD=********", "RX: OK"}));
}

TEST_F(WaitForResultTest, VanishedDeviceFailsTheWait) {
    device.vanish(QStringLiteral("Input/output error"));
    // A lost device comes out as an exception, so callers can tell it from a refusal or a
    // time-out, which are returned as results.
    EXPECT_THROW(wait({}), DeviceError);
}

TEST(SendLine, WritesUtf8EndedByOneLineFeed) {
    VirtualClock clock;
    ScriptedDevice device{clock};
    send_line(device, QStringLiteral("SAVEALL|山|x"));
    send_line(device, QStringLiteral("TESTMAIL"));
    // The character 山 goes out as its three UTF-8 bytes E5 B1 B1.
    EXPECT_EQ(device.written_lines(), QByteArrayList({"SAVEALL|\xe5\xb1\xb1|x", "TESTMAIL"}));
}

}  // namespace
}  // namespace kavrel::link
