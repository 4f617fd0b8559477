// What the exchanges tell their host along the way: the stages in their order, how each ended,
// the approval asked before anything is opened, and the field a local check refused.
#include <gtest/gtest.h>

#include "core/operations/load_settings.h"
#include "core/operations/save_settings.h"
#include "core/operations/test_mail.h"
#include "core/records/control_values.h"
#include "core/records/device_settings.h"
#include "tests/core/operations/load_save_fixture.h"
#include "tests/support/qstring_printer.h"

namespace kavrel::operations {
namespace {

// Collapses neighbouring reports of the same stage into one, because a stage may report
// repeatedly: Opening, ReadingSettings, ReadingSettings becomes Opening, ReadingSettings. A stage
// that came back after another one would be listed twice, so a wrong order still shows.
std::vector<ExchangeStage> stages_of(const RecordingHost& host) {
    std::vector<ExchangeStage> stages;
    for (const StageReport& report : host.stages) {
        if (stages.empty() || stages.back() != report.stage) {
            stages.push_back(report.stage);
        }
    }
    return stages;
}

// The expected list fixes the order of a whole SAVE: both support checks come before the first
// write, and the radio and control groups are each checked right after they are saved.
TEST_F(LoadSaveTest, SaveReportsEachStageThenItsResult) {
    records::set_entry_value(form.general_form, "SSID", "shack-net");
    EXPECT_EQ(save_settings(context, form), ExchangeOutcome::Succeeded);
    EXPECT_EQ(stages_of(host),
              (std::vector<ExchangeStage>{
                  ExchangeStage::Opening, ExchangeStage::CheckingRadioSupport,
                  ExchangeStage::CheckingControlSupport, ExchangeStage::SavingGeneral,
                  ExchangeStage::SavingRadio, ExchangeStage::CheckingRadio,
                  ExchangeStage::SavingControl, ExchangeStage::CheckingControl}));
    EXPECT_EQ(host.stages.front().port, host.port);
    ASSERT_EQ(host.results.size(), 1u);
    EXPECT_EQ(host.results[0].outcome, ExchangeOutcome::Succeeded);
    EXPECT_EQ(host.results[0].exchange, Exchange::Save);
    EXPECT_EQ(host.results[0].port, host.port);
    EXPECT_TRUE(host.results[0].failure.isEmpty());
    EXPECT_EQ(host.approvals_asked, std::vector<Exchange>{Exchange::Save});
}

TEST_F(LoadSaveTest, LoadCountsTheLinesOfItsReply) {
    EXPECT_EQ(load_settings(context, form), ExchangeOutcome::Succeeded);
    EXPECT_EQ(stages_of(host),
              (std::vector<ExchangeStage>{ExchangeStage::Opening, ExchangeStage::ReadingSettings}));
    // The first report of the reading stage must say 0 lines and each later one exactly one more,
    // so a skipped or repeated count fails at the report where it happens.
    int counted = 0;
    for (const StageReport& report : host.stages) {
        if (report.stage == ExchangeStage::ReadingSettings) {
            EXPECT_EQ(report.lines, counted++) << "one more for each line";
        }
    }
    // Without this the loop above would also pass when the reading stage reported little or
    // nothing.
    EXPECT_GT(counted, 10);
}

TEST_F(LoadSaveTest, AFailedExchangeTellsItsMessage) {
    // Makes the fake device answer LOAD with the error word, which the failure text then has to
    // quote.
    kavrel.settings.fail_with["LOAD"] = "ERR";
    EXPECT_EQ(load_settings(context, form), ExchangeOutcome::Failed);
    ASSERT_EQ(host.results.size(), 1u);
    EXPECT_EQ(host.results[0].outcome, ExchangeOutcome::Failed);
    EXPECT_EQ(host.results[0].failure, QStringLiteral("ESP32から ERR が返されました。"));
    EXPECT_EQ(host.events.back(), QStringLiteral("restore")) << "the result comes before the end";
}

// The exchange is held as a callable on a harness, so that one test body covers LOAD and SAVE
// alike.
struct DeclinedCase {
    const char* name;
    std::function<ExchangeOutcome(ExchangeHarness&)> run;
};

// Carries the parameter alone; the test body builds its own harness instead of inheriting one.
class DeclinedExchange : public ::testing::TestWithParam<DeclinedCase> {};

// A declined approval has to leave no mark: the connection opener is not called, no command
// reaches the device, and the host sees neither the busy state nor its end. No dialog follows
// either, as the user gave the answer.
TEST_P(DeclinedExchange, ADeclinedExchangeOpensNothing) {
    ExchangeHarness harness;
    records::set_entry_value(harness.form.general_form, "SSID", "shack-net");
    harness.host.approve = false;
    EXPECT_EQ(GetParam().run(harness), ExchangeOutcome::NotStarted);
    EXPECT_EQ(harness.opened, 0);
    EXPECT_TRUE(harness.kavrel.received.empty());
    EXPECT_TRUE(harness.host.events.isEmpty()) << "no busy state";
    EXPECT_TRUE(harness.dialogs.shown.empty());
}

// The case names become part of the test names, where GoogleTest accepts letters and digits but no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Exchanges, DeclinedExchange,
    ::testing::Values(
        DeclinedCase{"Load", [](ExchangeHarness& h) { return load_settings(h.context, h.form); }},
        DeclinedCase{"Save", [](ExchangeHarness& h) { return save_settings(h.context, h.form); }}),
    [](const auto& test) { return std::string(test.param.name); });

// The key says where the bad value is put, and the field is the name the host must be told. The
// two can differ: the elevation is set under its form name but refused under its control key.
struct RefusedCase {
    const char* name;
    const char* key;
    const char* value;
    QString field;
};

class RefusedField : public ::testing::TestWithParam<RefusedCase> {};

// The local checks run before the approval is asked, so a refused form ends as NotStarted with one
// error dialog and one named field, and the user is not asked about a save that cannot go ahead.
TEST_P(RefusedField, ALocalCheckNamesTheFieldItRefused) {
    ExchangeHarness harness;
    // Filled in so that the case's own value is the one thing left to refuse.
    records::set_entry_value(harness.form.general_form, "SSID", "shack-net");
    // The minimum elevation lives in the control form and not among the general entries, so it
    // needs a branch of its own.
    if (QString::fromLatin1(GetParam().key) == records::SETTING_MIN_ELEVATION) {
        harness.form.control_form.min_elevation = QString::fromLatin1(GetParam().value);
    } else {
        records::set_entry_value(harness.form.general_form, GetParam().key, GetParam().value);
    }
    EXPECT_EQ(save_settings(harness.context, harness.form), ExchangeOutcome::NotStarted);
    EXPECT_EQ(harness.host.refused_fields, QStringList{GetParam().field});
    EXPECT_TRUE(harness.host.approvals_asked.empty()) << "refused before any question";
    ASSERT_EQ(harness.dialogs.shown.size(), 1u);
    EXPECT_EQ(harness.dialogs.shown[0].kind, QStringLiteral("error"));
}

// Each value breaks a different rule: an empty name, text where a number belongs, a port above
// 65535, and the '|' that separates the fields of a command.
INSTANTIATE_TEST_SUITE_P(
    Checks, RefusedField,
    ::testing::Values(
        RefusedCase{"EmptyHostname", "HOSTNAME", "", records::KEY_HOSTNAME},
        RefusedCase{"LatitudeNoNumber", "LATITUDE", "north", records::KEY_LATITUDE},
        RefusedCase{"PortOutOfRange", "SMTP_PORT", "70000", records::KEY_SMTP_PORT},
        RefusedCase{"SeparatorInAText", "STATION_NAME", "a|b", records::KEY_STATION_NAME},
        RefusedCase{"ElevationNoNumber", "min_elevation", "high", records::CONTROL_MIN_DEGREES}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace kavrel::operations
