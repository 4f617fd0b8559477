// kavrel-sim's --state file and its log's masking of passwords.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/store/ini_store.h"
#include "simulator/line_log.h"
#include "simulator/state_file.h"

namespace kavrel::sim {
namespace {

// Writes settings with save_state, reads them back with load_state, and checks how the log hides
// passwords. load_state fills the map it is given and returns an empty string on success or an
// error text, whereas save_state reports failure by throwing StoreError. Each file test works in
// its own temporary directory, so no state carries over between them.
TEST(SimState, StoredSettingsSurviveARestart) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("state.ini"));
    FakeKavrel::Store saved = default_fake_store();
    saved["HOSTNAME"] = "shack";
    // Percent signs, "=", ";" and brackets can carry meaning in INI files, so this value shows
    // that they survive the round trip.
    saved["PASS"] = "p%s%%w=rd; [x]";
    saved["SMTP_USER"] = "ünïcode";
    saved["LOCATOR"] = "";
    save_state(path, saved);

    // Loading starts from the defaults, so the changed values can only come from the file.
    FakeKavrel::Store loaded = default_fake_store();
    EXPECT_EQ(load_state(path, loaded), QString());
    EXPECT_EQ(loaded, saved);
    // Masking with the two read bits and comparing with no permissions requires both to be off.
    EXPECT_EQ(QFile(path).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
}

TEST(SimState, AMissingFileKeepsTheDefaultsAndAnUnreadableOneIsReported) {
    QTemporaryDir dir;
    FakeKavrel::Store store = default_fake_store();
    EXPECT_EQ(load_state(dir.filePath(QStringLiteral("none.ini")), store), QString());
    EXPECT_EQ(store, default_fake_store());

    // A valid HOSTNAME line comes before the malformed one, so the unchanged store below proves
    // that a failed load applies nothing, not even what it read before the error.
    const QString bad = dir.filePath(QStringLiteral("bad.ini"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Device]\nHOSTNAME=elsewhere\nthis is no setting\n");
    file.close();
    EXPECT_NE(load_state(bad, store), QString());
    EXPECT_EQ(store, default_fake_store());
}

TEST(SimState, AFileThatCannotBeWrittenThrowsNamingIt) {
    QTemporaryDir dir;
    // A directory occupying the file's path makes the write fail without relying on permissions.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("state.ini")));
    const QString path = dir.filePath(QStringLiteral("state.ini"));
    EXPECT_THROW(save_state(path, default_fake_store()), store::StoreError);
}

TEST(SimLog, PasswordsAreMaskedInReceivedAndSentLines) {
    struct Case {
        const char* line;
        const char* logged;
    };
    // The mask has eight asterisks whatever the password's length: the six letters of "secret"
    // become eight. In the full SAVEALL line the 7th and 24th fields are masked, counting the
    // command word as the first. The short one has no such fields and stays as it is.
    const Case cases[] = {
        {"PASS=secret", "PASS=********"},
        {"SMTP_PASSWORD=secret", "SMTP_PASSWORD=********"},
        {"SSID=secret", "SSID=secret"},
        {"LOAD", "LOAD"},
        {"SAVEALL|host|1|ip|gw|net|wifipw|2|st|1|2|3|8|0|0|LL00aa|0|5|0|a@b|smtp|25|user|mailpw|"
         "from",
         "SAVEALL|host|1|ip|gw|net|********|2|st|1|2|3|8|0|0|LL00aa|0|5|0|a@b|smtp|25|user|********"
         "|"
         "from"},
        {"SAVEALL|short|1", "SAVEALL|short|1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(masked_device_line(c.line), c.logged);
    }
}

}  // namespace
}  // namespace kavrel::sim
