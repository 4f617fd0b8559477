// The device settings as compared with the unit's: numbers by value, texts trimmed, a setting the
// unit's record lacks counted as changed.
#include "core/records/device_settings.h"

#include <gtest/gtest.h>

#include "core/records/general_form.h"
#include "core/records/radio_values.h"
#include "tests/support/qstring_printer.h"

namespace kavrel::records {
namespace {

// `name` becomes part of the test's name, where GoogleTest allows only letters, digits and
// underscores, and it must be unique in the suite.
struct SameCase {
    const char* name;
    QString setting;
    QString first;
    QString second;
    bool same;
};

class SameSettingValue : public ::testing::TestWithParam<SameCase> {};

TEST_P(SameSettingValue, ComparesAsValues) {
    EXPECT_EQ(same_setting_value(GetParam().setting, GetParam().first, GetParam().second),
              GetParam().same);
    // The comparison must be symmetric, as either side may hold the longer way of writing a
    // number.
    EXPECT_EQ(same_setting_value(GetParam().setting, GetParam().second, GetParam().first),
              GetParam().same)
        << "either way round";
}

// The setting decides how its texts are compared: "10" equals "10.0" for an elevation, but "007"
// and "7" differ as an SSID. Text that is no number equals no number, so neither "abc" nor an
// empty entry matches 0. Two "nan" texts count as the same, although NaN never equals itself;
// otherwise such an entry would look changed for ever.
INSTANTIATE_TEST_SUITE_P(
    Values, SameSettingValue,
    ::testing::Values(SameCase{"NumberWrittenLonger", KEY_LATITUDE, "35.6812", "35.681200", true},
                      SameCase{"NumberWithSign", KEY_TIMEZONE, "+9", "9", true},
                      SameCase{"OtherNumber", KEY_LATITUDE, "35.6812", "35.6813", false},
                      SameCase{"TrailingBlank", KEY_SSID, "shack-net ", "shack-net", true},
                      SameCase{"TextThatLooksLikeANumberIsText", KEY_SSID, "007", "7", false},
                      SameCase{"NoNumberAgainstANumber", KEY_ALTITUDE, "abc", "0", false},
                      SameCase{"NotANumberIsNoValue", KEY_ALTITUDE, "nan", "nan", true},
                      SameCase{"EmptyAgainstZero", KEY_SMTP_PORT, "", "0", false},
                      SameCase{"ElevationWrittenLonger", SETTING_MIN_ELEVATION, "10", "10.0", true},
                      SameCase{"CaseMatters", KEY_HOSTNAME, "Shack", "shack", false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ChangedSettings, AnUnknownSettingIsAChangeAndOrderFollowsTheMap) {
    // The latitude differs only in writing and is not reported. The host name is missing from
    // `known` and is. It comes before the SSID because the map sorts by key, whatever the order
    // written here.
    const DeviceSettings shown = {{KEY_LATITUDE, "1.0"}, {KEY_SSID, "a"}, {KEY_HOSTNAME, "h"}};
    const DeviceSettings known = {{KEY_LATITUDE, "1"}, {KEY_SSID, "b"}};
    EXPECT_EQ(changed_settings(shown, known), (QStringList{KEY_HOSTNAME, KEY_SSID}));
    EXPECT_TRUE(changed_settings(shown, shown).isEmpty());
}

TEST(DeviceSettingsOfAForm, CoverWhatSaveSends) {
    const DeviceSettings settings =
        device_settings(default_general_form(), ControlForm{}, default_radio_profiles());
    // Going through the lists that saving uses means that a field added to them but not to
    // device_settings fails here.
    for (const QString& key : SAVE_FIELD_ORDER) {
        EXPECT_TRUE(settings.contains(key)) << key.toStdString();
    }
    for (const QString& name : CLOCK_SELECTOR_NAMES) {
        EXPECT_TRUE(settings.contains(name)) << name.toStdString();
    }
    // The radio values come from the profiles, the third argument, and are part of the same map.
    EXPECT_EQ(settings.value(RADIO_MODEL), QStringLiteral("IC-820H"));
    EXPECT_EQ(settings.value(RADIO_IC9700_ADDRESS), QStringLiteral("0xA2"));
    EXPECT_FALSE(settings.contains(KEY_CURRENT_IP)) << "shown, never sent";
}

}  // namespace
}  // namespace kavrel::records
