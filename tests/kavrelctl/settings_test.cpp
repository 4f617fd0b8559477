// Differences: which keys differ once a file's values are compared the way SAVE would send them.
#include <gtest/gtest.h>

#include "core/common/failures.h"
#include "core/records/general_form.h"
#include "kavrelctl/settings_diff.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/setting_groups.h"

namespace kavrel::ctl {
namespace {

using backup::groups_of;

// Flattens each difference to its key, with " (secret)" added when the flag is set, so one list
// comparison checks the keys, their order and the secret flag together.
QStringList keys_of(const QList<Difference>& found) {
    QStringList keys;
    for (const Difference& d : found) {
        keys.append(d.key + (d.secret ? QStringLiteral(" (secret)") : QString()));
    }
    return keys;
}

struct DiffCase {
    const char* name;
    // Kept as plain lines because the table is filled during static initialization; groups_of
    // sorts them into groups only once the test runs.
    QList<records::SettingLine> file;
    // In the order differences() reports, which need not be the file's: LATITUDE then HOSTNAME in
    // the file comes back as HOSTNAME, LATITUDE.
    QStringList keys;
};

class Differences : public ::testing::TestWithParam<DiffCase> {};

// The base is the start-up form: LATITUDE "25.033000", DHCP on, DEBUG 2, minimum elevation 0.0,
// alert lead time 5, IC-820H at 9600 baud.
TEST_P(Differences, ListExactlyTheKeysSaveWouldSendDifferently) {
    const DiffCase& c = GetParam();
    const OverlayBase base = standalone_base();
    // The same base goes to both calls, so a key the file leaves out keeps the base's value and
    // cannot show up as a difference. Skip lets the empty LATITUDE and HOSTNAME row reach the
    // comparison.
    EXPECT_EQ(keys_of(differences(base, overlay(base, groups_of(c.file), {}, GeneralRules::Skip))),
              c.keys);
}

// Values are compared after conversion. Against the base's 0.0, 0.04 degrees rounds to 0.0 and is
// no difference, while 0.06 rounds to 0.1 and is one.
const DiffCase DIFF_CASES[] = {
    {"SameFormIsNoDifference", {{"LATITUDE", "25.033000"}, {"DHCP", "1"}}, {}},
    {"GeneralValuesGoAsTyped", {{"LATITUDE", "25.0330"}}, {"LATITUDE"}},
    {"SwitchesAreOnOnlyForOne", {{"DHCP", "yes"}, {"DST", "0"}}, {"DHCP"}},
    {"UnknownDebugLevelIsInfo", {{"DEBUG_LEVEL", "7"}}, {}},
    {"AliasReachesItsField", {{"SUMMER_TIME", "1"}}, {"DST"}},
    {"EmptyMarkerIsEmpty", {{"SSID", "__EMPTY__"}, {"SMTP_USER", ""}}, {}},
    {"GeneralValuesNeedNotPassSavesRules",
     {{"LATITUDE", ""}, {"HOSTNAME", ""}},
     {"HOSTNAME", "LATITUDE"}},
    {"DegreesCompareRounded", {{"CONTROL_MIN_DEGREES", "0.04"}}, {}},
    {"DegreesThatRoundApart", {{"CONTROL_MIN_DEGREES", "0.06"}}, {"CONTROL_MIN_DEGREES"}},
    {"LeadingZerosCarryNoMeaning",
     {{"RADIO_IC820_BAUD", "09600"}, {"CONTROL_ALERT_MINUTES", "05"}},
     {}},
    {"AlertLeadTimeTravelsTwice",
     {{"CONTROL_ALERT_MINUTES", "7"}},
     {"ALERT_MINUTES", "CONTROL_ALERT_MINUTES"}},
    {"PasswordsAreSecret",
     {{"PASS", "x"}, {"SMTP_PASSWORD", "y"}},
     {"PASS (secret)", "SMTP_PASSWORD (secret)"}},
    {"DisplayOnlyAndFormatKeysChangeNothing",
     {{"CURRENT_IP", "10.0.0.9"}, {"RADIO_CONFIG_VERSION", "1"}, {"NEW_FIRMWARE_KEY", "1"}},
     {}},
    {"RadioModelAndAddress",
     {{"RADIO_MODEL", "3"}, {"RADIO_IC820_ADDRESS", "48"}},
     {"RADIO_MODEL", "RADIO_IC820_ADDRESS"}},
};

// The name field becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, Differences, ::testing::ValuesIn(DIFF_CASES),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

TEST(Differences, TheUnitsRadioFormatDecidesWhatIsCompared) {
    // A version 1 unit carries no IC-9700 or TS-2000 fields, and refuses model 3.
    OverlayBase base = standalone_base();
    // Must be set before overlay() and differences() run, since both take the base.
    base.radio_version = "1";
    const SettingGroups file =
        groups_of({{"RADIO_IC9700_BAUD", "4800"}, {"RADIO_TS2000_BAUD", "4800"}});
    EXPECT_TRUE(differences(base, overlay(base, file, {})).isEmpty());
    try {
        overlay(base, groups_of({{"RADIO_MODEL", "3"}}), {});
        // Reached only when overlay() returns normally; without it, an accepted model would pass
        // the test silently.
        ADD_FAILURE() << "model 3 accepted at version 1";
    } catch (const ValueError& e) {
        EXPECT_EQ(e.message(), "RADIO_MODEL: Invalid radio settings.");
    }
}

}  // namespace
}  // namespace kavrel::ctl
