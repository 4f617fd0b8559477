// The port selection check before an exchange.
#include "core/link/ports.h"

#include <gtest/gtest.h>

#include "tests/support/qstring_printer.h"
#include "tests/support/recording_dialogs.h"

namespace kavrel::link {
namespace {

// Blanks and tabs around the chosen port are trimmed before it is returned. A selection of blanks
// alone counts as none: it yields nullopt and exactly one error dialog, while a usable port raises
// no dialog.
TEST(Ports, EmptySelectionShowsTheErrorAndGivesNothing) {
    testing::RecordingDialogs dialogs;
    EXPECT_EQ(validate_port("  /dev/ttyUSB0 \t", dialogs), QString("/dev/ttyUSB0"));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(validate_port(" ", dialogs), std::nullopt);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "error");
    EXPECT_EQ(dialogs.shown[0].title, "ERROR");
    EXPECT_EQ(dialogs.shown[0].message, "COMポートが選択されていません。");
}

}  // namespace
}  // namespace kavrel::link
