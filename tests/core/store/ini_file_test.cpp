// settings.ini on disk: exact bytes, owner-only creation, refused targets, unreadable files kept.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "core/store/ini_file.h"

namespace kavrel::store {
namespace {

// Saves an IniStore to a real file and loads it back, checking the bytes, the permissions and the
// neighbouring files that a save leaves behind. The tests share a fixture with a temporary folder,
// a known store and helpers that read and write raw bytes without going through the code under
// test. Data runs from set to save_file, and then out again either as raw bytes or through
// load_ini. A store loaded from a broken file carries that fact along, so the tests of copies kept
// aside save the loaded store itself, not a fresh one.
constexpr QFileDevice::Permissions GROUP_OR_OTHER =
    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

class IniFileTest : public ::testing::Test {
  protected:
    QString path(const QString& name = INI_FILE) const { return dir_.filePath(name); }

    static QByteArray read_bytes(const QString& file_path) {
        QFile file(file_path);
        // A failed open gives this marker, not empty bytes, so a missing file cannot pass for an
        // empty one in a comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    // Google Test's ASSERT macros return from the function they stand in, so they need a void
    // function; a failure here ends the helper, not the calling test.
    static void write_bytes(const QString& file_path, const QByteArray& bytes) {
        QFile file(file_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static IniStore sample_store() {
        IniStore store;
        store.set("SETTING", "serial_port", "COM3");
        // The single "%" makes every save of this store go through the doubling rule: the file
        // must hold "p%%ss".
        store.set("Logging", "clublog_password", "p%ss");
        return store;
    }

    // Expects the save to fail with a text naming the file, and the file as it was.
    void expect_refused(const QString& target) {
        // Only the message is checked here; each caller looks at the target itself afterwards,
        // because what must be left differs: old bytes, an empty folder or nothing.
        IniStore store = sample_store();
        try {
            save_file(store, target);
            FAIL() << "save accepted";
        } catch (const StoreError& error) {
            // The message shows the path with the platform's separators, so the path is converted
            // the same way before the search; a plain comparison would fail on Windows.
            EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(target)))
                << error.message().toStdString();
        }
    }

    // Google Test builds a new fixture object for each test, so the folder starts empty, and it is
    // removed with the object.
    QTemporaryDir dir_;
};

TEST_F(IniFileTest, WritesTheLayoutInUtf8WithPlatformLineEndsAndReadsItBack) {
    IniStore store = sample_store();
    store.set("Station", "name", QString::fromUtf8("\xE5\xA4\xA7\xE9\x98\xAA"));
    save_file(store, path());
    // Here "|" stands for a line end and is replaced before encoding, which works because no name
    // or value in the sample holds that character. With a plain line feed the text begins
    // "[SETTING]\nserial_port = COM3\n\n[Logging]\n".
    const QByteArray expected = QStringLiteral(
                                    "[SETTING]|serial_port = COM3||[Logging]|clublog_password = "
                                    "p%%ss||[Station]|name = \u5927\u962A||")
                                    .replace(u'|', PLATFORM_LINE_END)
                                    .toUtf8();
    EXPECT_EQ(read_bytes(path()), expected);

    const LoadedIni loaded = load_ini(path());
    EXPECT_EQ(loaded.problem, "");
    EXPECT_EQ(loaded.store.get("Logging", "clublog_password"), "p%ss");
    EXPECT_EQ(loaded.store.to_text(PLATFORM_LINE_END), store.to_text(PLATFORM_LINE_END));
}

// Every value comes back from the file exactly as it was set, however many "%" it holds.
TEST_F(IniFileTest, PercentSignsRoundTripThroughTheFile) {
    struct Case {
        QString value;
        QString written;
    };
    // An odd run shows that signs are doubled one by one: three in "a%%%b" become six. "%s%d"
    // shows that a value is not taken for a format string.
    const Case cases[] = {
        {"50%off", "50%%off"}, {"%", "%%"},       {"%%", "%%%%"},
        {"a%%%b", "a%%%%%%b"}, {"100%", "100%%"}, {"%s%d", "%%s%%d"},
    };
    for (const Case& c : cases) {
        // A fresh store for each case replaces the whole file, so nothing from the case before can
        // satisfy the checks.
        IniStore store;
        store.set("Logging", "eqsl_password", c.value);
        save_file(store, path());
        // This search would also accept extra characters after the value; the load below is what
        // pins the exact text.
        EXPECT_TRUE(read_bytes(path()).contains(("eqsl_password = " + c.written).toUtf8()))
            << c.value.toStdString();
        const LoadedIni loaded = load_ini(path());
        EXPECT_EQ(loaded.problem, "") << c.value.toStdString();
        EXPECT_EQ(loaded.store.get("Logging", "eqsl_password"), c.value);
    }
}

// An absent file is not an unreadable one: there is no problem text and the store is not marked,
// so there is nothing to keep aside at the next save.
TEST_F(IniFileTest, MissingFileGivesAnEmptyStoreAndNoProblem) {
    const LoadedIni loaded = load_ini(path());
    EXPECT_EQ(loaded.problem, "");
    EXPECT_TRUE(loaded.store.sections().isEmpty());
    EXPECT_FALSE(loaded.store.source_unreadable());
}

#ifdef Q_OS_UNIX
TEST_F(IniFileTest, NewFileIsOwnerOnlyAndAnExistingOneKeepsItsPermissions) {
    IniStore store = sample_store();
    save_file(store, path());
    EXPECT_EQ(QFileInfo(path()).permissions() & GROUP_OR_OTHER, 0);
    EXPECT_TRUE(QFileInfo(path()).permissions().testFlags(QFileDevice::ReadOwner |
                                                          QFileDevice::WriteOwner));

    // Group read is added because a new file would not have it: a save that made the file afresh
    // with owner-only rights would lose the bit and fail the last check.
    const auto shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path(), shared));
    save_file(store, path());
    EXPECT_EQ(QFileInfo(path()).permissions() & GROUP_OR_OTHER, QFileDevice::ReadGroup);
}
#endif

#ifdef Q_OS_UNIX
// settings.ini as a link (to a file kept elsewhere, perhaps not made yet) is written through,
// as an editor would: the link stays, the file it leads to gets the text.
TEST_F(IniFileTest, LinkIsWrittenThroughAndStaysALink) {
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QString>> links;  // link name, where it points
        QString end;                                     // the file that must get the text
        bool end_exists;
        bool absolute;  // the links hold absolute paths rather than names beside them
    };
    const Case cases[] = {
        {"dangling", {{INI_FILE, "real.ini"}}, "real.ini", false, false},
        {"dangling_chain",
         {{INI_FILE, "hop"}, {"hop", "conf/real.ini"}},
         "conf/real.ini",
         false,
         false},
        {"to_existing_file", {{INI_FILE, "real.ini"}}, "real.ini", true, false},
        {"absolute_dangling", {{INI_FILE, "conf/real.ini"}}, "conf/real.ini", false, true},
    };
    for (const Case& c : cases) {
        // Each case gets its own folder, since links or files left by an earlier case would change
        // where settings.ini leads.
        QTemporaryDir dir;
        const auto in = [&](const QString& name) { return QDir(dir.path()).filePath(name); };
        // The folder must be there beforehand, as a save does not create missing folders.
        ASSERT_TRUE(QDir(dir.path()).mkdir("conf"));
        for (const auto& [link, to] : c.links) {
            // A relative target is stored in the link as it is written and resolves from the
            // link's own folder, so "conf/real.ini" works without a full path.
            ASSERT_TRUE(QFile::link(c.absolute ? in(to) : to, in(link))) << c.name;
        }
        if (c.end_exists) {
            write_bytes(in(c.end), "[SETTING]\nserial_port = OLD\n");
            ASSERT_TRUE(QFile::setPermissions(in(c.end), QFileDevice::ReadOwner |
                                                             QFileDevice::WriteOwner |
                                                             QFileDevice::ReadGroup));
        }
        IniStore store = sample_store();
        save_file(store, in(INI_FILE));
        // Moving a finished temporary file over settings.ini would replace the link with a plain
        // file; this check catches that.
        EXPECT_TRUE(QFileInfo(in(INI_FILE)).isSymLink()) << c.name;
        EXPECT_EQ(load_ini(in(INI_FILE)).store.get("SETTING", "serial_port"), "COM3") << c.name;
        EXPECT_EQ(read_bytes(in(c.end)), read_bytes(in(INI_FILE))) << c.name;
        const auto others = QFileInfo(in(c.end)).permissions() & GROUP_OR_OTHER;
        // An existing file keeps its group read bit, while one made through a dangling link gets
        // no rights for group or others, just like a new settings.ini.
        EXPECT_EQ(others, c.end_exists ? QFileDevice::ReadGroup : QFileDevice::Permissions())
            << c.name;
    }
}

// Where the link's file cannot be made, the message says what the link is and where it leads.
TEST_F(IniFileTest, LinkThatCannotBeWrittenThroughIsExplained) {
    ASSERT_TRUE(QFile::link(path("missing/real.ini"), path()));
    try {
        IniStore store = sample_store();
        save_file(store, path());
        FAIL() << "save accepted";
    } catch (const StoreError& error) {
        const QString text = error.message();
        EXPECT_TRUE(text.startsWith(QDir::toNativeSeparators(path()) + " (a link to " +
                                    QDir::toNativeSeparators(path("missing/real.ini")) + "): "))
            << text.toStdString();
    }
    EXPECT_TRUE(QFileInfo(path()).isSymLink());

    // The first link has to go, because QFile::link does not overwrite an existing name.
    ASSERT_TRUE(QFile::remove(path()));
    ASSERT_TRUE(QFile::link(path("loop"), path()));
    // The two links now point at each other, so following them has no end; the save must give up
    // with a StoreError.
    ASSERT_TRUE(QFile::link(path(), path("loop")));
    IniStore store = sample_store();
    EXPECT_THROW(save_file(store, path()), StoreError);
}
#endif

TEST_F(IniFileTest, ReadOnlyFileIsRefusedAndKeptWhole) {
    write_bytes(path(), "[SETTING]\nserial_port = OLD\n");
    // Only the file loses its write right. The folder stays writable, so on Unix a rename over the
    // file would still succeed; the save has to refuse by itself.
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::ReadUser));
    expect_refused(path());
    EXPECT_EQ(read_bytes(path()), "[SETTING]\nserial_port = OLD\n");
}

TEST_F(IniFileTest, FolderOfTheFilesNameIsRefusedAndLeftAlone) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir(INI_FILE));
    expect_refused(path());
    EXPECT_TRUE(QFileInfo(path()).isDir());
    // An empty folder also shows that no temporary file was left inside it.
    EXPECT_TRUE(QDir(path()).isEmpty());
}

TEST_F(IniFileTest, MissingFolderIsRefusedAndNothingIsCreated) {
    expect_refused(path("absent/settings.ini"));
    EXPECT_FALSE(QFileInfo::exists(path("absent")));
}

TEST_F(IniFileTest, UnreadableFileIsCopiedAsideOnceBeforeItsFirstReplacement) {
    const QByteArray original = "[SETTING]\nserial_port = COM7\nnonsense\n[Logging]\nkey = 1%\n";
    write_bytes(path(), original);
    // The plain copy name is already taken, so the new copy must move on to ".1" and leave the
    // earlier one alone.
    write_bytes(path("settings.ini.unreadable"), "an earlier copy");

    LoadedIni loaded = load_ini(path());
    EXPECT_TRUE(loaded.problem.contains("line 3")) << loaded.problem.toStdString();
    EXPECT_EQ(loaded.store.get("SETTING", "serial_port"), "COM7");

    loaded.store.set("SETTING", "ui_language", "English");
    save_file(loaded.store, path());
    EXPECT_EQ(read_bytes(path("settings.ini.unreadable")), "an earlier copy");
    // The copy holds the original bytes, including the lines that the reader dropped and the new
    // settings.ini no longer has.
    EXPECT_EQ(read_bytes(path("settings.ini.unreadable.1")), original);
    EXPECT_EQ(load_ini(path()).problem, "");

    // The same store is saved again, and this must not add another copy. The three files are
    // settings.ini, the earlier copy and the one made by the first save.
    save_file(loaded.store, path());
    EXPECT_FALSE(QFileInfo::exists(path("settings.ini.unreadable.2")));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(IniFileTest, OversizedFileIsLeftUnreadAndKeptAside) {
    // One byte over the limit. The content would read as a comment line, so the problem can come
    // only from the size.
    write_bytes(path(), QByteArray(MAX_INI_FILE_BYTES + 1, '#'));
    LoadedIni loaded = load_ini(path());
    EXPECT_TRUE(loaded.problem.contains("larger")) << loaded.problem.toStdString();
    EXPECT_TRUE(loaded.store.sections().isEmpty());

    save_file(loaded.store, path());
    EXPECT_EQ(QFileInfo(path("settings.ini.unreadable")).size(), MAX_INI_FILE_BYTES + 1);
    // Nothing was read, so an empty store is written, and its text is zero bytes long.
    EXPECT_EQ(QFileInfo(path()).size(), 0);
}

}  // namespace
}  // namespace kavrel::store
