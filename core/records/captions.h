// The captions the window shows beside the settings that are no text entry (the entries carry
// theirs in GENERAL_TEXT_FIELDS), shared by every program that names a setting to the user.
#pragma once

#include <QString>

namespace kavrel::records {

inline const QString CAPTION_CURRENT_IP = QStringLiteral("Current IP");
inline const QString CAPTION_DHCP = QStringLiteral("DHCP");
inline const QString CAPTION_SUMMER_TIME = QStringLiteral("Summer Time");
inline const QString CAPTION_KAVREL_LANGUAGE = QStringLiteral("Kavrel Language");
inline const QString CAPTION_DEBUG = QStringLiteral("DEBUG");
inline const QString CAPTION_MAIL_ENABLE = QStringLiteral("Mail Enable");
inline const QString CAPTION_ALERT_ENABLE = QStringLiteral("Alert Enable");
inline const QString CAPTION_MIN_ELEVATION = QStringLiteral("Minimum elevation");
inline const QString CAPTION_ENABLE = QStringLiteral("Enable");
inline const QString CAPTION_RADIO_MODEL = QStringLiteral("Radio Model");
inline const QString CAPTION_RADIO_INTERFACE = QStringLiteral("Radio interface");
inline const QString CAPTION_BAUD_RATE = QStringLiteral("CAT/CI-V Baud Rate");
inline const QString CAPTION_CIV_ADDRESS = QStringLiteral("CI-V Address");

}  // namespace kavrel::records
