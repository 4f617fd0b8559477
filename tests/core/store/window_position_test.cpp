// Window positions in the store: round trip, and values that are not positions.
#include <gtest/gtest.h>

#include "tests/core/store/case_name.h"

#include "core/store/ini_file.h"
#include "core/store/window_position.h"

namespace kavrel::store {
namespace {

// Writes window positions into a store and reads them back through the ini text, then tries stored
// texts that are not positions. A position is two keys, x and y, in the window's section, and
// read_position returns a point only if both are whole decimal numbers that fit an int. Otherwise
// it returns nullopt, never a half-filled point.
TEST(WindowPosition, RoundTripsThroughTheFileTextIncludingNegativeValues) {
    IniStore store;
    write_position(store, "window_setup", QPoint(-1920, -35));
    // 2147483647 is the largest value of a 32-bit int; the table below has the next number, which
    // must be refused.
    write_position(store, "window_logging", QPoint(0, 2147483647));
    const LoadedIni loaded = parse_ini(store.to_text("\n").toUtf8(), "settings.ini");
    EXPECT_EQ(read_position(loaded.store, "window_setup"), QPoint(-1920, -35));
    EXPECT_EQ(read_position(loaded.store, "window_logging"), QPoint(0, 2147483647));
}

struct Stored {
    const char* name;
    QByteArray section_text;
    std::optional<QPoint> expected;
};

class StoredPositionTest : public ::testing::TestWithParam<Stored> {};

TEST_P(StoredPositionTest, ReadsOnlyTwoWholeNumbers) {
    const LoadedIni loaded = parse_ini("[window_setup]\n" + GetParam().section_text, "x");
    // Each row has to be sound ini text, so that a refusal comes from reading the position and not
    // from the parser.
    ASSERT_EQ(loaded.problem, "");
    EXPECT_EQ(read_position(loaded.store, "window_setup"), GetParam().expected);
}

// "X = +7" is accepted because keys ignore case and a leading sign is allowed. The full-width row
// holds U+FF11, a digit in Unicode but not an ASCII one.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredPositionTest,
    ::testing::Values(Stored{"plain", "x = 100\ny = 200\n", QPoint(100, 200)},
                      Stored{"signed", "X = +7\nY = -8\n", QPoint(7, -8)},
                      Stored{"fraction", "x = 1.5\ny = 2\n", std::nullopt},
                      Stored{"word", "x = left\ny = 2\n", std::nullopt},
                      Stored{"empty", "x =\ny = 2\n", std::nullopt},
                      Stored{"sign_only", "x = -\ny = 2\n", std::nullopt},
                      Stored{"inner_blank", "x = 1 2\ny = 2\n", std::nullopt},
                      Stored{"hexadecimal", "x = 0x10\ny = 2\n", std::nullopt},
                      Stored{"full_width_digits", "x = \xEF\xBC\x91\ny = 2\n", std::nullopt},
                      Stored{"too_large", "x = 2147483648\ny = 2\n", std::nullopt},
                      Stored{"y_missing", "x = 1\n", std::nullopt}),
    CaseName());

TEST(WindowPosition, MissingSectionGivesNothing) {
    EXPECT_EQ(read_position(IniStore{}, "window_logging"), std::nullopt);
}

}  // namespace
}  // namespace kavrel::store
