// The one atomic file write: exact bytes, owner-only when asked, permissions kept otherwise, and
// a failure that leaves nothing behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/store/atomic_write.h"
#include "tests/support/qstring_printer.h"

namespace kavrel::store {
namespace {

// Writes files through replace_file in a temporary folder and checks the bytes, the permissions
// and the folder's contents afterwards. The function returns nullopt on success and a readable
// reason on failure, so both outcomes are checked through its result. The mask below covers the
// rights that an owner-only file must not give.
constexpr QFileDevice::Permissions GROUP_OR_OTHER =
    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// Gives a marker text when the file cannot be opened, so a missing file is not mistaken for an
// empty one.
QByteArray read_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST(ReplaceFile, WritesTheBytesWithTheAccessAsked) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("a.ini");
    EXPECT_EQ(replace_file(path, "first\n", FileAccess::OwnerOnly), std::nullopt);
    EXPECT_EQ(read_bytes(path), "first\n");
#ifdef Q_OS_UNIX
    EXPECT_EQ(QFile::permissions(path) & GROUP_OR_OTHER, QFileDevice::Permissions());

    // As before: a file the user opened to the group stays open to it.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadGroup));
    EXPECT_EQ(replace_file(path, QByteArray(), FileAccess::AsBefore), std::nullopt);
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::ReadGroup);
    EXPECT_EQ(read_bytes(path), QByteArray());
    // Owner-only also applies to a file that already exists: the group right added above has to
    // go.
    EXPECT_EQ(replace_file(path, "again", FileAccess::OwnerOnly), std::nullopt);
    EXPECT_FALSE(QFile::permissions(path) & QFileDevice::ReadGroup);
#endif
    EXPECT_EQ(read_bytes(path), "again");
}

TEST(ReplaceFile, AFailureGivesTheReasonAndLeavesNothingBehind) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing_folder = dir.filePath("no such folder/a.ini");
    const std::optional<QString> reason = replace_file(missing_folder, "x", FileAccess::OwnerOnly);
    ASSERT_TRUE(reason.has_value());
    EXPECT_FALSE(reason->isEmpty());
    // An empty folder shows that neither a temporary file nor the missing subfolder was left
    // behind.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    // A folder in the target's place makes the write fail, and it must still be there afterwards.
    EXPECT_TRUE(replace_file(dir.filePath("folder"), "x", FileAccess::AsBefore).has_value());
    EXPECT_TRUE(QFileInfo(dir.filePath("folder")).isDir());
}

}  // namespace
}  // namespace kavrel::store
