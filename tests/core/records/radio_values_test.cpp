// Tests of the radio values: validation, RADIOSAVE lines, refusals by format version, applying.
#include <gtest/gtest.h>

#include "core/records/radio_values.h"
#include "tests/core/records/radio_test_helpers.h"

namespace kavrel::records {
namespace {

using testing::failure_text;
using testing::NO_FAILURE;

// What a version 4 device with the default profiles answers to RADIOLOAD.
RadioValues device_defaults_v4() {
    // Addresses travel as decimal text here, while profiles hold them in hexadecimal: 66 is 0x42
    // and 162 is 0xA2.
    return {{RADIO_CONFIG_VERSION, "4"}, {RADIO_MODEL, "0"},
            {RADIO_IC820_BAUD, "9600"},  {RADIO_FT847_BAUD, "57600"},
            {RADIO_IC820_ADDRESS, "66"}, {RADIO_ICOM_CONNECTION, "0"},
            {RADIO_IC9700_BAUD, "9600"}, {RADIO_IC9700_ADDRESS, "162"},
            {RADIO_TS2000_BAUD, "9600"}};
}

// Changes the version alone. Keys that the new version does not carry stay in the map, so a
// version 1 map made from the defaults still holds the TS-2000 baud, which the code under test has
// to ignore.
RadioValues with_version(RadioValues values, const QString& version) {
    values[RADIO_CONFIG_VERSION] = version;
    return values;
}

TEST(RadioSaveCommand, DefaultProfilesGiveTheLineOfEachVersion) {
    // Version 1 has no digit in its command name and carries four fields. Versions 2 and 3 add the
    // interface, the IC-9700 baud and its address, and version 4 adds the TS-2000 baud at the end.
    const struct {
        QString version;
        QString line;
    } cases[] = {
        {"1", "RADIOSAVE|0|9600|57600|66"},
        {"2", "RADIOSAVE2|0|9600|57600|66|0|9600|162"},
        {"3", "RADIOSAVE3|0|9600|57600|66|0|9600|162"},
        {"4", "RADIOSAVE4|0|9600|57600|66|0|9600|162|9600"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(build_radio_save_command(default_radio_profiles(), c.version), c.line)
            << c.version.toStdString();
        // The same line must come out of received values as out of the profiles, because a
        // read-back is compared with what was sent by comparing the two lines.
        EXPECT_EQ(radio_command_from_values(with_version(device_defaults_v4(), c.version)), c.line)
            << c.version.toStdString();
    }
    // Without a version argument the line has the version 2 format.
    EXPECT_EQ(build_radio_save_command(default_radio_profiles()),
              "RADIOSAVE2|0|9600|57600|66|0|9600|162");
}

TEST(RadioSaveCommand, EachVersionAcceptsOnlyTheModelsAndInterfacesItCarries) {
    // The COM interface needs version 2 even for the FT-847, since version 1 has no field for it.
    // The refusal then names the IC-9700 firmware, whatever the model. The TS-2000 needs version
    // 4, although version 3 values with model 3 pass validation when they are received.
    const struct {
        RadioModel model;
        int connection;
        QList<int> accepted;
        QString refusal;
    } cases[] = {
        {RadioModel::Ic820h, ICOM_CONNECTION_USB, {1, 2, 3, 4}, {}},
        {RadioModel::Ic820h, ICOM_CONNECTION_COM, {2, 3, 4}, RADIO_IC9700_FIRMWARE_MESSAGE},
        {RadioModel::Ft847, ICOM_CONNECTION_USB, {1, 2, 3, 4}, {}},
        {RadioModel::Ft847, ICOM_CONNECTION_COM, {2, 3, 4}, RADIO_IC9700_FIRMWARE_MESSAGE},
        {RadioModel::Ic9700, ICOM_CONNECTION_USB, {2, 3, 4}, RADIO_IC9700_FIRMWARE_MESSAGE},
        {RadioModel::Ic9700, ICOM_CONNECTION_COM, {2, 3, 4}, RADIO_IC9700_FIRMWARE_MESSAGE},
        {RadioModel::Ts2000, ICOM_CONNECTION_USB, {4}, RADIO_TS2000_FIRMWARE_MESSAGE},
        {RadioModel::Ts2000, ICOM_CONNECTION_COM, {4}, RADIO_TS2000_FIRMWARE_MESSAGE},
    };
    for (const auto& c : cases) {
        RadioProfiles radio = default_radio_profiles();
        radio.active_radio_model = c.model;
        radio.icom_connection = c.connection;
        for (int version = 1; version <= 4; ++version) {
            const QString text = QString::number(version);
            // Assigned inside the lambda, so it stays empty when the build throws. It is read
            // below only for accepted versions.
            QString line;
            const QString failure =
                failure_text<ValueError>([&] { line = build_radio_save_command(radio, text); });
            const bool accepted = c.accepted.contains(version);
            SCOPED_TRACE(radio_model_id(c.model).toStdString() + " interface " +
                         std::to_string(c.connection) + " version " + std::to_string(version));
            // An accepted version must give the no-failure marker, so a wrong refusal shows its
            // message in the test output.
            EXPECT_EQ(failure, accepted ? NO_FAILURE : c.refusal);
            if (accepted) {
                EXPECT_TRUE(line.startsWith(QStringLiteral("RADIOSAVE")));
                // Sections count from 0 and section 0 is the command name, so section 1 is the
                // model number: "RADIOSAVE4|0|9600" gives "0".
                EXPECT_EQ(line.section('|', 1, 1), QString::number(radio_model_number(c.model)));
            }
        }
    }
}

TEST(RadioSaveCommand, InvalidProfilesAreRefusedBeforeAnythingIsSent) {
    RadioProfiles bad_baud = default_radio_profiles();
    bad_baud.profile(RadioModel::Ts2000).baud = "2400";
    RadioProfiles bad_address = default_radio_profiles();
    bad_address.profile(RadioModel::Ic9700).civ_address = "0xZZ";
    RadioProfiles empty = RadioProfiles{};  // never read from settings.ini
    // All three are tried at version 4, which carries every profile, so a bad entry is refused
    // even though its radio is not the active one.
    for (const RadioProfiles& radio : {bad_baud, bad_address, empty}) {
        EXPECT_EQ(failure_text<ValueError>([&] { build_radio_save_command(radio, "4"); }),
                  RADIO_INVALID_MESSAGE);
    }
    // Version 2 does not carry the TS-2000 baud, so its bad value does not matter there.
    EXPECT_EQ(failure_text<ValueError>([&] { build_radio_save_command(bad_baud, "2"); }),
              NO_FAILURE);
}

// One change to the version 4 defaults and the message expected from validation, with NO_FAILURE
// for values that pass. A row with an empty key changes nothing but the version.
struct ValidationCase {
    const char* name;
    QString version;
    QString key;    // the key to change
    QString value;  // its new value; a null text removes the key
    QString failure;
};

TEST(ValidateRadioValues, EdgeCases) {
    const QString incomplete = RADIO_INCOMPLETE_MESSAGE;
    const QString invalid = RADIO_INVALID_MESSAGE;
    const QString removed;
    // Range limits come in pairs, one value inside and one just outside: 239 and 240 for the
    // IC-820H address, 1 and 2 as well as 223 and 224 for the IC-9700. A missing key or an unknown
    // version counts as incomplete, a bad value as invalid. The last row is 2^32 + 9600 =
    // 4294976896, which a 32-bit conversion would cut down to the valid 9600.
    const ValidationCase cases[] = {
        {"version 5", "5", {}, {}, incomplete},
        {"version 04", "04", {}, {}, incomplete},
        {"version with blank", " 4", {}, {}, incomplete},
        {"no version", "4", RADIO_CONFIG_VERSION, removed, incomplete},
        {"v4 without TS-2000 baud", "4", RADIO_TS2000_BAUD, removed, incomplete},
        {"v2 without IC-9700 address", "2", RADIO_IC9700_ADDRESS, removed, incomplete},
        {"v1 without IC-820H address", "1", RADIO_IC820_ADDRESS, removed, incomplete},
        {"v1 needs no interface", "1", RADIO_ICOM_CONNECTION, removed, NO_FAILURE},
        {"keys beyond the version ignored", "2", RADIO_TS2000_BAUD, "junk", NO_FAILURE},
        {"v1 ignores the IC-9700 address", "1", RADIO_IC9700_ADDRESS, "999", NO_FAILURE},
        {"model 2 at v1", "1", RADIO_MODEL, "2", invalid},
        {"model 1 at v1", "1", RADIO_MODEL, "1", NO_FAILURE},
        {"model 3 at v2", "2", RADIO_MODEL, "3", invalid},
        {"model 3 at v3", "3", RADIO_MODEL, "3", NO_FAILURE},
        {"model 4 at v4", "4", RADIO_MODEL, "4", invalid},
        {"IC-820H baud 2400", "4", RADIO_IC820_BAUD, "2400", invalid},
        {"IC-820H baud 09600", "4", RADIO_IC820_BAUD, "09600", NO_FAILURE},
        {"IC-820H baud 300", "4", RADIO_IC820_BAUD, "300", NO_FAILURE},
        {"FT-847 baud 115200", "4", RADIO_FT847_BAUD, "115200", invalid},
        {"IC-9700 baud 300", "4", RADIO_IC9700_BAUD, "300", invalid},
        {"TS-2000 baud 1200", "4", RADIO_TS2000_BAUD, "1200", invalid},
        {"IC-820H address 239", "4", RADIO_IC820_ADDRESS, "239", NO_FAILURE},
        {"IC-820H address 240", "4", RADIO_IC820_ADDRESS, "240", invalid},
        {"IC-9700 address 1", "4", RADIO_IC9700_ADDRESS, "1", invalid},
        {"IC-9700 address 2", "4", RADIO_IC9700_ADDRESS, "2", NO_FAILURE},
        {"IC-9700 address 223", "4", RADIO_IC9700_ADDRESS, "223", NO_FAILURE},
        {"IC-9700 address 224", "4", RADIO_IC9700_ADDRESS, "224", invalid},
        {"interface 2", "3", RADIO_ICOM_CONNECTION, "2", invalid},
        {"empty value", "4", RADIO_IC820_ADDRESS, "", invalid},
        {"hexadecimal value", "4", RADIO_IC820_ADDRESS, "0x42", invalid},
        {"signed value", "4", RADIO_MODEL, "+0", invalid},
        {"negative value", "4", RADIO_MODEL, "-1", invalid},
        {"blank inside", "4", RADIO_IC820_ADDRESS, " 66", invalid},
        {"non-ASCII digits", "4", RADIO_MODEL, QString::fromUtf8("\u0661"), invalid},
        {"many leading zeros", "4", RADIO_IC820_ADDRESS, "000000000000000000066", NO_FAILURE},
        {"too large for any integer", "4", RADIO_IC820_BAUD, "99999999999999999999999", invalid},
        {"wraps to 9600 in 32 bits", "4", RADIO_IC820_BAUD, "4294976896", invalid},
    };
    for (const ValidationCase& c : cases) {
        // The version is set before the row's change, so the "no version" row can take it out
        // again.
        RadioValues values = with_version(device_defaults_v4(), c.version);
        if (!c.key.isEmpty()) {
            // Null and empty differ here: a default-built QString is null and removes the key,
            // while "" is not null and is stored as an empty value, which must be invalid rather
            // than incomplete.
            if (c.value.isNull()) {
                values.remove(c.key);
            } else {
                values[c.key] = c.value;
            }
        }
        EXPECT_EQ(failure_text<ValueError>([&] { validate_radio_values(values); }), c.failure)
            << c.name;
    }
}

TEST(RadioCommandFromValues, LeadingZerosCompareEqualButAnotherVersionDoesNot) {
    const QString sent = build_radio_save_command(default_radio_profiles(), "2");
    RadioValues read_back = with_version(device_defaults_v4(), "2");
    // "09600" and "00" are written into the line as 9600 and 0, so a device that pads its numbers
    // still compares equal to what was sent.
    read_back[RADIO_IC820_BAUD] = "09600";
    read_back[RADIO_MODEL] = "00";
    EXPECT_EQ(radio_command_from_values(read_back), sent);

    // Every shared field matches, but the device now reports another format.
    EXPECT_NE(radio_command_from_values(with_version(device_defaults_v4(), "3")), sent);
}

// Profiles that differ from the defaults everywhere, as the PC might hold them before a LOAD.
RadioProfiles pc_profiles() {
    RadioProfiles radio;
    // These differ from the received values used below, so a profile that was kept can be told
    // from one that was replaced: the IC-9700 has 38400 here and 9600 in the device's reply.
    radio.profiles = {RadioProfile{"1200", "0x10"}, RadioProfile{"4800", {}},
                      RadioProfile{"38400", "0x30"}, RadioProfile{"115200", {}}};
    radio.active_radio_model = RadioModel::Ic9700;
    radio.icom_connection = ICOM_CONNECTION_COM;
    return radio;
}

TEST(ApplyReceivedRadio, TakesOnlyWhatTheVersionCarries) {
    // Received text is brought into the profile's form: baud "04800" becomes "4800" and address
    // "2" becomes "0x02", with two hexadecimal digits.
    RadioValues received = device_defaults_v4();
    received[RADIO_IC820_BAUD] = "04800";
    received[RADIO_MODEL] = "3";
    received[RADIO_IC9700_ADDRESS] = "2";
    received[RADIO_TS2000_BAUD] = "57600";
    const RadioProfile ic820{"4800", "0x42"};
    const RadioProfile ft847{"57600", {}};
    const RadioProfile ic9700{"9600", "0x02"};
    const RadioProfiles pc = pc_profiles();
    // Taken from the PC's profiles as the expected result for versions that do not carry these
    // radios.
    const RadioProfile pc_ic9700 = pc.profile(RadioModel::Ic9700);
    const RadioProfile pc_ts2000 = pc.profile(RadioModel::Ts2000);

    // The model differs by row because version 1 allows models up to 1 and version 2 up to 2.
    // Version 3 can make the TS-2000 active but has no field for its baud, so the PC's 115200
    // stays. Version 1 has no interface field either, yet the interface becomes USB instead of
    // staying at the PC's COM.
    const struct {
        QString version;
        QString model;
        RadioModel active;
        int connection;
        RadioProfile ic9700;
        RadioProfile ts2000;
    } cases[] = {
        {"1", "1", RadioModel::Ft847, ICOM_CONNECTION_USB, pc_ic9700, pc_ts2000},
        {"2", "2", RadioModel::Ic9700, ICOM_CONNECTION_USB, ic9700, pc_ts2000},
        {"3", "3", RadioModel::Ts2000, ICOM_CONNECTION_USB, ic9700, pc_ts2000},
        {"4", "3", RadioModel::Ts2000, ICOM_CONNECTION_USB, ic9700, RadioProfile{"57600", {}}},
    };
    for (const auto& c : cases) {
        RadioValues values = with_version(received, c.version);
        values[RADIO_MODEL] = c.model;
        const RadioProfiles applied = apply_received_radio(pc, values);
        SCOPED_TRACE(c.version.toStdString());
        EXPECT_EQ(applied.profile(RadioModel::Ic820h), ic820);
        EXPECT_EQ(applied.profile(RadioModel::Ft847), ft847);
        EXPECT_EQ(applied.profile(RadioModel::Ic9700), c.ic9700);
        EXPECT_EQ(applied.profile(RadioModel::Ts2000), c.ts2000);
        EXPECT_EQ(applied.active_radio_model, c.active);
        EXPECT_EQ(applied.icom_connection, c.connection);
    }
}

TEST(ApplyReceivedRadio, InvalidValuesFailWithTheValidationMessage) {
    RadioValues values = device_defaults_v4();
    // One above the highest valid IC-9700 address, 223.
    values[RADIO_IC9700_ADDRESS] = "224";
    EXPECT_EQ(failure_text<ValueError>([&] { apply_received_radio(pc_profiles(), values); }),
              RADIO_INVALID_MESSAGE);
}

TEST(ApplyReceivedRadio, AppliedValuesBuildTheSameLineAgain) {
    // For version 1 this also depends on the interface being set to USB: with the PC's COM left in
    // place, the build would be refused.
    for (const QString version : {"1", "2", "4"}) {
        RadioValues values = with_version(device_defaults_v4(), version);
        // The address goes from "0007" to 0x07 in the profile and back to 7 in the line, so
        // version 1 gives RADIOSAVE|1|9600|4800|7 from both sides.
        values[RADIO_IC820_ADDRESS] = "0007";
        values[RADIO_FT847_BAUD] = "4800";
        values[RADIO_MODEL] = "1";
        const RadioProfiles applied = apply_received_radio(pc_profiles(), values);
        EXPECT_EQ(build_radio_save_command(applied, version), radio_command_from_values(values))
            << version.toStdString();
    }
}

}  // namespace
}  // namespace kavrel::records
