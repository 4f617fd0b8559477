// The device's radio values: their keys, validation, the RADIOSAVE lines, and conversion to and
// from the PC's radio profiles.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "core/records/radio_profiles.h"

namespace kavrel::records {

// Wire keys of the radio values.
inline const QString RADIO_CONFIG_VERSION = QStringLiteral("RADIO_CONFIG_VERSION");
inline const QString RADIO_MODEL = QStringLiteral("RADIO_MODEL");
inline const QString RADIO_IC820_BAUD = QStringLiteral("RADIO_IC820_BAUD");
inline const QString RADIO_FT847_BAUD = QStringLiteral("RADIO_FT847_BAUD");
inline const QString RADIO_IC820_ADDRESS = QStringLiteral("RADIO_IC820_ADDRESS");
inline const QString RADIO_ICOM_CONNECTION = QStringLiteral("RADIO_ICOM_CONNECTION");
inline const QString RADIO_IC9700_BAUD = QStringLiteral("RADIO_IC9700_BAUD");
inline const QString RADIO_IC9700_ADDRESS = QStringLiteral("RADIO_IC9700_ADDRESS");
inline const QString RADIO_TS2000_BAUD = QStringLiteral("RADIO_TS2000_BAUD");

// The keys format version 1 needs.
inline const QStringList RADIO_LEGACY_KEYS = {RADIO_CONFIG_VERSION, RADIO_MODEL, RADIO_IC820_BAUD,
                                              RADIO_FT847_BAUD, RADIO_IC820_ADDRESS};
// The keys versions 2 and 3 need.
inline const QStringList RADIO_WIRE_KEYS =
    RADIO_LEGACY_KEYS + QStringList{RADIO_ICOM_CONNECTION, RADIO_IC9700_BAUD, RADIO_IC9700_ADDRESS};
// What version 4 needs beyond RADIO_WIRE_KEYS.
inline const QStringList RADIO_V4_KEYS = {RADIO_TS2000_BAUD};
// Every radio key a RADIOLOAD reply may carry; after the version, in RADIOSAVE field order.
inline const QStringList RADIO_VALUE_KEYS = RADIO_WIRE_KEYS + RADIO_V4_KEYS;

// The format versions the device may report, and the RADIOSAVE command words of each.
inline const QString RADIO_VERSION_1 = QStringLiteral("1");
inline const QString RADIO_VERSION_2 = QStringLiteral("2");
inline const QString RADIO_VERSION_3 = QStringLiteral("3");
inline const QString RADIO_VERSION_4 = QStringLiteral("4");
inline const QString RADIO_SAVE_WORD_V1 = QStringLiteral("RADIOSAVE");
inline const QString RADIO_SAVE_WORD_V2 = QStringLiteral("RADIOSAVE2");
inline const QString RADIO_SAVE_WORD_V3 = QStringLiteral("RADIOSAVE3");
inline const QString RADIO_SAVE_WORD_V4 = QStringLiteral("RADIOSAVE4");
inline const QString RADIO_FIELD_SEPARATOR = QStringLiteral("|");
// The version build_radio_save_command assumes when none is given.
inline const QString DEFAULT_RADIO_SAVE_VERSION = RADIO_VERSION_2;

// Failure texts, in their source language.
inline const QString RADIO_INCOMPLETE_MESSAGE =
    QStringLiteral("Incomplete or unsupported radio settings received from Kavrel.");
inline const QString RADIO_INVALID_MESSAGE = QStringLiteral("Invalid radio settings.");
inline const QString RADIO_TS2000_FIRMWARE_MESSAGE =
    QStringLiteral("Update Kavrel firmware for TS-2000 before saving.");
inline const QString RADIO_IC9700_FIRMWARE_MESSAGE =
    QStringLiteral("Update Kavrel firmware for IC-9700 and interface settings before saving.");

// Radio values: wire key to text, as received or as built from the profiles.
using RadioValues = QMap<QString, QString>;

// Radio values that passed validate_radio_values, as whole numbers. The fields a version does
// not carry stay 0.
struct ValidatedRadioValues {
    int version = 1;
    int model = 0;
    int ic820_baud = 0;
    int ft847_baud = 0;
    int ic820_address = 0;
    int icom_connection = 0;  // versions 2 to 4
    int ic9700_baud = 0;      // versions 2 to 4
    int ic9700_address = 0;   // versions 2 to 4
    int ts2000_baud = 0;      // version 4
    bool operator==(const ValidatedRadioValues&) const = default;
};

// The numbers of the version in RADIOSAVE field order: 4 at version 1, 7 at 2 and 3, 8 at 4.
QList<int> radio_fields(const ValidatedRadioValues& values);

// Checks the values for their version. Throws ValueError with RADIO_INCOMPLETE_MESSAGE for a
// version other than "1" to "4" or a missing required key, and with RADIO_INVALID_MESSAGE for a
// value that is not ASCII digits or lies outside its range or rate list. Keys beyond the
// version's set are ignored; leading zeros carry no meaning.
ValidatedRadioValues validate_radio_values(const RadioValues& values);

// The RADIOSAVE line (without line feed) the values stand for, e.g. "RADIOSAVE2|0|9600|57600|66|0|
// 9600|162". Throws what validate_radio_values throws.
QString radio_command_from_values(const RadioValues& values);

// All nine radio keys for the profiles, with RADIO_CONFIG_VERSION `version`; addresses in decimal.
// An address that is no hexadecimal number becomes an empty value, which fails validation.
RadioValues radio_values_from_profiles(const RadioProfiles& radio, const QString& version);

// The RADIOSAVE line for the profiles at a device format version. The caller first takes the
// Radio page's shown choices into the profiles (store_radio_profile). Throws ValueError with
// RADIO_TS2000_FIRMWARE_MESSAGE for TS-2000 below version 4, with RADIO_IC9700_FIRMWARE_MESSAGE
// at version 1 for IC-9700 or the interface on COM (whatever model is active), and what
// radio_command_from_values throws for invalid profiles.
QString build_radio_save_command(const RadioProfiles& radio,
                                 const QString& version = DEFAULT_RADIO_SAVE_VERSION);

// The profiles with the device's values put in: IC-820H and FT-847 always; IC-9700 and the
// interface from version 2 (version 1 sets the interface to USB and keeps the IC-9700 profile);
// TS-2000 only at version 4; the received model becomes active. Throws what
// validate_radio_values throws, in which case nothing is changed.
RadioProfiles apply_received_radio(const RadioProfiles& radio, const RadioValues& values);

}  // namespace kavrel::records
