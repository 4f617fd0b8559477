// Timings and reply words of the device's line protocol, shared by every exchange.
#pragma once

#include <QString>
#include <chrono>

namespace kavrel::link {

inline constexpr int BAUDRATE = 115200;
// The device resets when its port opens; nothing it sends before then is a reply.
inline constexpr double OPEN_WAIT_SECONDS = 2.5;
inline constexpr double READ_TIMEOUT_SECONDS = 0.25;
inline constexpr double WRITE_TIMEOUT_SECONDS = 10.0;
// How often a reply wait lets the window process its events, whether the device is silent or
// sends line after line. A read waits at most this long at a time and the events are due again
// this long after they last ran, so no queued event waits much more than twice this: the goal is
// less than 50 ms.
inline constexpr std::chrono::milliseconds PUMP_INTERVAL{10};

inline constexpr double LOAD_TIMEOUT_SECONDS = 12.0;
inline constexpr double SAVE_TIMEOUT_SECONDS = 15.0;
inline constexpr double TEST_MAIL_TIMEOUT_SECONDS = 35.0;

inline const QString REPLY_OK = QStringLiteral("OK");
inline const QString REPLY_ERR = QStringLiteral("ERR");
inline const QString REPLY_UNKNOWN = QStringLiteral("UNKNOWN");
inline const QString REPLY_FAIL = QStringLiteral("FAIL");
inline const QString REPLY_MAIL_OK = QStringLiteral("MAIL_OK");
inline const QString REPLY_MAIL_ERROR = QStringLiteral("MAIL_ERROR");

}  // namespace kavrel::link
