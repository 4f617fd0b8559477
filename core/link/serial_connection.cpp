// Opening the device's serial port for one exchange (QSerialPort behind DeviceConnection).
#include "core/link/serial_connection.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSerialPort>
#include <QStringList>
#include <algorithm>

#include "core/common/failures.h"
#include "core/link/protocol.h"

namespace kavrel::link {

namespace {

using std::chrono::milliseconds;

milliseconds to_milliseconds(double seconds) {
    return milliseconds(static_cast<milliseconds::rep>(seconds * 1000.0));
}

// System texts that say no more than that the link is gone, or that stem from a modem-line call
// the port refused rather than from the link.
const QStringList UNINFORMATIVE_SYSTEM_TEXTS = {QStringLiteral("Inappropriate ioctl for device"),
                                                QStringLiteral("Unknown error"),
                                                QStringLiteral("No error")};

// The bytes of `head` up to the last whole UTF-8 character, so that a cut never splits one;
// all of it when no lead byte is near the end.
qsizetype whole_characters(const QByteArray& head) {
    constexpr qsizetype LONGEST_SEQUENCE = 4;
    for (qsizetype i = head.size() - 1; i >= 0 && i >= head.size() - LONGEST_SEQUENCE; --i) {
        const auto byte = static_cast<unsigned char>(head[i]);
        if ((byte & 0xC0) == 0x80) {
            continue;  // a continuation byte: look further back for its lead
        }
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return i + length <= head.size() || i == 0 ? head.size() : i;
    }
    return head.size();
}

// The serial facility reports a lock another program holds, a busy device and a refused access
// all as a permission error; only a device the user may open for reading and writing is in use.
OpenFailure open_failure(QSerialPort::SerialPortError error, const QString& device) {
    switch (error) {
        case QSerialPort::DeviceNotFoundError:
            return OpenFailure::NotFound;
        case QSerialPort::PermissionError: {
            const QFileInfo info(device);
            return info.isReadable() && info.isWritable() ? OpenFailure::InUse
                                                          : OpenFailure::NotPermitted;
        }
        case QSerialPort::UnsupportedOperationError:
            return OpenFailure::NotSerial;
        default:
            return OpenFailure::Other;
    }
}

int remaining_ms(const QDeadlineTimer& deadline) {
    return static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
}

class SerialConnection final : public DeviceConnection {
  public:
    explicit SerialConnection(const QString& port) : name_(port), device_(resolved_port(port)) {
        port_.setPortName(device_);
    }

    void open() {
        port_.setBaudRate(BAUDRATE);
        if (port_.open(QIODevice::ReadWrite)) {
            forgive_unsupported_operation();
            return;
        }
        throw DeviceError(
            open_failure_message(name_, open_failure(port_.error(), device_), port_.errorString()));
    }

    // The device resets when the port opens and may talk meanwhile: wait without processing
    // events, reading out whatever arrives so that neither Qt's buffer nor the system's keeps it.
    void settle(milliseconds wait) {
        const QDeadlineTimer deadline(wait);
        while (!deadline.hasExpired()) {
            if (!port_.waitForReadyRead(remaining_ms(deadline))) {
                throw_if_link_gone();
            }
            port_.readAll();
        }
        port_.readAll();
        port_.clear(QSerialPort::AllDirections);
        forgive_unsupported_operation();
    }

    void set_read_timeout(milliseconds timeout) { read_timeout_ = timeout; }

    void write(const QByteArray& bytes) override {
        throw_if_link_gone();
        if (port_.write(bytes) != bytes.size()) {
            throw DeviceError(connection_lost_message(port_.error(), port_.errorString()));
        }
        const QDeadlineTimer deadline(to_milliseconds(WRITE_TIMEOUT_SECONDS));
        while (port_.bytesToWrite() > 0) {
            if (deadline.hasExpired()) {
                throw DeviceError(WRITE_TIMEOUT_MESSAGE);
            }
            if (!port_.waitForBytesWritten(remaining_ms(deadline))) {
                throw_if_link_gone();
            }
        }
    }

    QByteArray read_line(const EventPump& while_waiting) override {
        const QDeadlineTimer deadline(read_timeout_);
        for (;;) {
            if (const QByteArray line = take_line(); !line.isEmpty()) {
                return line;
            }
            throw_if_link_gone();
            if (deadline.hasExpired()) {
                return {};
            }
            const int slice = std::min(remaining_ms(deadline), int(PUMP_INTERVAL.count()));
            if (!port_.waitForReadyRead(slice)) {
                throw_if_link_gone();
            }
            // However fast bytes come, the window gets its turn when it is due.
            if (while_waiting) {
                while_waiting();
            }
        }
    }

    bool is_open() const override { return port_.isOpen(); }
    void close() override { port_.close(); }

  private:
    // A whole line, or a piece of at most MAX_LINE_BYTES of one that never ends, cut between
    // characters; else nothing, and a partial line stays buffered for the next read.
    QByteArray take_line() {
        if (!port_.canReadLine() && port_.bytesAvailable() < MAX_LINE_BYTES) {
            return {};
        }
        const QByteArray head = port_.peek(MAX_LINE_BYTES);
        const qsizetype end = head.indexOf('\n');
        return port_.read(end >= 0 ? end + 1 : whole_characters(head));
    }

    // Pseudo-terminals and some virtual ports refuse line-control calls ("Inappropriate ioctl");
    // the link itself works, so the refusal must not count as a failure later.
    void forgive_unsupported_operation() {
        if (port_.error() == QSerialPort::UnsupportedOperationError) {
            port_.clearError();
        }
    }

    // A wait that ends with any error other than its time-out means the far end is gone; every
    // later wait would return at once, so the exchange must end rather than spin.
    void throw_if_link_gone() {
        const QSerialPort::SerialPortError error = port_.error();
        if (error == QSerialPort::TimeoutError) {
            port_.clearError();
            return;
        }
        if (error != QSerialPort::NoError || !port_.isOpen()) {
            throw DeviceError(connection_lost_message(error, port_.errorString()));
        }
    }

    QString name_;    // as the user gave it, for messages
    QString device_;  // what is opened and locked
    QSerialPort port_;
    milliseconds read_timeout_ = to_milliseconds(READ_TIMEOUT_SECONDS);
};

}  // namespace

QString connection_lost_message(QSerialPort::SerialPortError error, const QString& system_text) {
    if (error == QSerialPort::ResourceError || error == QSerialPort::UnsupportedOperationError ||
        error == QSerialPort::NoError || system_text.trimmed().isEmpty() ||
        UNINFORMATIVE_SYSTEM_TEXTS.contains(system_text.trimmed())) {
        return CONNECTION_LOST_MESSAGE;
    }
    return CONNECTION_LOST_MESSAGE + QLatin1Char('\n') + system_text.trimmed();
}

QString open_failure_message(const QString& port, OpenFailure failure, const QString& system_text) {
    switch (failure) {
        case OpenFailure::NotFound:
            return port + PORT_NOT_FOUND;
        case OpenFailure::InUse:
            return port + PORT_IN_USE;
        case OpenFailure::NotPermitted:
            return port + PORT_NOT_PERMITTED + QLatin1Char('\n') + DIALOUT_HINT;
        case OpenFailure::NotSerial:
            return port + PORT_NOT_SERIAL;
        case OpenFailure::Other:
            break;
    }
    const QString detail = system_text.trimmed();
    if (detail.isEmpty() || UNINFORMATIVE_SYSTEM_TEXTS.contains(detail)) {
        return port + PORT_NOT_OPENED;
    }
    return port + PORT_NOT_OPENED + QLatin1Char('\n') + detail;
}

QString resolved_port(const QString& port) {
    const QString device = port.contains(QLatin1Char('/')) ? port : QStringLiteral("/dev/") + port;
    const QString canonical = QFileInfo(device).canonicalFilePath();
    return canonical.isEmpty() ? port : canonical;
}

std::unique_ptr<DeviceConnection> open_serial(const QString& port, double read_timeout,
                                              const std::function<void()>& opened) {
    auto connection = std::make_unique<SerialConnection>(port);
    connection->open();
    if (opened) {
        opened();
    }
    connection->settle(to_milliseconds(OPEN_WAIT_SECONDS));
    connection->set_read_timeout(to_milliseconds(read_timeout));
    return connection;
}

}  // namespace kavrel::link
