// The QSerialPort connection over a pseudo-terminal: line framing, writes, and a vanished link.
#include "core/link/serial_connection.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>

#include "core/common/failures.h"
#include "core/link/reply_wait.h"
#include "serial/clock.h"
#include "tests/support/pty_pair.h"
#include "tests/support/qt_application.h"

namespace kavrel::link {
namespace {

using testing::PtyPair;

TEST(SerialConnection, KeepsPartialLinesAndFailsAtOnceWhenTheFarEndHangsUp) {
    PtyPair pty;
    const auto connection = open_serial(QString::fromStdString(pty.device_path()), 0.25);
    ASSERT_TRUE(connection->is_open());

    send_line(*connection, QStringLiteral("TESTMAIL"));
    EXPECT_EQ(pty.read_exactly(9, 1000), "TESTMAIL\n");

    int pumps = 0;
    const EventPump pump = [&pumps] { ++pumps; };
    pty.write("MAIL_");
    EXPECT_EQ(connection->read_line(pump), QByteArray());
    // A silent 0.25 s read lets the window in several times, not only at its end.
    EXPECT_GE(pumps, 4);

    pty.write("OK\r\nNEXT\n");
    EXPECT_EQ(connection->read_line(pump), "MAIL_OK\r\n");
    EXPECT_EQ(connection->read_line(pump), "NEXT\n");

    pty.write("PART");
    EXPECT_EQ(connection->read_line(pump), QByteArray());
    pty.hang_up();
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_THROW(connection->read_line(pump), DeviceError);
    EXPECT_LT(elapsed.elapsed(), 100);
    connection->close();
    EXPECT_FALSE(connection->is_open());
}

TEST(SerialConnection, AHangUpMidExchangeSaysTheConnectionWasLost) {
    const struct {
        const char* name;
        std::function<void(DeviceConnection&, PtyPair&)> exchange;
    } cases[] = {
        {"while waiting for the result",
         [](DeviceConnection& connection, PtyPair& pty) {
             send_line(connection, QStringLiteral("SAVEALL|x"));
             pty.write("saving\n");
             pty.hang_up();
             ExchangeTrace trace({}, LineMasker());
             wait_for_result(connection, serial::SteadyClock(), {}, trace, SAVE_TIMEOUT_SECONDS);
         }},
        {"while writing the next command",
         [](DeviceConnection& connection, PtyPair& pty) {
             pty.hang_up();
             send_line(connection, QStringLiteral("RADIOSAVE4|0"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PtyPair pty;
        const auto connection = open_serial(QString::fromStdString(pty.device_path()), 0.25);
        QElapsedTimer elapsed;
        elapsed.start();
        try {
            c.exchange(*connection, pty);
            ADD_FAILURE() << "the exchange went on after the hang-up";
        } catch (const DeviceError& error) {
            EXPECT_EQ(error.message(), CONNECTION_LOST_MESSAGE);
        }
        EXPECT_LT(elapsed.elapsed(), 1000);
    }
}

TEST(SerialConnection, TheSystemsTextFollowsOnlyWhereItTellsMore) {
    const QString lost = CONNECTION_LOST_MESSAGE;
    const struct {
        QSerialPort::SerialPortError error;
        QString system_text;
        QString message;
    } cases[] = {
        {QSerialPort::ResourceError, "Input/output error", lost},
        {QSerialPort::ReadError, "Inappropriate ioctl for device", lost},
        {QSerialPort::UnsupportedOperationError, "Operation not supported", lost},
        {QSerialPort::ReadError, "  ", lost},
        {QSerialPort::ReadError, "Unknown error", lost},
        {QSerialPort::ReadError, "Input/output error", lost + "\nInput/output error"},
        {QSerialPort::WriteError, "No space left on device ", lost + "\nNo space left on device"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(connection_lost_message(c.error, c.system_text), c.message)
            << c.system_text.toStdString();
    }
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
