// Section and key names of settings.ini used across the program, written once.
#pragma once

#include <QString>

namespace kavrel::store {

inline const QString SECTION_SETTING = QStringLiteral("SETTING");
inline const QString KEY_SERIAL_PORT = QStringLiteral("serial_port");
inline const QString KEY_UI_LANGUAGE = QStringLiteral("ui_language");

// Window positions: one section per window, each with x and y.
inline const QString SECTION_WINDOW_SETUP = QStringLiteral("window_setup");
inline const QString SECTION_WINDOW_LOGGING = QStringLiteral("window_logging");
inline const QString KEY_X = QStringLiteral("x");
inline const QString KEY_Y = QStringLiteral("y");

// The logging values; their keys are the logging editor's field table.
inline const QString SECTION_LOGGING = QStringLiteral("Logging");

// The active radio and, per model, a section named RADIO_PROFILE_PREFIX + the model name.
inline const QString SECTION_RADIO = QStringLiteral("Radio");
inline const QString KEY_MODEL = QStringLiteral("model");
inline const QString KEY_ICOM_CONNECTION = QStringLiteral("icom_connection");
inline const QString RADIO_PROFILE_PREFIX = QStringLiteral("Radio_");
inline const QString KEY_BAUD = QStringLiteral("baud");
inline const QString KEY_CIV_ADDRESS = QStringLiteral("civ_address");

inline QString radio_profile_section(const QString& model) {
    return RADIO_PROFILE_PREFIX + model;
}

}  // namespace kavrel::store
