// The device settings that SAVE sends, as one map of shown values, and their comparison with the
// settings last known to be on the unit.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <array>

#include "core/records/control_form.h"
#include "core/records/general_form.h"
#include "core/records/radio_profiles.h"
#include "core/records/radio_values.h"

namespace kavrel::records {

// Setting name to the value the form shows for it. The names are the general wire keys, the
// Control Settings page's field names (below and CLOCK_SELECTOR_NAMES) and the radio wire keys;
// switches read WIRE_ON or WIRE_OFF, lists their shown label, radio addresses "0x" and two digits.
using DeviceSettings = QMap<QString, QString>;

inline const QString SETTING_MIN_ELEVATION = QStringLiteral("min_elevation");
inline const QString SETTING_MIN_ELEVATION_ENABLE = QStringLiteral("min_elevation_enable");

// The settings whose values are on-or-off switches.
inline const QStringList SWITCH_SETTINGS = {KEY_DHCP, KEY_DST, KEY_ALERT_ENABLE, KEY_MAIL_ENABLE,
                                            SETTING_MIN_ELEVATION_ENABLE};
// The settings compared as numbers: "35.6812" and "35.681200" are the same value.
inline const QStringList NUMBER_SETTINGS = {KEY_LATITUDE,         KEY_LONGITUDE,     KEY_ALTITUDE,
                                            KEY_TIMEZONE,         KEY_ALERT_MINUTES, KEY_SMTP_PORT,
                                            SETTING_MIN_ELEVATION};
// The settings that hold passwords: their values are never shown.
inline const QStringList SECRET_SETTINGS = {KEY_PASS, KEY_SMTP_PASSWORD};

// The radio wire keys of each model's profile: its baud rate and, for the Icom models, its address.
struct ProfileKeys {
    RadioModel model;
    QString baud;
    QString address;  // empty for a model without one
};

inline const std::array<ProfileKeys, RADIO_MODEL_COUNT> PROFILE_KEYS = {{
    {RadioModel::Ic820h, RADIO_IC820_BAUD, RADIO_IC820_ADDRESS},
    {RadioModel::Ft847, RADIO_FT847_BAUD, {}},
    {RadioModel::Ic9700, RADIO_IC9700_BAUD, RADIO_IC9700_ADDRESS},
    {RadioModel::Ts2000, RADIO_TS2000_BAUD, {}},
}};

// Each group's settings as the form shows them now.
DeviceSettings general_device_settings(const GeneralForm& general);
DeviceSettings control_device_settings(const ControlForm& control);
DeviceSettings radio_device_settings(const RadioProfiles& radio);
// All three groups together.
DeviceSettings device_settings(const GeneralForm& general, const ControlForm& control,
                               const RadioProfiles& radio);

// Whether two values of the setting `name` are the same: numbers by their value, any other text
// with blanks at its ends removed.
bool same_setting_value(const QString& name, const QString& first, const QString& second);

// The names of `shown` whose value differs from `known`, or that `known` lacks (not known to be
// on the unit), in the map's order.
QStringList changed_settings(const DeviceSettings& shown, const DeviceSettings& known);

}  // namespace kavrel::records
