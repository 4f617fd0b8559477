// The progress line: terminal columns by East Asian width, and a redraw that covers a wider line
// before it, Japanese ones included.
#include <gtest/gtest.h>

#include "kavrelctl/progress_line.h"
#include "tests/support/qstring_printer.h"

namespace kavrel::ctl {
namespace {

TEST(TerminalColumns, CountWideCharactersTwiceAndMarksNotAtAll) {
    const struct {
        const char* text;
        qsizetype columns;
    } cases[] = {
        {"", 0},
        {"LOAD: 12 lines received", 23},
        {"読込中: 12行受信", 16},  // 6 wide, 4 narrow
        {"ｶﾅ", 2},                 // halfwidth katakana stay narrow
        {"Ａ１", 4},               // fullwidth forms
        {"e\xCC\x81", 1},          // e and a combining acute accent
        {"a\xE2\x80\x8B"
         "b",
         2},                      // zero-width space
        {"\xF0\xA0\x80\x8B", 2},  // an ideograph beyond the first plane
        {"\xF0\x9F\x98\x80", 2},  // a pictograph
        {"\x1B", 0},              // control characters print nothing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(terminal_columns(QString::fromUtf8(c.text)), c.columns) << c.text;
    }
}

TEST(ProgressRedraw, BlanksOutTheColumnsAWiderLineLeft) {
    const QString japanese = QString::fromUtf8("読込: 3行受信");  // 13 columns, 8 characters
    // A narrower line after the Japanese one blanks the 13 columns it took, not 8.
    EXPECT_EQ(progress_redraw("LOAD: 3", terminal_columns(japanese)),
              "\rLOAD: 3" + QString(6, ' ') + "\rLOAD: 3");
    // A line as wide as the one before, or wider, needs no blanks.
    EXPECT_EQ(progress_redraw(japanese, 13), "\r" + japanese);
    EXPECT_EQ(progress_redraw(japanese, 2), "\r" + japanese);
    EXPECT_EQ(progress_redraw({}, 4), "\r    \r");
}

}  // namespace
}  // namespace kavrel::ctl
