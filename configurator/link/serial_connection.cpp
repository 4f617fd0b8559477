// Opening the device's serial port for one exchange (QSerialPort behind DeviceConnection).
#include "configurator/link/serial_connection.h"

#include <QDeadlineTimer>
#include <QSerialPort>
#include <algorithm>

#include "configurator/common/failures.h"
#include "configurator/link/protocol.h"

namespace kavrel::link {

namespace {

using std::chrono::milliseconds;

milliseconds to_milliseconds(double seconds) {
    return milliseconds(static_cast<milliseconds::rep>(seconds * 1000.0));
}

int remaining_ms(const QDeadlineTimer& deadline) {
    return static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
}

class SerialConnection final : public DeviceConnection {
  public:
    explicit SerialConnection(const QString& port) { port_.setPortName(port); }

    void open() {
        port_.setBaudRate(BAUDRATE);
        if (port_.open(QIODevice::ReadWrite)) {
            forgive_unsupported_operation();
            return;
        }
        QString message = port_.errorString();
        if (port_.error() == QSerialPort::PermissionError) {
            message += QLatin1Char('\n') + DIALOUT_HINT;
        }
        throw DeviceError(message);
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
            throw DeviceError(port_.errorString());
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
            // Bytes without a line feed count as nothing received: the window gets its turn.
            if (while_waiting && !port_.canReadLine() && !deadline.hasExpired()) {
                while_waiting();
            }
        }
    }

    bool is_open() const override { return port_.isOpen(); }
    void close() override { port_.close(); }

  private:
    // A whole line, or a piece of MAX_LINE_BYTES of one that never ends; else nothing, and a
    // partial line stays buffered for the next read.
    QByteArray take_line() {
        if (port_.canReadLine()) {
            return port_.readLine(MAX_LINE_BYTES + 1);
        }
        if (port_.bytesAvailable() >= MAX_LINE_BYTES) {
            return port_.read(MAX_LINE_BYTES);
        }
        return {};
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
        if (error != QSerialPort::NoError) {
            throw DeviceError(port_.errorString());
        }
        if (!port_.isOpen()) {
            throw DeviceError(port_.errorString());
        }
    }

    QSerialPort port_;
    milliseconds read_timeout_ = to_milliseconds(READ_TIMEOUT_SECONDS);
};

}  // namespace

std::unique_ptr<DeviceConnection> open_serial(const QString& port, double read_timeout) {
    auto connection = std::make_unique<SerialConnection>(port);
    connection->open();
    connection->set_read_timeout(to_milliseconds(READ_TIMEOUT_SECONDS));
    connection->settle(to_milliseconds(OPEN_WAIT_SECONDS));
    connection->set_read_timeout(to_milliseconds(read_timeout));
    return connection;
}

}  // namespace kavrel::link
