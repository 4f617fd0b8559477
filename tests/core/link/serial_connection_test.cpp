// The QSerialPort connection over a pseudo-terminal: line framing, writes, and a vanished link.
#include "core/link/serial_connection.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "core/common/failures.h"
#include "core/link/reply_wait.h"
#include "serial/clock.h"
#include "tests/support/pty_pair.h"
#include "tests/support/qt_application.h"

namespace kavrel::link {
namespace {

using testing::PtyPair;

// Works on a real pseudo-terminal in real time, so the time limits here are wall-clock bounds. One
// connection goes through all the steps, and each step relies on what the one before left in the
// buffer.
TEST(SerialConnection, KeepsPartialLinesAndFailsAtOnceWhenTheFarEndHangsUp) {
    PtyPair pty;
    const auto connection = open_serial(QString::fromStdString(pty.device_path()), 0.25);
    ASSERT_TRUE(connection->is_open());

    send_line(*connection, QStringLiteral("TESTMAIL"));
    // Nine bytes: the eight letters and the line feed that send_line adds.
    EXPECT_EQ(pty.read_exactly(9, 1000), "TESTMAIL\n");

    int pumps = 0;
    const EventPump pump = [&pumps] { ++pumps; };
    pty.write("MAIL_");
    // Without a line feed the read gives up after 0.25 s and returns nothing, but "MAIL_" has to
    // stay buffered for the next call.
    EXPECT_EQ(connection->read_line(pump), QByteArray());
    // A silent 0.25 s read lets the window in several times, not only at its end.
    EXPECT_GE(pumps, 4);

    pty.write("OK\r\nNEXT\n");
    // Joins the kept "MAIL_" with the new bytes up to the first line feed. The line comes back
    // raw, with its line ending, and "NEXT" waits for the following call although both arrived in
    // one write.
    EXPECT_EQ(connection->read_line(pump), "MAIL_OK\r\n");
    EXPECT_EQ(connection->read_line(pump), "NEXT\n");

    pty.write("PART");
    EXPECT_EQ(connection->read_line(pump), QByteArray());
    pty.hang_up();
    QElapsedTimer elapsed;
    elapsed.start();
    // "PART" is still buffered, but a hang-up has to throw and not hand it out as a line.
    EXPECT_THROW(connection->read_line(pump), DeviceError);
    // Well below the 0.25 s read time, so the loss must be noticed at once and not after a full
    // silent read.
    EXPECT_LT(elapsed.elapsed(), 100);
    connection->close();
    EXPECT_FALSE(connection->is_open());
}

TEST(SerialConnection, AHangUpMidExchangeSaysTheConnectionWasLost) {
    // Both directions must end in the same error: the first case loses the link while reading, the
    // second while writing.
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
             // Passes an empty event pump, and the trace above has an empty sink, so the wait has
             // to cope without either.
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
            // Reached only if the exchange returns without throwing.
            ADD_FAILURE() << "the exchange went on after the hang-up";
        } catch (const DeviceError& error) {
            // Compares the whole message, so no system text may follow it after a plain hang-up.
            EXPECT_EQ(error.message(), CONNECTION_LOST_MESSAGE);
        }
        // Keeps a loss that is only noticed when the result wait times out from passing as a
        // prompt one.
        EXPECT_LT(elapsed.elapsed(), 1000);
    }
}

TEST(SerialConnection, TheSystemsTextFollowsOnlyWhereItTellsMore) {
    const QString lost = CONNECTION_LOST_MESSAGE;
    const struct {
        QSerialPort::SerialPortError error;
        QString system_text;
        // The same text can count differently: "Input/output error" is left out for a
        // ResourceError but added for a ReadError. Blank text and "Unknown error" add nothing, and
        // added text is trimmed and put on a line of its own.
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

// The message open_serial throws for `port`, or a note that it opened.
QString open_message(const QString& port) {
    try {
        // The returned connection is not kept, so a port that does open is closed again at the end
        // of this statement.
        open_serial(port, 0.25);
    } catch (const DeviceError& error) {
        return error.message();
    }
    return QStringLiteral("(opened)");
}

TEST(SerialConnection, APortThatCannotBeOpenedIsNamedWithTheReason) {
    QTemporaryDir dir;
    const QString regular = dir.filePath(QStringLiteral("k.dev"));
    QFile file(regular);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Leaves an existing, readable file that is no terminal, so the refusal has to come from what
    // it is and not from its absence.
    file.close();
    const QString missing = QStringLiteral("/dev/nosuch");
    // The message repeats the port as it was typed, with or without a directory. /dev/null is a
    // device, yet no serial port, so being a device file is not enough.
    const struct {
        QString port;
        QString message;
    } cases[] = {
        {missing, missing + PORT_NOT_FOUND},
        {QStringLiteral("nosuch-kavrel-port"),
         QStringLiteral("nosuch-kavrel-port") + PORT_NOT_FOUND},
        {QStringLiteral("/nonexistent/kavrel-port"),
         QStringLiteral("/nonexistent/kavrel-port") + PORT_NOT_FOUND},
        {QStringLiteral("/dev/null"), QStringLiteral("/dev/null") + PORT_NOT_SERIAL},
        {regular, regular + PORT_NOT_SERIAL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(open_message(c.port), c.message) << c.port.toStdString();
    }
}

// Builds the messages directly, without a port, so kinds of failure that are hard to bring about
// can be checked too.
TEST(SerialConnection, OpenFailureMessagesAddTheSystemTextOnlyWhenItTellsMore) {
    const QString port = QStringLiteral("/dev/ttyUSB0");
    // For a recognised failure the system text is left out, as the message already says it; a
    // refused permission gets the hint on a second line instead. Only `Other` passes the text on,
    // trimmed, unless it is empty or "Unknown error".
    const struct {
        OpenFailure failure;
        QString system_text;
        QString message;
    } cases[] = {
        {OpenFailure::NotFound, QStringLiteral("No such file or directory"), port + PORT_NOT_FOUND},
        {OpenFailure::InUse, QStringLiteral("Permission error while locking the device"),
         port + PORT_IN_USE},
        {OpenFailure::InUse, QStringLiteral("Device or resource busy"), port + PORT_IN_USE},
        {OpenFailure::NotPermitted, QStringLiteral("Permission denied"),
         port + PORT_NOT_PERMITTED + u'\n' + DIALOUT_HINT},
        {OpenFailure::NotSerial, QStringLiteral("Inappropriate ioctl for device"),
         port + PORT_NOT_SERIAL},
        {OpenFailure::Other, QStringLiteral(" Input/output error "),
         port + PORT_NOT_OPENED + QStringLiteral("\nInput/output error")},
        {OpenFailure::Other, QStringLiteral("Unknown error"), port + PORT_NOT_OPENED},
        {OpenFailure::Other, QString(), port + PORT_NOT_OPENED},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(open_failure_message(port, c.failure, c.system_text), c.message)
            << c.system_text.toStdString();
    }
}

// A port held by one user is "in use" for the next, by its own name or through a link to it,
// and never a permission problem.
TEST(SerialConnection, ASecondUserOfOnePortIsToldItIsInUse) {
    PtyPair pty;
    const QString device = QString::fromStdString(pty.device_path());
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("kavrel-link"));
    ASSERT_TRUE(QFile::link(device, link));
    // Comparing by the resolved path is what lets a link and its target count as one port.
    EXPECT_EQ(resolved_port(link), device);
    // Covers the same name twice, then the link on either side, since the holder and the newcomer
    // may each have used it.
    for (const auto& [first, second] :
         {std::pair{device, device}, std::pair{link, device}, std::pair{device, link}}) {
        // Has to be a named variable: the port stays held until the end of the loop body and is
        // free again for the next pair.
        const auto holder = open_serial(first, 0.25);
        // The message names the port as the second user gave it, so a link appears as the link and
        // not as its target.
        EXPECT_EQ(open_message(second), second + PORT_IN_USE)
            << first.toStdString() << " then " << second.toStdString();
    }
}

}  // namespace
}  // namespace kavrel::link
