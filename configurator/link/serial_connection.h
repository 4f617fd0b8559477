// Opening the device's serial port for one exchange (QSerialPort behind DeviceConnection).
#pragma once

#include <QString>
#include <chrono>
#include <memory>

#include "configurator/common/device_connection.h"

namespace kavrel::link {

// How long a read waits before it lets the window process its events; keeps every queued event
// waiting less than 50 ms while the device is silent.
inline constexpr std::chrono::milliseconds PUMP_INTERVAL{40};
// A line longer than this is handed on in pieces, so a device that never sends a line feed
// cannot make the read buffer grow without bound.
inline constexpr qsizetype MAX_LINE_BYTES = 64 * 1024;

inline const QString WRITE_TIMEOUT_MESSAGE = QStringLiteral("Write timeout");
inline const QString DIALOUT_HINT =
    QStringLiteral("On Linux, membership in the dialout group grants access to serial ports.");

// Opens `port` at 115200 bit/s, waits the 2.5 s settle time without processing events, throws
// away everything received or queued so far and returns the connection with `read_timeout`
// seconds per read. Throws DeviceError with the serial facility's text when the port cannot be
// opened.
std::unique_ptr<DeviceConnection> open_serial(const QString& port, double read_timeout);

}  // namespace kavrel::link
