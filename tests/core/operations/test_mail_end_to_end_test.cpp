// TEST MAIL end to end: real QSerialPort over a pty, with the fake device answering.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>

#include "core/operations/test_mail.h"
#include "simulator/fake_kavrel.h"
#include "tests/core/operations/exchange_fixtures.h"
#include "tests/support/pty_pair.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/qt_application.h"
#include "tests/support/recording_dialogs.h"

namespace kavrel::operations {
namespace {

using namespace std::chrono_literals;

// This test runs in real time through a real serial port, so it covers the wait after opening that
// a scripted connection can leave out.
TEST(TestMailEndToEnd, SettleWaitDiscardsTheBootChatterAndTheResultArrives) {
    testing::PtyPair pty;
    sim::FakeKavrel device;
    device.test_mail.progress = {"SMTP connect"};
    // The result comes a little after the progress line, so TEST MAIL has to go on reading past
    // it.
    device.test_mail.delay = 100ms;
    // A failure word shortly before the settle wait ends: only discarding it lets TEST MAIL pass.
    const sim::FakeBoot boot{2200ms, 2000ms, "MAIL_ERROR"};
    // Serves the controller side of the pty from another thread while the test works on the device
    // side.
    sim::FakeKavrelThread serving(device, pty.controller_fd(), boot);

    RecordingHost host;
    host.port = pty_port(pty);
    // Stops here if the port name is not the pty's path, before anything is opened.
    ASSERT_EQ(host.port, QString::fromStdString(pty.device_path()));

    testing::RecordingDialogs dialogs;
    const serial::SteadyClock clock;
    QStringList traced;
    ExchangeContext context{host,
                            dialogs,
                            clock,
                            [] { QCoreApplication::processEvents(); },
                            serial_connection_opener(),
                            [&traced](const QString& line) { traced.append(line); }};
    QElapsedTimer elapsed;
    elapsed.start();
    test_mail(context);
    // Stopped before the checks, since they read the device's record from this thread.
    serving.stop();

    // Milliseconds of real time. There is no upper bound, as a busy machine may take longer.
    EXPECT_GE(elapsed.elapsed(), 2500);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].kind, "information");
    EXPECT_EQ(dialogs.shown[1].message, TEST_MAIL_SENT);
    // MAIL_ERROR from the boot must not appear here.
    EXPECT_EQ(traced, QStringList({"TX: TESTMAIL", "RX: SMTP connect", "RX: MAIL_OK"}));
    EXPECT_EQ(device.received, std::vector<std::string>({"TESTMAIL"}));
    EXPECT_EQ(host.events, QStringList({"busy TEST MAIL", "restore"}));
}

}  // namespace
}  // namespace kavrel::operations
