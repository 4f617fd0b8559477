// Port listing with the extra ports named in the environment, and the selection check.
#include "configurator/link/ports.h"

#include <gtest/gtest.h>
#include <QDir>

#include "tests/support/recording_dialogs.h"

namespace kavrel::link {
namespace {

// Checks that extra port names are appended after the enumerated ones, that get_ports takes them
// from the environment, and that a blank selection yields no value and one error dialog. The
// helper joins names with the platform's list separator.
QString joined(const QStringList& names) {
    return names.join(QDir::listSeparator());
}

TEST(Ports, ExtraPortsFollowTheEnumeratedOnesWithoutGapsOrRepeats) {
    const QStringList enumerated = {"/dev/ttyS0", "/dev/ttyUSB0"};
    // Seven entries shrink to two: the two empty names, the lone blank, the repeat of an
    // enumerated port and the second /dev/pts/7 all drop out.
    const QString extra =
        joined({"", "/dev/pts/7", "/dev/ttyUSB0", " ", "/dev/pts/7", "/tmp/b", ""});
    EXPECT_EQ(merge_ports(enumerated, extra),
              QStringList({"/dev/ttyS0", "/dev/ttyUSB0", "/dev/pts/7", "/tmp/b"}));
    EXPECT_EQ(merge_ports({}, QString()), QStringList());
}

TEST(Ports, GetPortsAddsTheEnvironmentsPorts) {
    qputenv(EXTRA_PORTS_VARIABLE, joined({"/tmp/kavrel-a", "", "/tmp/kavrel-b"}).toUtf8());
    const QStringList ports = get_ports();
    // Unset before the assertions, because a failing ASSERT_GE returns at once and would leave the
    // variable set for later tests.
    qunsetenv(EXTRA_PORTS_VARIABLE);
    ASSERT_GE(ports.size(), 2);
    EXPECT_EQ(ports.mid(ports.size() - 2), QStringList({"/tmp/kavrel-a", "/tmp/kavrel-b"}));
    EXPECT_EQ(get_ports(), ports.mid(0, ports.size() - 2));
}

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
