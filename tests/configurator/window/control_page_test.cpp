// Control Settings: defaults, the 24:00 rule on the selectors and the control form's round trip.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "tests/configurator/window/pages_fixture.h"

namespace kavrel::testing {
namespace {

namespace records = kavrel::records;

// Exercises the two start and end times of the control form through real combo boxes. Each test
// calls start_pages() before it touches the form or a widget, then compares what the boxes show
// with what form->control() reads back. One test looks at the untouched start state, one makes
// choices as a user would, and two push a whole form in through set_control(). One rule runs
// through all four: an hour of 24 forces its own minute to 00 and disables it, so no time goes
// past 1440 minutes.
TEST_F(PagesTest, ControlPageStartsAllDayWithEndMinutesLocked) {
    start_pages();
    EXPECT_EQ(child<QLineEdit>("min_elevation")->text(), QStringLiteral("0.0"));
    EXPECT_FALSE(child<QCheckBox>("min_elevation_enable")->isChecked());
    EXPECT_EQ(form->control().clock_vars, records::default_clock_vars());
    for (const char* locked : {"track_end_m", "mail_end_m"}) {
        EXPECT_FALSE(list(locked)->isEnabled()) << locked;
    }
    for (const char* open : {"track_start_h", "track_start_m", "track_end_h", "mail_start_m"}) {
        EXPECT_TRUE(list(open)->isEnabled()) << open;
    }
    // Tracking cannot start at 24:00; mail may; every end may.
    EXPECT_EQ(list("track_start_h")->count(), 24);
    EXPECT_EQ(list("mail_start_h")->count(), 25);
    EXPECT_EQ(list("track_end_h")->count(), 25);
    EXPECT_EQ(list("track_start_m")->count(), 60);
    // Index 23 is the last of the 24 entries, so this list ends at 23 and offers no 24.
    EXPECT_EQ(list("track_start_h")->itemText(23), QStringLiteral("23"));
}

TEST_F(PagesTest, HourTwentyFourLocksItsMinuteAtZero) {
    start_pages();
    auto* end_hour = list("track_end_h");
    auto* end_minute = list("track_end_m");

    choose(end_hour, QStringLiteral("06"));
    EXPECT_TRUE(end_minute->isEnabled());
    choose(end_minute, QStringLiteral("30"));

    choose(end_hour, QStringLiteral("24"));
    EXPECT_EQ(end_minute->currentText(), QStringLiteral("00"));
    EXPECT_FALSE(end_minute->isEnabled());
    // The last argument picks the end time. 24 * 60 + 0 gives 1440; had the 30 chosen above
    // survived, the result would be 1470.
    EXPECT_EQ(records::clock_minutes(form->control(), records::CLOCK_TRACK, true), 1440);

    choose(end_hour, QStringLiteral("05"));
    EXPECT_TRUE(end_minute->isEnabled());
    // Unlocking does not bring back the earlier 30: the 00 written by the lock stays.
    EXPECT_EQ(end_minute->currentText(), QStringLiteral("00"));

    // Each time has its own lock: the mail start is untouched by the tracking end.
    choose(list("mail_start_h"), QStringLiteral("24"));
    EXPECT_FALSE(list("mail_start_m")->isEnabled());
    EXPECT_TRUE(list("track_start_m")->isEnabled());
}

TEST_F(PagesTest, ControlFormRoundTripsThroughTheWidgets) {
    start_pages();
    records::ControlForm sent;
    // The blanks around the number must come back too, as the widgets hand over text untrimmed.
    sent.min_elevation = QStringLiteral(" 45.25 ");
    sent.min_elevation_enable = true;
    // 22:00 to 06:15 runs over midnight, so a start later than its end has to pass through
    // unchanged.
    records::set_clock_minutes(sent, records::CLOCK_TRACK, false, 22 * 60);
    records::set_clock_minutes(sent, records::CLOCK_TRACK, true, 6 * 60 + 15);
    records::set_clock_minutes(sent, records::CLOCK_MAIL, false, 1440);
    records::set_clock_minutes(sent, records::CLOCK_MAIL, true, 7 * 60 + 30);
    form->set_control(sent);

    const records::ControlForm shown = form->control();
    EXPECT_EQ(shown.min_elevation, sent.min_elevation);
    EXPECT_TRUE(shown.min_elevation_enable);
    EXPECT_EQ(shown.clock_vars, sent.clock_vars);
    EXPECT_TRUE(list("track_end_m")->isEnabled());
    EXPECT_FALSE(list("mail_start_m")->isEnabled());
    EXPECT_TRUE(list("mail_end_m")->isEnabled());
}

TEST_F(PagesTest, ControlFormShownWithTheRuleApplied) {
    start_pages();
    records::ControlForm sent;
    // Writes 24:30 straight into the map, without set_clock_minutes(), so that set_control()
    // itself has to apply the rule.
    sent.clock_vars.insert(QStringLiteral("mail_end_h"), QStringLiteral("24"));
    sent.clock_vars.insert(QStringLiteral("mail_end_m"), QStringLiteral("30"));
    form->set_control(sent);
    EXPECT_EQ(list("mail_end_m")->currentText(), QStringLiteral("00"));
    EXPECT_FALSE(list("mail_end_m")->isEnabled());
}

}  // namespace
}  // namespace kavrel::testing
