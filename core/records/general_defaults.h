// Start-up values of the general settings that the device's own defaults leave open.
#pragma once

#include <QString>

namespace kavrel::records {

// A short lower-case host name; the device is then reached as "kavrel.local".
inline const QString DEFAULT_HOSTNAME = QStringLiteral("kavrel");
// A station position, signed decimal degrees with six decimals (positive north and east), and
// the six-character locator of that same position.
inline const QString DEFAULT_LATITUDE = QStringLiteral("25.033000");
inline const QString DEFAULT_LONGITUDE = QStringLiteral("121.565400");
inline const QString DEFAULT_LOCATOR = QStringLiteral("PL05sa");

inline const QString DEFAULT_LOCAL_IP = QStringLiteral("192.168.1.249");
inline const QString DEFAULT_GATEWAY = QStringLiteral("192.168.1.1");
inline const QString DEFAULT_STATION_NAME = QStringLiteral("QX0AAA/QZ9");
inline const QString DEFAULT_ALTITUDE = QStringLiteral("20.0");
inline const QString DEFAULT_TIMEZONE = QStringLiteral("8");
inline const QString DEFAULT_ALERT_MINUTES = QStringLiteral("5");
inline const QString DEFAULT_SMTP_PORT = QStringLiteral("465");

}  // namespace kavrel::records
