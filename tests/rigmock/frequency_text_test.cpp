// Frequencies as hams write them: the forms the entries take and refuse, and the grouped display.
#include "rigmock/frequency_text.h"

#include <gtest/gtest.h>

#include "rigmock/manual_watch.h"

namespace rigmock {
namespace {

// Checks how typed frequencies become whole hertz and how hertz become grouped text, then the note
// given when a hand-set frequency is soon overwritten. Parsing takes its upper limit from the
// caller, and the constant below serves as that limit for the table. The watch gets its times as
// arguments in seconds, so nothing here waits, and its calls build on one another in order.
constexpr std::int64_t MAX_HZ = 99999999999;

TEST(FrequencyText, ReadsHzKhzAndMhzAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> hz;
    };
    // A bare number is hertz. With a point, the digits before it pick the unit: "1296.1" has four
    // and reads as MHz, "14074.000" has five and reads as kHz.
    const Case cases[] = {
        {"435640000", 435640000},      {" 435640000 ", 435640000},
        {"435640.000", 435640000},     {"435640.5", 435640500},
        {"14074.000", 14074000},       {"435.64", 435640000},
        {"145.8", 145800000},          {"435.640001", 435640001},
        {"1296.1", 1296100000},        {"0.5", 500000},
        {"99999999999", MAX_HZ},       {"100000000000", std::nullopt},
        {"435.6400001", std::nullopt},  // below a hertz
        {"435640.0001", std::nullopt},  // below a hertz in kHz
        {"435.", std::nullopt},        {".5", std::nullopt},
        {"435.640.000", std::nullopt}, {"435,64", std::nullopt},
        {"-5", std::nullopt},          {"+5", std::nullopt},
        {"4.5e8", std::nullopt},       {"", std::nullopt},
        {"   ", std::nullopt},         {"12a", std::nullopt},
        {"435 640", std::nullopt},     {"435\n", std::nullopt},
        {"\x01", std::nullopt},        {"99999999999999999999999", std::nullopt},
        {"9999.999999", 9999999999},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse_frequency(c.text, MAX_HZ), c.hz) << '"' << c.text << '"';
    }
    EXPECT_EQ(parse_frequency("435.64", 435000000), std::nullopt);
}

TEST(FrequencyText, GroupsDigitsInThrees) {
    EXPECT_EQ(grouped_frequency(435640000), "435.640.000");
    EXPECT_EQ(grouped_frequency(1296100000), "1.296.100.000");
    EXPECT_EQ(grouped_frequency(14074), "14.074");
    EXPECT_EQ(grouped_frequency(999), "999");
    EXPECT_EQ(grouped_frequency(0), "0");
    EXPECT_EQ(grouped_frequency(-1200), "-1.200");
}

TEST(ManualWatch, NotesAManualChangeTheControllerReplacesWithinFiveSeconds) {
    ManualWatch watch;
    watch.manual(0, 435600000, 10.0);
    EXPECT_EQ(watch.check(0, 435600000, 10.5), std::nullopt);  // the change itself
    EXPECT_EQ(watch.check(1, 145900000, 11.0), std::nullopt);  // the other side
    // This is 4.9 seconds after the change at 10.0. The note names the frequency that was lost,
    // not the new 435601000.
    EXPECT_EQ(watch.check(0, 435601000, 14.9),
              "manual change to 435.600.000 Hz replaced by the controller / "
              "手動変更はコントローラーに置き換えられました");
    EXPECT_EQ(watch.check(0, 435602000, 15.0), std::nullopt);  // said once

    watch.manual(1, 145900000, 20.0);
    EXPECT_EQ(watch.check(1, 145901000, 25.5), std::nullopt);  // too late to count
    EXPECT_EQ(watch.check(1, 145900000, 26.0), std::nullopt);  // and forgotten
    // A side other than 0 and 1 is accepted without a note, even when another frequency follows at
    // the same instant.
    watch.manual(7, 1, 0.0);
    EXPECT_EQ(watch.check(7, 2, 0.0), std::nullopt);
}

}  // namespace
}  // namespace rigmock
