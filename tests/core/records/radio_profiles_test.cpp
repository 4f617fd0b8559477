// Tests of the radio profiles in settings.ini: fallbacks when reading, sections when writing.
#include <gtest/gtest.h>

#include "core/records/radio_profiles.h"
#include "core/store/ini_file.h"
#include "tests/core/records/radio_test_helpers.h"

namespace kavrel::records {
namespace {

// Feeds settings text through the INI parser into the profile reader, and writes profiles back to
// a store. The reading tests show that an unusable value is replaced on its own by a default of
// the model concerned, without losing its valid neighbours. The writing tests check section order,
// entries that were there before, and that written text reads back to equal profiles.
RadioProfiles read_text(const char* text) {
    const store::LoadedIni loaded = store::parse_ini(QByteArray(text), "settings.ini");
    // A literal that does not parse must show up here; otherwise its defaults could pass for a
    // correct fallback.
    EXPECT_TRUE(loaded.problem.isEmpty()) << loaded.problem.toStdString();
    return read_local_radio_profiles(loaded.store);
}

TEST(ReadLocalRadioProfiles, ModelAndInterfaceFallBack) {
    // A missing icom_connection depends on the model: COM for the IC-9700, USB for the others. A
    // present but unusable value such as "2", "yes" or nothing gives USB even for the IC-9700.
    // Model names must match in case, so "ic-9700" becomes the IC-820H and takes its USB default,
    // while key names match in any case.
    const struct {
        const char* ini;
        RadioModel model;
        int connection;
    } cases[] = {
        {"", RadioModel::Ic820h, ICOM_CONNECTION_USB},
        {"[Radio]\nmodel = SA818S\nicom_connection = 1\n", RadioModel::Ic820h, ICOM_CONNECTION_COM},
        {"[Radio]\nmodel = ic-9700\n", RadioModel::Ic820h, ICOM_CONNECTION_USB},
        {"[Radio]\nmodel =\n", RadioModel::Ic820h, ICOM_CONNECTION_USB},
        {"[Radio]\nmodel = IC-9700\n", RadioModel::Ic9700, ICOM_CONNECTION_COM},
        {"[Radio]\nmodel = IC-820H\n", RadioModel::Ic820h, ICOM_CONNECTION_USB},
        {"[Radio]\nmodel = TS-2000\n", RadioModel::Ts2000, ICOM_CONNECTION_USB},
        {"[Radio]\nmodel = IC-9700\nicom_connection = 2\n", RadioModel::Ic9700,
         ICOM_CONNECTION_USB},
        {"[Radio]\nmodel = IC-9700\nicom_connection = yes\n", RadioModel::Ic9700,
         ICOM_CONNECTION_USB},
        {"[Radio]\nmodel = IC-9700\nicom_connection =\n", RadioModel::Ic9700, ICOM_CONNECTION_USB},
        {"[Radio]\nmodel = FT-847\nICOM_CONNECTION = 1\n", RadioModel::Ft847, ICOM_CONNECTION_COM},
    };
    for (const auto& c : cases) {
        const RadioProfiles radio = read_text(c.ini);
        EXPECT_EQ(radio.active_radio_model, c.model) << c.ini;
        EXPECT_EQ(radio.icom_connection, c.connection) << c.ini;
    }
}

TEST(ReadLocalRadioProfiles, BaudAndAddressFallBackToTheModelDefaults) {
    // Baud rates are checked per model: 300 is kept for the IC-820H but becomes 9600 for the
    // TS-2000, and 115200 is kept for the IC-9700 but becomes 57600 for the FT-847. Addresses are
    // hexadecimal, come out as "0x" with two upper-case digits, and have limits per model: 0xEF
    // passes for the IC-820H, while the IC-9700 takes 0x02 but refuses 0x01 and 0xE0. The FT-847
    // and TS-2000 keep an empty address whatever the file says.
    const struct {
        const char* ini;
        RadioModel model;
        RadioProfile expected;
    } cases[] = {
        {"", RadioModel::Ic820h, {"9600", "0x42"}},
        {"", RadioModel::Ts2000, {"9600", ""}},
        {"[Radio_IC-820H]\nbaud = 300\ncivic_address = 0x10\n",
         RadioModel::Ic820h,
         {"300", "0x42"}},
        {"[Radio_IC-820H]\nbaud = 2400\ncivaddress = 42\n", RadioModel::Ic820h, {"9600", "0x42"}},
        {"[Radio_IC-820H]\nbaud = 09600\nciv_address = 42\n", RadioModel::Ic820h, {"9600", "0x42"}},
        {"[Radio_IC-820H]\ncIv_AdDrEsS = 0X0e\n", RadioModel::Ic820h, {"9600", "0x0E"}},
        {"[Radio_IC-820H]\nciv_address = 0\n", RadioModel::Ic820h, {"9600", "0x00"}},
        {"[Radio_IC-820H]\nciv_address = 0xEF\n", RadioModel::Ic820h, {"9600", "0xEF"}},
        {"[Radio_IC-820H]\nciv_address = 0xF0\n", RadioModel::Ic820h, {"9600", "0x42"}},
        {"[Radio_IC-820H]\nciv_address = zz\n", RadioModel::Ic820h, {"9600", "0x42"}},
        {"[Radio_IC-820H]\nciv_address = 0x\n", RadioModel::Ic820h, {"9600", "0x42"}},
        {"[Radio_IC-820H]\nciv_address = -42\n", RadioModel::Ic820h, {"9600", "0x42"}},
        {"[Radio_IC-820H]\nciv_address = 0x0000000042\n", RadioModel::Ic820h, {"9600", "0x42"}},
        {"[Radio_IC-820H]\nciv_address = 0x100000042\n", RadioModel::Ic820h, {"9600", "0x42"}},
        {"[Radio_IC-820H]\nciv_address =\n", RadioModel::Ic820h, {"9600", "0x42"}},
        {"[Radio_IC-9700]\nbaud = 115200\nciv_address = 0xa2\n",
         RadioModel::Ic9700,
         {"115200", "0xA2"}},
        {"[Radio_IC-9700]\nciv_address = 0x01\n", RadioModel::Ic9700, {"9600", "0xA2"}},
        {"[Radio_IC-9700]\nciv_address = 0xE0\n", RadioModel::Ic9700, {"9600", "0xA2"}},
        {"[Radio_IC-9700]\nciv_address = 0x02\n", RadioModel::Ic9700, {"9600", "0x02"}},
        {"[Radio_FT-847]\nbaud = 115200\nciv_address = 0x42\n", RadioModel::Ft847, {"57600", ""}},
        {"[Radio_FT-847]\nbaud = 4800\n", RadioModel::Ft847, {"4800", ""}},
        {"[Radio_TS-2000]\nbaud = 300\nciv_address = 0x10\n", RadioModel::Ts2000, {"9600", ""}},
    };
    for (const auto& c : cases) {
        // No case has a [Radio] section, so the IC-820H is active throughout; the profiles of the
        // other models must be filled in as well.
        EXPECT_EQ(read_text(c.ini).profile(c.model), c.expected) << c.ini;
    }
}

TEST(WriteRadioProfiles, WritesTheFiveSectionsInOrderAndReadsBackTheSame) {
    RadioProfiles radio;
    // Each profile, the model and the connection differ from their defaults. A value lost in
    // writing would come back as its default and fail the final comparison.
    radio.profiles = {RadioProfile{"1200", "0x10"}, RadioProfile{"4800", {}},
                      RadioProfile{"38400", "0xDF"}, RadioProfile{"115200", {}}};
    radio.active_radio_model = RadioModel::Ts2000;
    radio.icom_connection = ICOM_CONNECTION_COM;

    store::IniStore ini;
    ini.set("SETTING", "serial_port", "COM3");
    // Puts one of the target sections in place beforehand, with a key that the writer does not
    // know.
    ini.set("Radio_FT-847", "note", "kept");
    write_radio_profiles(ini, radio);

    // A section that exists keeps its place, so Radio_FT-847 stays ahead of Radio; the missing
    // ones are appended in writing order.
    EXPECT_EQ(ini.sections(), (QStringList{"SETTING", "Radio_FT-847", "Radio", "Radio_IC-820H",
                                           "Radio_IC-9700", "Radio_TS-2000"}));
    EXPECT_EQ(ini.get("Radio", "model"), "TS-2000");
    EXPECT_EQ(ini.get("Radio", "icom_connection"), "1");
    EXPECT_EQ(ini.get("Radio_FT-847", "note"), "kept");
    // An empty address is still written as a key, not left out.
    EXPECT_TRUE(ini.has_key("Radio_TS-2000", "civ_address"));
    EXPECT_EQ(ini.to_text("\n").count("civ_address = \n"), 2) << "empty for FT-847 and TS-2000";

    // Goes through the text form rather than reading the store directly, so the formatting and the
    // parser are part of the round trip.
    const store::LoadedIni reread = store::parse_ini(ini.to_text("\n").toUtf8(), "settings.ini");
    EXPECT_EQ(read_local_radio_profiles(reread.store), radio);
}

TEST(WriteRadioProfiles, NewStoreGetsTheRadioSectionsInFileOrder) {
    store::IniStore ini;
    write_radio_profiles(ini, default_radio_profiles());
    // Compares the whole text, including the space after "=" for an empty address and the blank
    // line that also follows the last section.
    EXPECT_EQ(ini.to_text("\n"),
              "[Radio]\nmodel = IC-820H\nicom_connection = 0\n\n"
              "[Radio_IC-820H]\nbaud = 9600\nciv_address = 0x42\n\n"
              "[Radio_FT-847]\nbaud = 57600\nciv_address = \n\n"
              "[Radio_IC-9700]\nbaud = 9600\nciv_address = 0xA2\n\n"
              "[Radio_TS-2000]\nbaud = 9600\nciv_address = \n\n");
}

}  // namespace
}  // namespace kavrel::records
