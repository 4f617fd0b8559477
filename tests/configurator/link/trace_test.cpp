// The diagnostic trace: line formats and the masking of password settings.
#include "configurator/link/trace.h"

#include <gtest/gtest.h>

namespace kavrel::link {
namespace {

// Checks the text of trace entries: the RX and TX prefixes, the masking of PASS and SMTP_PASSWORD
// values, and the line feed that the standard output sink puts after each entry. The key is what
// stands before the first equals sign, matched whole and by case, with a blank before the sign
// tolerated. The mask has eight asterisks even for an empty value, so it does not reveal the
// length.
TEST(Trace, MasksOnlyThePasswordKeys) {
    const struct {
        QString received;
        QString traced;
    } cases[] = {
        {"PASS=secret", "RX: PASS=********"},
        {"SMTP_PASSWORD=a=b=c", "RX: SMTP_PASSWORD=********"},
        {"PASS=", "RX: PASS=********"},
        {"PASS=__EMPTY__", "RX: PASS=********"},
        {"SMTP_PASSWORD =x", "RX: SMTP_PASSWORD =********"},
        {"SMTP_PASSWORD=this value is much longer than eight", "RX: SMTP_PASSWORD=********"},
        {"SSID=shack-net", "RX: SSID=shack-net"},
        {"pass=lowercase", "RX: pass=lowercase"},
        {"PASSWORD=other", "RX: PASSWORD=other"},
        {"SMTP_USER=PASS=x", "RX: SMTP_USER=PASS=x"},
        {"PASS", "RX: PASS"},
        {"OK", "RX: OK"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(received_trace_line(c.received), c.traced) << c.received.toStdString();
    }
}

TEST(Trace, SentLines) {
    EXPECT_EQ(sent_trace_line("TESTMAIL"), "TX: TESTMAIL");
}

TEST(Trace, StandardOutputGetsOneWholeLinePerEntry) {
    ::testing::internal::CaptureStdout();
    const TraceSink sink = standard_output_trace();
    sink(QStringLiteral("TX: TESTMAIL"));
    sink(QStringLiteral("RX: 送信中"));
    // Fetching the captured text also ends the capture, so it comes after both entries.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "TX: TESTMAIL\nRX: 送信中\n");
}

}  // namespace
}  // namespace kavrel::link
