// Opening the device's serial port for one exchange (QSerialPort behind DeviceConnection).
#pragma once

#include <QSerialPort>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

#include "core/common/device_connection.h"
#include "core/link/protocol.h"

namespace kavrel::link {

// A line longer than this is handed on in pieces, cut between characters, so a device that never
// sends a line feed cannot make the read buffer grow without bound. Only the last piece of a line
// ends with its line feed.
inline constexpr qsizetype MAX_LINE_BYTES = 64 * 1024;

// The port went away in the middle of an exchange (adapter unplugged, device reset, far end hung
// up). The system's own text follows on a second line only when it tells more.
inline const QString CONNECTION_LOST_MESSAGE = QStringLiteral("デバイスとの接続が切れました。");
inline const QString WRITE_TIMEOUT_MESSAGE = QStringLiteral("Write timeout");

// What follows the port's name when it cannot be opened (source texts the translator renders).
inline const QString PORT_NOT_FOUND = QStringLiteral(": ポートが見つかりません");
inline const QString PORT_IN_USE = QStringLiteral(" は他のプログラムが使用中です");
inline const QString PORT_NOT_PERMITTED = QStringLiteral(": ポートを使う権限がありません");
inline const QString PORT_NOT_SERIAL = QStringLiteral(": シリアルポートではありません");
inline const QString PORT_NOT_OPENED = QStringLiteral(": ポートを開けませんでした");
inline const QString DIALOUT_HINT =
    QStringLiteral("Linuxでは、dialoutグループのメンバーがシリアルポートを使えます。");

// Why a port did not open, as the message tells it.
enum class OpenFailure { NotFound, InUse, NotPermitted, NotSerial, Other };

// The message for `port` (named as the user gave it) that did not open: the name and the reason,
// then the system's text on a second line only for a reason the message cannot tell itself.
QString open_failure_message(const QString& port, OpenFailure failure, const QString& system_text);

// The device `port` names, with every symbolic link resolved, so that one device has one lock
// whatever name it is opened by. A name without a folder is one in /dev, as the serial facility
// reads it; a port that does not exist is given back as named.
QString resolved_port(const QString& port);

// The message for a port that went away with `error`: CONNECTION_LOST_MESSAGE, then the system's
// text on a second line where it tells more than that the device is gone.
QString connection_lost_message(QSerialPort::SerialPortError error, const QString& system_text);

// Opens `port` at 115200 bit/s, waits the 2.5 s settle time without processing events, throws
// away everything received or queued so far and returns the connection with `read_timeout`
// seconds per read. Throws DeviceError with open_failure_message when the port cannot be opened;
// a port another program holds (its lock, or an exclusive open) is "in use", not a permission
// problem. `opened`, when given, is called once the port is open, before the settle wait.
std::unique_ptr<DeviceConnection> open_serial(const QString& port, double read_timeout,
                                              const std::function<void()>& opened = {});

}  // namespace kavrel::link
