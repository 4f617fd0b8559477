// The QSerialPort connection over a pseudo-terminal: line framing, writes, and a vanished link.
#include "configurator/link/serial_connection.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>

#include "configurator/common/failures.h"
#include "configurator/link/reply_wait.h"
#include "tests/support/core_application.h"
#include "tests/support/pty_pair.h"

namespace kavrel::link {
namespace {

using testing::PtyPair;

// Drives a serial connection from the far end of a pseudo-terminal, where the test plays the
// device and decides which bytes arrive before each read. One test follows a single connection
// from first write to hang-up, so its steps depend on the bytes left by earlier ones; the other
// opens a path that does not exist.
TEST(SerialConnection, KeepsPartialLinesAndFailsAtOnceWhenTheFarEndHangsUp) {
    PtyPair pty;
    const auto connection = open_serial(QString::fromStdString(pty.device_path()), 0.25);
    ASSERT_TRUE(connection->is_open());

    send_line(*connection, QStringLiteral("TESTMAIL"));
    // Nine bytes: the eight letters plus the line feed that send_line adds.
    EXPECT_EQ(pty.read_exactly(9, 1000), "TESTMAIL\n");

    int pumps = 0;
    const EventPump pump = [&pumps] { ++pumps; };
    pty.write("MAIL_");
    EXPECT_EQ(connection->read_line(pump), QByteArray());
    // A silent 0.25 s read lets the window in several times, not only at its end.
    EXPECT_GE(pumps, 4);

    pty.write("OK\r\nNEXT\n");
    // MAIL_ from the timed-out read is joined to OK, and NEXT, sent in the same write, must wait
    // for its own read.
    EXPECT_EQ(connection->read_line(pump), "MAIL_OK\r\n");
    EXPECT_EQ(connection->read_line(pump), "NEXT\n");

    pty.write("PART");
    EXPECT_EQ(connection->read_line(pump), QByteArray());
    pty.hang_up();
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_THROW(connection->read_line(pump), DeviceError);
    // Well below the 250 ms read limit, so the error cannot come from waiting the timeout out.
    EXPECT_LT(elapsed.elapsed(), 100);
    connection->close();
    EXPECT_FALSE(connection->is_open());
}

TEST(SerialConnection, PortThatCannotBeOpenedFailsWithTheFacilitysText) {
    try {
        open_serial(QStringLiteral("/nonexistent/kavrel-port"), 0.25);
        FAIL() << "opened a port that does not exist";
    } catch (const DeviceError& error) {
        EXPECT_FALSE(error.message().isEmpty());
    }
}

}  // namespace
}  // namespace kavrel::link
