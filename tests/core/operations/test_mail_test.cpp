// TEST MAIL against the scripted device: every branch, the busy state and the final step.
#include "core/operations/test_mail.h"

#include <gtest/gtest.h>

#include "core/common/failures.h"
#include "core/link/ports.h"
#include "tests/core/operations/exchange_fixtures.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/scripted_device.h"
#include "tests/support/virtual_clock.h"

namespace kavrel::operations {
namespace {

using testing::RecordingDialogs;
using testing::ScriptedDevice;
using testing::ShownDialog;
using testing::VirtualClock;

// Runs TEST MAIL against a scripted device on a virtual clock, so a 35 second time-out costs no
// real time. Table tests build their own set of objects for each case, because one device, host
// and dialog record would mix up the cases.
class TestMailTest : public ::testing::Test {
  protected:
    TestMailTest() {
        // Takes a snapshot each time a dialog opens, which is the way to see the order of dialog,
        // busy state and port. After the run the port is closed and the host restored, so a later
        // look would tell nothing.
        dialogs.while_open = [this](const ShownDialog& shown) {
            states_while_open.append(QStringLiteral("%1 busy=%2 open=%3")
                                         .arg(shown.kind)
                                         .arg(host.busy ? "true" : "false")
                                         .arg(opened > 0 && device.is_open() ? "true" : "false"));
        };
    }

    // Notes the time first, so that tests can measure how long the exchange took.
    void run() {
        started = clock.now();
        test_mail(context);
    }

    // The first dialog is the question and the second the result. An EXPECT does not end the
    // function, so the size is tested again before indexing. ASSERT is not usable here, as it
    // needs a function that returns void.
    QString only_result_message(const QString& kind) const {
        EXPECT_EQ(dialogs.shown.size(), 2u);
        if (dialogs.shown.size() != 2u) {
            return {};
        }
        EXPECT_EQ(dialogs.shown[1].kind, kind);
        EXPECT_EQ(dialogs.shown[1].title, kind == "error" ? "ERROR" : "TEST MAIL");
        return dialogs.shown[1].message;
    }

    VirtualClock clock;
    // Built from the clock, which therefore has to be declared before it. The context below refers
    // to the members above and comes last for the same reason.
    ScriptedDevice device{clock};
    RecordingHost host;
    RecordingDialogs dialogs;
    QStringList traced;
    QStringList states_while_open;
    int opened = 0;
    double started = 0;
    ExchangeContext context{
        host,
        dialogs,
        clock,
        [] {},
        [this](const QString& port) -> std::unique_ptr<DeviceConnection> {
            EXPECT_EQ(port, "/dev/ttyUSB0");
            ++opened;
            // The connection handed out merely borrows the device, so the test can still inspect
            // the device after TEST MAIL has destroyed the connection.
            return std::make_unique<BorrowedConnection>(device);
        },
        [this](const QString& line) { traced.append(line); },
    };
};

// Each of these words ends the wait, and blanks or a carriage return around the word do not
// matter. UNKNOWN counts as a failure too.
TEST_F(TestMailTest, ResultWordsEndTheExchangeWithTheirDialog) {
    const struct {
        QByteArray reply;
        QString kind;
        QString message;
    } cases[] = {
        {"OK", "information", "テストメールを送信しました。"},
        {"MAIL_OK\r", "information", "テストメールを送信しました。"},
        {"ERR", "error", "テストメール送信失敗: ERR"},
        {" FAIL", "error", "テストメール送信失敗: FAIL"},
        {"MAIL_ERROR", "error", "テストメール送信失敗: MAIL_ERROR"},
        {"UNKNOWN", "error", "テストメール送信失敗: UNKNOWN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        VirtualClock case_clock;
        ScriptedDevice case_device{case_clock};
        RecordingDialogs case_dialogs;
        RecordingHost case_host;
        // The progress line in front must be passed over without ending the exchange.
        case_device.on("TESTMAIL", {"mail: connecting", c.reply});
        // The event pump and the trace are left empty here, so TEST MAIL must also work without
        // them.
        ExchangeContext case_context{
            case_host,
            case_dialogs,
            case_clock,
            {},
            [&](const QString&) { return std::make_unique<BorrowedConnection>(case_device); },
            {}};
        test_mail(case_context);
        ASSERT_EQ(case_dialogs.shown.size(), 2u);
        EXPECT_EQ(case_dialogs.shown[1].kind, c.kind);
        EXPECT_EQ(case_dialogs.shown[1].title, c.kind == "error" ? "ERROR" : "TEST MAIL");
        EXPECT_EQ(case_dialogs.shown[1].message, c.message);
        // The clock is read against its starting value of 1000.0, so less than one virtual second
        // has passed, far from the 35 of a time-out.
        EXPECT_LT(case_clock.now() - 1000.0, 1.0);  // the word ends the wait at once
        EXPECT_TRUE(case_device.closed());
        EXPECT_EQ(case_host.events, QStringList({"busy TEST MAIL", "restore"}));
    }
}

TEST_F(TestMailTest, SuccessAsksFirstSendsOnlyTheCommandAndShowsTheResultBeforeTheFinalStep) {
    device.on("TESTMAIL", {"OK"});
    run();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].kind, "yes_no");
    EXPECT_EQ(dialogs.shown[0].title, "TEST MAIL");
    EXPECT_EQ(dialogs.shown[0].message,
              "ESP32に保存されているメール設定で\nテストメールを送信しますか？");
    // The question promises the settings stored in the device, so no settings are sent along with
    // the command.
    EXPECT_EQ(device.written_lines(), QByteArrayList({"TESTMAIL"}));
    EXPECT_EQ(traced, QStringList({"TX: TESTMAIL", "RX: OK"}));
    // The question comes before the busy state; the result while the port is still open.
    EXPECT_EQ(states_while_open,
              QStringList({"yes_no busy=false open=false", "information busy=true open=true"}));
    EXPECT_TRUE(device.closed());
    EXPECT_EQ(host.events, QStringList({"busy TEST MAIL", "restore"}));
}

TEST_F(TestMailTest, ProgressLinesAreTracedThenTheTimeOutNamesTheLastOfThem) {
    // None of these lines is a result word. The blank one is dropped and does not reach the trace.
    device.on("TESTMAIL", {"SMTP connect", " ", "SMTP auth", "SMTP_PASSWORD=hunter2"});
    run();
    // A password line is masked in the dialog as in the trace.
    EXPECT_EQ(only_result_message("error"),
              "TEST MAIL timeout\n最後の応答: SMTP_PASSWORD=********");
    EXPECT_EQ(traced, QStringList({"TX: TESTMAIL", "RX: SMTP connect", "RX: SMTP auth",
                                   "RX: SMTP_PASSWORD=********"}));
    // The whole wait takes 35 virtual seconds, with half a second allowed for the steps around it.
    EXPECT_GE(clock.now() - started, 35.0);
    EXPECT_LT(clock.now() - started, 35.5);
    EXPECT_EQ(states_while_open.last(), "error busy=true open=true");
    EXPECT_TRUE(device.closed());
    EXPECT_EQ(host.events, QStringList({"busy TEST MAIL", "restore"}));
}

// A received line goes to two places with different escaping. The trace writes control characters
// as backslash codes, while the dialog uses the visible symbols that start at U+2400: 0x1b becomes
// U+241B and 0x07 becomes U+2407.
TEST_F(TestMailTest, DeviceTextIsMaskedAndMadeHarmlessInTheTraceAndTheDialog) {
    const struct {
        const char* name;
        // The C1 case is split into two literals because a hex escape takes in all hex digits that
        // follow, so "\x9b31" would be read as one number. That character is written out in the
        // trace and dropped from the dialog.
        QByteArray line;
        QString traced;
        QString quoted;
    } cases[] = {
        {"terminal escapes", "\x1b[2J\x1b[HMAIL\x07 \x1b]0;x\x07ok\x7f",
         "RX: \\x1b[2J\\x1b[HMAIL\\x07 \\x1b]0;x\\x07ok\\x7f",
         QString::fromUtf16(u"\u241B[2J\u241B[HMAIL\u2407 \u241B]0;x\u2407ok\u2421")},
        {"carriage return rewriting the line", "SMTP auth\rSMTP ok   ", "RX: SMTP auth\\rSMTP ok",
         QString::fromUtf16(u"SMTP auth\u240DSMTP ok")},
        {"C1 control",
         "a\xc2\x9b"
         "31mb",
         "RX: a\\u009b31mb", "a31mb"},
        {"the form's mail password", "login kavrel Qx7-mail", "RX: login kavrel ********",
         "login kavrel ********"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualClock case_clock;
        ScriptedDevice case_device{case_clock};
        RecordingDialogs case_dialogs;
        RecordingHost case_host;
        QStringList case_traced;
        case_device.on("TESTMAIL", {c.line});
        // The last function supplies the secrets to mask. The password is found by its value, even
        // in a line that has no key in front of it.
        ExchangeContext case_context{
            case_host,
            case_dialogs,
            case_clock,
            {},
            [&](const QString&) { return std::make_unique<BorrowedConnection>(case_device); },
            [&](const QString& line) { case_traced.append(line); },
            [] { return QStringList{QStringLiteral("Qx7-mail")}; }};
        test_mail(case_context);
        EXPECT_EQ(case_traced, QStringList({"TX: TESTMAIL", c.traced}));
        ASSERT_EQ(case_dialogs.shown.size(), 2u);
        // None of the lines is a result word, so each case ends in the time-out, whose dialog
        // quotes the last line.
        EXPECT_EQ(case_dialogs.shown[1].message, "TEST MAIL timeout\n最後の応答: " + c.quoted);
    }
}

TEST_F(TestMailTest, AStreamingDeviceFillsTheTraceOnlyUpToItsBound) {
    const qsizetype sent = link::TRACE_LINE_LIMIT + 2'500;
    device.on("TESTMAIL", QByteArrayList(sent, "SMTP waiting"));
    // One millisecond per line, short enough for the whole stream to arrive before the time-out.
    device.set_line_delay(0.001);
    // The sent command takes one place in the trace as well.
    run();
    // The command line and the first received lines fill the bound; one line says what is missing.
    ASSERT_EQ(traced.size(), link::TRACE_LINE_LIMIT + 1);
    EXPECT_EQ(traced[link::TRACE_LINE_LIMIT - 1], "RX: SMTP waiting");
    // The count covers all lines beyond the bound: limit + 2500 received plus 1 sent, less the
    // limit, gives 2501 left out.
    EXPECT_EQ(traced.last(),
              QString(link::TRACE_LEFT_OUT_LINE)
                  .replace("{count}", QString::number(sent + 1 - link::TRACE_LINE_LIMIT)));
    // The last response is remembered apart from the trace, so it is still known after the trace
    // is full.
    EXPECT_EQ(only_result_message("error"), "TEST MAIL timeout\n最後の応答: SMTP waiting");
}

TEST_F(TestMailTest, SilenceTimesOutWithoutALastResponse) {
    int pumps = 0;
    // Replaces the fixture's empty pump for this test, to count how often the wait lets events
    // through.
    context.pump = [&pumps] { ++pumps; };
    run();
    EXPECT_EQ(only_result_message("error"), "TEST MAIL timeout");
    EXPECT_EQ(traced, QStringList({"TX: TESTMAIL"}));
    // 140 calls in 35 seconds means at least one every quarter of a second on average.
    EXPECT_GE(pumps, 140);  // the window kept its events flowing through the 35 s
    EXPECT_TRUE(device.closed());
    EXPECT_FALSE(host.busy);
}

TEST_F(TestMailTest, DeviceVanishingMidExchangeShowsTheFacilitysText) {
    // The device disappears while the command is being answered, so the loss happens inside the
    // wait and not at opening.
    device.set_responder([this](const QByteArray&) {
        device.vanish(QStringLiteral("Input/output error"));
        return QByteArrayList{"mail: connecting"};
    });
    run();
    // The text of the failure is shown as it is, without the wording of a time-out or of a refused
    // mail.
    EXPECT_EQ(only_result_message("error"), "Input/output error");
    EXPECT_TRUE(device.closed());
    EXPECT_EQ(host.events, QStringList({"busy TEST MAIL", "restore"}));
}

// Both the link's own DeviceError and any other standard exception from the opener have to end in
// an error dialog and not escape to the caller.
TEST_F(TestMailTest, PortThatCannotBeOpenedIsReportedAndTheBusyStateLeft) {
    const struct {
        const char* name;
        std::function<void()> fail;
        QString message;
    } cases[] = {
        {"refused port", [] { throw DeviceError(QStringLiteral("Permission denied")); },
         "Permission denied"},
        {"unexpected failure", [] { throw std::runtime_error("out of handles"); },
         "out of handles"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDialogs case_dialogs;
        RecordingHost case_host;
        ExchangeContext case_context{case_host,
                                     case_dialogs,
                                     clock,
                                     {},
                                     [&](const QString&) -> std::unique_ptr<DeviceConnection> {
                                         // Throws in both cases, so the return after it is never
                                         // reached.
                                         c.fail();
                                         return nullptr;
                                     },
                                     {}};
        test_mail(case_context);
        ASSERT_EQ(case_dialogs.shown.size(), 2u);
        EXPECT_EQ(case_dialogs.shown[1].title, "ERROR");
        EXPECT_EQ(case_dialogs.shown[1].message, c.message);
        // The busy state is entered before the port is opened, so it has to be left again even
        // though no connection ever existed.
        EXPECT_EQ(case_host.events, QStringList({"busy TEST MAIL", "restore"}));
    }
}

TEST_F(TestMailTest, NoPortOrNoStopsBeforeAnythingIsTouched) {
    // A port name made of blanks counts as no port, and the user is told so without being asked
    // the question first.
    host.port = QStringLiteral("  ");
    run();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, link::NO_PORT_MESSAGE);

    host.port = QStringLiteral("/dev/ttyUSB0");
    dialogs.shown.clear();
    // The user answers no, which ends the run without a further dialog.
    dialogs.answers = {false};
    run();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "yes_no");

    // Checked once at the end, as the counters run through both attempts.
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(host.events.isEmpty());
    EXPECT_TRUE(traced.isEmpty());
}

}  // namespace
}  // namespace kavrel::operations
