// Control settings: the CONTROLSAVE line from the pages, the checks, the 24:00 rule, and
// showing received values.
#include <gtest/gtest.h>

#include "core/records/control_form.h"
#include "core/records/control_values.h"
#include "core/records/general_form.h"
#include "tests/core/records/failure_text.h"

namespace kavrel::records {
namespace {

using kavrel::testing::failure_text;

// Must match the marker failure_text returns when nothing is thrown; it lets accepted and refused
// inputs share one table.
const QString NO_FAILURE = QStringLiteral("<no failure>");

// Writes both selectors directly, without update_control_clock_state, so a test can also set pairs
// that the update would correct, such as 24 with 30.
void set_time(ControlForm& form, const QString& prefix, bool ending, const char* hour,
              const char* minute) {
    // The last argument picks the minute selector when true and the hour when false. For
    // CLOCK_TRACK with `ending` set, the two names are track_end_h and track_end_m.
    form.clock_vars.insert(clock_selector_name(prefix, ending, false), QString::fromLatin1(hour));
    form.clock_vars.insert(clock_selector_name(prefix, ending, true), QString::fromLatin1(minute));
}

// The values a device with its defaults reports.
ControlValues default_reply() {
    return {
        {CONTROL_CONFIG_VERSION, "1"}, {CONTROL_MIN_ENABLE, "0"},   {CONTROL_MIN_DEGREES, "0.0"},
        {CONTROL_TRACK_START, "0"},    {CONTROL_TRACK_END, "1440"}, {CONTROL_ALERT_ENABLE, "0"},
        {CONTROL_ALERT_MINUTES, "5"},  {CONTROL_MAIL_START, "0"},   {CONTROL_MAIL_END, "1440"}};
}

// Inserting replaces the value of a key already present, so the reply differs from the defaults in
// this one value and a refusal can be traced to it.
ControlValues reply_with(const QString& key, const QString& value) {
    ControlValues values = default_reply();
    values.insert(key, value);
    return values;
}

// The fields go by position: minimum elevation switch and degrees, tracking start and end, alert
// switch and minutes, mail start and end. The alert pair comes from the general form, the rest
// from the control form.
TEST(ControlSave, DefaultsLine) {
    EXPECT_EQ(build_control_save_command(ControlForm{}, default_general_form()),
              QStringLiteral("CONTROLSAVE|0|0.0|0|1440|0|5|0|1440"));
}

TEST(ControlSave, OvernightTrackingAndLateMail) {
    ControlForm control;
    control.min_elevation_enable = true;
    control.min_elevation = QStringLiteral("10");
    // Times are sent as minutes of the day: 22:00 is 22 * 60 = 1320 and 06:00 is 360. An end
    // before the start is accepted and describes a span over midnight.
    set_time(control, CLOCK_TRACK, false, "22", "00");
    set_time(control, CLOCK_TRACK, true, "06", "00");
    set_time(control, CLOCK_MAIL, false, "07", "30");
    // 24:00 becomes 1440, the end of the day, and not 0.
    set_time(control, CLOCK_MAIL, true, "24", "00");
    GeneralForm general = default_general_form();
    general.alert_enable = true;
    // The blanks around the minutes are trimmed before the check, so 3 is sent.
    set_entry_value(general, KEY_ALERT_MINUTES, QStringLiteral(" 3 "));
    EXPECT_EQ(build_control_save_command(control, general),
              QStringLiteral("CONTROLSAVE|1|10.0|1320|360|1|3|450|1440"));
}

TEST(ControlSave, MinimumElevationRounding) {
    // The stored binary value is rounded to one decimal, with exact ties going to the even digit.
    // 45.25 and 45.75 are held exactly, so they tie and give 45.2 and 45.8. 0.35 is held slightly
    // below its written value and gives 0.3, while 0.45 is held slightly above and gives 0.5.
    // Rounding by multiplying by ten first could change these results. The sign of "-0" is
    // dropped, and a full-width digit is read as a number.
    const std::pair<const char*, const char*> cases[] = {
        {"45.25", "45.2"}, {"45.75", "45.8"}, {"10.25", "10.2"}, {"10.75", "10.8"},
        {"0.35", "0.3"},   {"0.45", "0.5"},   {"45.55", "45.5"}, {"45.35", "45.4"},
        {"89.95", "90.0"}, {" 12 ", "12.0"},  {"-0", "0.0"},     {"9e1", "90.0"},
        {"\uFF15", "5.0"},
    };
    for (const auto& [text, degrees] : cases) {
        ControlForm control;
        // Decoded as UTF-8 because of the full-width digit. The elevation switch stays off in all
        // these cases, which shows that the degrees are sent even when it is off.
        control.min_elevation = QString::fromUtf8(text);
        EXPECT_EQ(
            build_control_save_command(control, default_general_form()),
            QStringLiteral("CONTROLSAVE|0|%1|0|1440|0|5|0|1440").arg(QString::fromLatin1(degrees)))
            << text;
    }
}

TEST(ControlSave, FormRefusals) {
    const QString invalid = QStringLiteral("Invalid control settings.");
    // The range is checked before rounding: 90.01 would round to 90.0 and -0.01 to zero, yet both
    // are refused. Text that reads as nan or infinity, including the overflowing 1e999, gets the
    // general message, and only text that is no number is quoted back.
    const std::pair<const char*, QString> degree_cases[] = {
        {"90.01", invalid},
        {"-0.01", invalid},
        {"nan", invalid},
        {"inf", invalid},
        {"1e999", invalid},
        {"", QStringLiteral("Cannot read \"\" as a number.")},
        {"abc", QStringLiteral("Cannot read \"abc\" as a number.")},
    };
    for (const auto& [text, message] : degree_cases) {
        ControlForm control;
        control.min_elevation = QString::fromLatin1(text);
        EXPECT_EQ(failure_text<ValueError>(
                      [&] { build_control_save_command(control, default_general_form()); }),
                  message)
            << text;
    }
    // Minutes must be plain digits from 1 to 60. A leading zero is allowed, but a sign or an
    // underscore is not. This is stricter than validate_settings, which accepts "6_0" for the same
    // entry.
    const std::pair<const char*, QString> minute_cases[] = {
        {"+5", invalid}, {"5_0", invalid},   {"0", invalid},
        {"61", invalid}, {"60", NO_FAILURE}, {"05", NO_FAILURE},
    };
    for (const auto& [text, message] : minute_cases) {
        GeneralForm general = default_general_form();
        set_entry_value(general, KEY_ALERT_MINUTES, QString::fromLatin1(text));
        EXPECT_EQ(
            failure_text<ValueError>([&] { build_control_save_command(ControlForm{}, general); }),
            message)
            << text;
    }
}

TEST(ControlSave, TrackingCannotStartAtMidnightOfTheNextDay) {
    ControlForm control;
    // The start of tracking must lie within the day, so 1439 is its highest value; its end may be
    // 1440.
    set_time(control, CLOCK_TRACK, false, "24", "00");
    EXPECT_EQ(failure_text<ValueError>(
                  [&] { build_control_save_command(control, default_general_form()); }),
              QStringLiteral("Invalid control settings."));
    // Clears the refused tracking start, so that the mail times are judged alone. Mail may start
    // at 1440, even when it ends there too.
    control = ControlForm{};
    set_time(control, CLOCK_MAIL, false, "24", "00");
    set_time(control, CLOCK_MAIL, true, "24", "00");
    EXPECT_EQ(build_control_save_command(control, default_general_form()),
              QStringLiteral("CONTROLSAVE|0|0.0|0|1440|0|5|1440|1440"));
}

TEST(ControlForm, ClockMinutesBounds) {
    // One message serves every refusal, also for hour 25, minute 60 or an empty hour, where the
    // hour is not 24 at all.
    const QString message = QStringLiteral("24 hours must use minute 00.");
    struct Case {
        const char* hour;
        const char* minute;
        // Empty when the pair must be refused. The bounds are tried on both sides: 23:59 is 23 *
        // 60 + 59 = 1439, 24:00 is 1440, and 24:30 is too late.
        std::optional<int> minutes;
    };
    const Case cases[] = {
        {"00", "00", 0},
        {"23", "59", 1439},
        {"24", "00", 1440},
        {"07", "30", 450},
        {"24", "30", std::nullopt},
        {"25", "00", std::nullopt},
        {"12", "60", std::nullopt},
        {"", "00", std::nullopt},
        {"-1", "00", std::nullopt},
    };
    for (const Case& c : cases) {
        ControlForm control;
        // The pair goes in unchecked, so it is clock_minutes that has to refuse it.
        set_time(control, CLOCK_MAIL, true, c.hour, c.minute);
        if (c.minutes) {
            EXPECT_EQ(clock_minutes(control, CLOCK_MAIL, true), *c.minutes)
                << c.hour << ":" << c.minute;
        } else {
            EXPECT_EQ(failure_text<ValueError>([&] { clock_minutes(control, CLOCK_MAIL, true); }),
                      message)
                << c.hour << ":" << c.minute;
        }
    }
}

TEST(ControlForm, MidnightLocksTheMinute) {
    ControlForm control;
    // A new form already ends tracking at 24:00, so that minute starts out locked, while the start
    // at 00:00 is free.
    EXPECT_TRUE(clock_minute_locked(control, CLOCK_TRACK, true));
    EXPECT_FALSE(clock_minute_locked(control, CLOCK_TRACK, false));

    set_time(control, CLOCK_TRACK, true, "06", "30");
    // The update returns a new form and has to be assigned. With an hour other than 24 it leaves
    // the minute at 30.
    control = update_control_clock_state(control);
    EXPECT_FALSE(clock_minute_locked(control, CLOCK_TRACK, true));
    EXPECT_EQ(control.clock_vars.value("track_end_m"), QStringLiteral("30"));

    // Choosing hour 24 after minute 30 leaves 24:00 with the minute locked.
    control.clock_vars.insert("track_end_h", "24");
    control = update_control_clock_state(control);
    EXPECT_EQ(control.clock_vars.value("track_end_m"), QStringLiteral("00"));
    EXPECT_TRUE(clock_minute_locked(control, CLOCK_TRACK, true));

    // Any other hour unlocks it, the minute staying at 00.
    control.clock_vars.insert("track_end_h", "05");
    control = update_control_clock_state(control);
    EXPECT_FALSE(clock_minute_locked(control, CLOCK_TRACK, true));
    EXPECT_EQ(control.clock_vars.value("track_end_m"), QStringLiteral("00"));
}

TEST(ControlForm, SelectorsAndChoices) {
    // Together with the loop below, equal sizes mean that a new form has every selector and no
    // other key, so looking one up by name finds a real value.
    EXPECT_EQ(ControlForm{}.clock_vars.keys().size(), CLOCK_SELECTOR_NAMES.size());
    for (const QString& name : CLOCK_SELECTOR_NAMES) {
        EXPECT_TRUE(ControlForm{}.clock_vars.contains(name)) << name.toStdString();
    }
    // The argument is the last choice, not the count: 00 to 24 makes 25 entries, each padded to
    // two digits.
    const QStringList hours = clock_choices(24);
    EXPECT_EQ(hours.size(), 25);
    EXPECT_EQ(hours.first(), QStringLiteral("00"));
    EXPECT_EQ(hours.last(), QStringLiteral("24"));
}

TEST(ControlValidation, ReceivedValueRefusals) {
    // Given when the reply is not in the known format: a version other than exactly "1", or a
    // missing key. A value out of range in a complete reply gets the other message.
    const QString firmware = QStringLiteral(
        "Control synchronization requires updated Kavrel firmware. Existing control inputs were "
        "kept.");
    const QString invalid = QStringLiteral("Invalid control settings.");
    ControlValues without_mail_end = default_reply();
    without_mail_end.remove(CONTROL_MAIL_END);
    // Switches and whole numbers are matched strictly: blanks, signs, full-width digits, empty
    // text and numbers too large to hold are refused. The degrees are read more freely, with
    // blanks trimmed and " 12.34 " accepted, but their limit is exact, so 90.0000001 fails. The
    // value 1440 is refused for the tracking start and accepted for the mail start.
    const std::pair<ControlValues, QString> cases[] = {
        {default_reply(), NO_FAILURE},
        {reply_with(CONTROL_CONFIG_VERSION, "2"), firmware},
        {reply_with(CONTROL_CONFIG_VERSION, " 1"), firmware},
        {without_mail_end, firmware},
        {reply_with(CONTROL_TRACK_START, "1440"), invalid},
        {reply_with(CONTROL_TRACK_START, "1439"), NO_FAILURE},
        {reply_with(CONTROL_TRACK_END, "1441"), invalid},
        {reply_with(CONTROL_MAIL_START, "1440"), NO_FAILURE},
        {reply_with(CONTROL_MIN_ENABLE, "2"), invalid},
        {reply_with(CONTROL_MIN_ENABLE, " 1"), invalid},
        {reply_with(CONTROL_MIN_ENABLE, "-0"), invalid},
        {reply_with(CONTROL_ALERT_MINUTES, "\uFF15"), invalid},
        {reply_with(CONTROL_ALERT_MINUTES, "99999999999999999999999"), invalid},
        {reply_with(CONTROL_ALERT_MINUTES, ""), invalid},
        {reply_with(CONTROL_MIN_DEGREES, " 12.34 "), NO_FAILURE},
        {reply_with(CONTROL_MIN_DEGREES, "90.0000001"), invalid},
        {reply_with(CONTROL_MIN_DEGREES, "x"), QStringLiteral("Cannot read \"x\" as a number.")},
        // Whole numbers are looked at before the degrees are read.
        {[] {
             // Both values are bad, so the message shows which check ran first. Reading the
             // degrees first would give the text about "x".
             ControlValues values = reply_with(CONTROL_MIN_DEGREES, "x");
             values.insert(CONTROL_MAIL_END, "+1");
             return values;
         }(),
         invalid},
    };
    for (const auto& [values, message] : cases) {
        EXPECT_EQ(failure_text<ValueError>([&] { validate_control_values(values); }), message)
            << values.value(CONTROL_MIN_DEGREES).toStdString();
    }
}

TEST(ControlValidation, ReadBackComparesNormalizedText) {
    // The values differ from the defaults in writing only: "05" becomes 5 and 0.04 rounds to 0.0.
    // The extra key is ignored. Equal commands therefore mean equal settings, which a comparison
    // of the raw texts would miss.
    ControlValues reply = default_reply();
    reply.insert(CONTROL_ALERT_MINUTES, "05");
    reply.insert(CONTROL_MIN_DEGREES, "0.04");
    reply.insert(QStringLiteral("CONTROL_EXTRA"), "whatever");
    EXPECT_EQ(control_command_from_values(reply),
              build_control_save_command(ControlForm{}, default_general_form()));
}

TEST(ControlApply, ShowsReceivedValues) {
    ControlValues reply = default_reply();
    reply.insert(CONTROL_MIN_ENABLE, "1");
    reply.insert(CONTROL_MIN_DEGREES, "12.34");
    reply.insert(CONTROL_TRACK_START, "1320");
    // The leading zero is accepted, and 360 minutes are shown as 06:00.
    reply.insert(CONTROL_TRACK_END, "0360");
    reply.insert(CONTROL_ALERT_ENABLE, "1");
    reply.insert(CONTROL_ALERT_MINUTES, "007");
    reply.insert(CONTROL_MAIL_START, "1440");
    reply.insert(CONTROL_MAIL_END, "450");
    ControlForm control;
    GeneralForm general = default_general_form();
    // One call fills both forms: the alert switch and minutes go to the general form, everything
    // else to the control form.
    apply_received_control(reply, control, general);
    EXPECT_TRUE(control.min_elevation_enable);
    EXPECT_EQ(control.min_elevation, QStringLiteral("12.3"));
    // Each value is split into hour and minute by 60: 1320 gives 22 and 00, 450 gives 07 and 30.
    // 1440 is shown as 24:00, not as 00:00.
    const std::pair<const char*, const char*> clocks[] = {
        {"track_start_h", "22"}, {"track_start_m", "00"}, {"track_end_h", "06"},
        {"track_end_m", "00"},   {"mail_start_h", "24"},  {"mail_start_m", "00"},
        {"mail_end_h", "07"},    {"mail_end_m", "30"},
    };
    for (const auto& [name, text] : clocks) {
        EXPECT_EQ(control.clock_vars.value(name), QString::fromLatin1(text)) << name;
    }
    // Applying the values must also leave the lock right: a start at 24:00 locks its minute, an
    // end at 06:00 does not.
    EXPECT_TRUE(clock_minute_locked(control, CLOCK_MAIL, false));
    EXPECT_FALSE(clock_minute_locked(control, CLOCK_TRACK, true));
    EXPECT_TRUE(general.alert_enable);
    EXPECT_EQ(general.entries.value(KEY_ALERT_MINUTES), QStringLiteral("7"));
    // What is shown builds the line the device holds.
    EXPECT_EQ(build_control_save_command(control, general), control_command_from_values(reply));
}

TEST(ControlApply, RefusedValuesLeaveTheFormsAlone) {
    ControlForm control;
    // Not a number on purpose: no valid reply could put this text here, so any overwriting would
    // show.
    control.min_elevation = QStringLiteral("typed");
    GeneralForm general = default_general_form();
    set_entry_value(general, KEY_ALERT_MINUTES, QStringLiteral("9"));
    const ControlForm control_before = control;
    const GeneralForm general_before = general;
    // Only the tracking start is bad. If values were written before the whole reply had been
    // checked, the valid ones would already have replaced "typed" and the 9 minutes.
    EXPECT_THROW(apply_received_control(reply_with(CONTROL_TRACK_START, "1440"), control, general),
                 ValueError);
    EXPECT_EQ(control.min_elevation, control_before.min_elevation);
    EXPECT_EQ(control.clock_vars, control_before.clock_vars);
    EXPECT_EQ(general.entries, general_before.entries);
    EXPECT_EQ(general.alert_enable, general_before.alert_enable);
}

}  // namespace
}  // namespace kavrel::records
