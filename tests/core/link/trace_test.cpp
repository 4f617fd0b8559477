// The diagnostic trace: line formats, escaping, masking through the exchange's masker, and the
// bound on one exchange's trace.
#include "core/link/trace.h"

#include <gtest/gtest.h>

#include "tests/support/qstring_printer.h"
#include "tests/support/scripted_device.h"
#include "tests/support/virtual_clock.h"

namespace kavrel::link {
namespace {

using testing::ScriptedDevice;
using testing::VirtualClock;

// Control characters come out as visible escapes, so a device cannot break a trace entry or move
// the terminal's cursor. The carriage return becomes a backslash and r, and the ESC byte becomes
// \x1b as four plain characters, while the printable "[1A" behind it stays as it was.
TEST(Trace, LineFormats) {
    EXPECT_EQ(sent_trace_line("TESTMAIL"), "TX: TESTMAIL");
    EXPECT_EQ(received_trace_line("MAIL\rOK\x1b[1A"), "RX: MAIL\\rOK\\x1b[1A");
}

TEST(Trace, StandardOutputGetsOneWholeLinePerEntry) {
    ::testing::internal::CaptureStdout();
    // The sink adds the newline itself, since the entries are passed in without one, and non-ASCII
    // text must come out as UTF-8.
    const TraceSink sink = standard_output_trace();
    sink(QStringLiteral("TX: TESTMAIL"));
    sink(QStringLiteral("RX: 送信中"));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "TX: TESTMAIL\nRX: 送信中\n");
}

// Every line a reader returns, passed through one exchange's trace.
struct TracedExchange {
    // The sink writes to this object's own list through the captured this, so a copied or moved
    // exchange would still write to the old one. The trace is declared after the list for the same
    // reason: the list must exist first.
    explicit TracedExchange(LineMasker masker = LineMasker())
        : trace([this](const QString& line) { traced.append(line); }, std::move(masker)) {}

    QStringList receive_all(const QByteArrayList& pieces) {
        device.queue_pieces(pieces);
        // Lines cost no time; the limit ends the reading once they are all read.
        ReplyReader reader(device, clock, {}, 1.0);
        QStringList shown;
        while (const std::optional<QString> line = reader.next()) {
            shown.append(trace.received(*line, reader));
        }
        return shown;
    }

    VirtualClock clock;
    ScriptedDevice device{clock};
    QStringList traced;
    ExchangeTrace trace;
};

// The first three pieces are one password line; the later two carry no "PASS=", so the masking has
// to continue from piece to piece. The blank pieces add no entry, which is why seven pieces give
// five lines.
TEST(ExchangeTrace, MasksLinesCutInPiecesAndLearnsPasswords) {
    TracedExchange exchange;
    exchange.trace.masker().add_secret(QStringLiteral("s3cret"));
    const QStringList shown =
        exchange.receive_all({"PASS=" + QByteArray(100, 'z'), QByteArray(100, 'z'), "zz\r\n", "   ",
                              "\n", "echo s3cret\n", "SSID=a\n"});
    EXPECT_EQ(shown,
              QStringList({"PASS=********", "********", "********", "echo ********", "SSID=a"}));
    EXPECT_EQ(exchange.traced, QStringList({"RX: PASS=********", "RX: ********", "RX: ********",
                                            "RX: echo ********", "RX: SSID=a"}));
}

TEST(ExchangeTrace, StopsAtItsBoundAndSaysHowManyLinesItLeftOut) {
    const QByteArray long_line(2'000, 'x');
    // One traced line costs 4 bytes of prefix, 2,000 of text and 1 for the newline, 2,005 in all.
    // The byte case below divides rounding up, because the line that crosses the bound is still
    // written whole.
    const qsizetype long_traced_bytes = QByteArray("RX: ").size() + long_line.size() + 1;
    const struct {
        const char* name;
        QByteArray line;
        qsizetype count;
        qsizetype traced;  // lines written before the bound, the command line included
    } cases[] = {
        {"within the line bound", "PROGRESS", TRACE_LINE_LIMIT - 1, TRACE_LINE_LIMIT},
        {"past the line bound", "PROGRESS", TRACE_LINE_LIMIT + 1'234, TRACE_LINE_LIMIT},
        {"past the byte bound", long_line, 6'000,
         (TRACE_BYTE_LIMIT + long_traced_bytes - 1) / long_traced_bytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TracedExchange exchange;
        exchange.receive_all(QByteArrayList(c.count, c.line + '\n'));
        exchange.trace.sent(QStringLiteral("TESTMAIL"));  // nothing more of the exchange is traced
        exchange.trace.finish();
        // The 1 added is the command line sent after the replies. With 1,234 replies beyond the
        // line bound, 1,235 lines are left out.
        const qsizetype left_out = c.count + 1 - c.traced;
        ASSERT_EQ(exchange.traced.size(), c.traced + (left_out > 0 ? 1 : 0));
        if (left_out > 0) {
            EXPECT_EQ(exchange.traced.last(),
                      QString(TRACE_LEFT_OUT_LINE).replace("{count}", QString::number(left_out)));
            EXPECT_EQ(exchange.traced[c.traced - 1], "RX: " + QString::fromLatin1(c.line));
        } else {
            EXPECT_EQ(exchange.traced.last(), "TX: TESTMAIL");
        }
    }
}

}  // namespace
}  // namespace kavrel::link
