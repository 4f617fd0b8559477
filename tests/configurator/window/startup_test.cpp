// Start-up: settings.ini present, missing or unreadable; port re-selection; display language.
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

#include "configurator/window/logging_fields.h"
#include "core/i18n/translator.h"
#include "serial/port_description.h"
#include "tests/configurator/window/window_fixture.h"

namespace kavrel::testing {
namespace {

// Starts the window with a chosen port list and settings file, then checks what reaches the
// widgets, the shared state and the dialogs. Settings are written before the start because they
// are read during it, and a restart is played by destroying the window and starting again. Without
// usable settings the start falls back to Japanese and the first listed port. Start-up itself only
// reads; the file changes when a test calls write_settings_ini.
TEST_F(WindowTest, StartsInJapaneseOnTheStationPageWithoutSettingsFile) {
    auto& main = start({"/dev/ttyA", "/dev/ttyB"});

    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(state.display_language, i18n::JAPANESE);
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Kavrel Configurator - 設定"));
    EXPECT_EQ(child<QComboBox>("ui_language_combo")->currentText(), i18n::JAPANESE);
    EXPECT_EQ(main.selected_port(), QStringLiteral("/dev/ttyA"));
    auto* notebook = child<QTabWidget>("notebook");
    ASSERT_EQ(notebook->count(), 5);
    EXPECT_EQ(notebook->currentIndex(), 0);
    EXPECT_FALSE(child<QPushButton>("test_mail_button")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("load_button")->isEnabled());
    EXPECT_EQ(main.size(), QSize(window::WINDOW_WIDTH, window::WINDOW_HEIGHT));
    EXPECT_EQ(main.minimumSize(), QSize(window::WINDOW_MIN_WIDTH, window::WINDOW_MIN_HEIGHT));
    EXPECT_FALSE(QFile::exists(store::INI_FILE)) << "start-up alone writes nothing";
}

TEST_F(WindowTest, PortItemsAreNamesDescribedInTooltipAndForScreenReaders) {
    const QList<serial::PortRecord> system{
        {.name = "/dev/ttyS0"},
        {.name = "/dev/ttyACM0",
         .description = "USB JTAG/serial debug unit",
         .manufacturer = "Espressif",
         .vendor_id = 0x303A,
         .product_id = 0x1001},
    };
    // The system list lacks /dev/pts/4; it enters as an extra port. Ordering then puts the USB
    // unit first and the on-board port last, although the system names that one first.
    start_listing([&system] {
        return serial::order_ports(system, {"/dev/pts/4"}, serial::PortOrderFor::Configurator);
    });
    // Rows stand in the expected list order, since the loop below compares them by index. The last
    // part of the unit's description is its vendor and product id in hexadecimal, 303A:1001, and
    // reads the same in both languages.
    const struct {
        QString name;
        QString japanese;
        QString english;
    } items[] = {
        {"/dev/ttyACM0", "USB JTAG/serial debug unit — Espressif — 303A:1001",
         "USB JTAG/serial debug unit — Espressif — 303A:1001"},
        {"/dev/pts/4", "システムからの情報なし", serial::PORT_WITHOUT_DETAILS},
        {"/dev/ttyS0", "システムからの情報なし", serial::PORT_WITHOUT_DETAILS},
    };
    auto* list = child<QComboBox>("port_combo");
    EXPECT_EQ(window->selected_port(), QStringLiteral("/dev/ttyACM0"));
    for (const QString& language : {i18n::JAPANESE, i18n::ENGLISH}) {
        window->change_ui_language(language);
        ASSERT_EQ(list->count(), static_cast<int>(std::size(items)));
        for (int row = 0; row < list->count(); ++row) {
            SCOPED_TRACE(language.toStdString() + " " + items[row].name.toStdString());
            const QString& described =
                language == i18n::JAPANESE ? items[row].japanese : items[row].english;
            EXPECT_EQ(list->itemText(row), items[row].name);
            EXPECT_EQ(list->itemData(row, Qt::ToolTipRole).toString(), described);
            EXPECT_EQ(list->itemData(row, Qt::AccessibleDescriptionRole).toString(), described);
        }
    }
    // Describing the ports anew in another language must not move the selection.
    EXPECT_EQ(window->selected_port(), QStringLiteral("/dev/ttyACM0"));
}

TEST_F(WindowTest, NoPortLeavesTheSelectionEmpty) {
    start({});
    EXPECT_TRUE(window->selected_port().isEmpty());
}

// ports is what the system lists, stored the name in the settings file, and expected the port
// selected after start-up.
struct PortCase {
    const char* name;
    QStringList ports;
    QByteArray stored;
    QString expected;
};

class SavedPortTest : public WindowTest, public ::testing::WithParamInterface<PortCase> {};

// A stored port that is no longer listed is not offered: with /dev/old stored and /dev/a and
// /dev/b listed, /dev/a is selected, and with nothing listed the selection stays empty.
TEST_P(SavedPortTest, SelectsTheSavedPortOnlyWhenListed) {
    write_settings("[SETTING]\nSERIAL_PORT = " + GetParam().stored + "\n");
    start(GetParam().ports);
    EXPECT_EQ(window->selected_port(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ports, SavedPortTest,
    ::testing::Values(PortCase{"present_not_first", {"/dev/a", "/dev/b"}, "/dev/b", "/dev/b"},
                      PortCase{"gone", {"/dev/a", "/dev/b"}, "/dev/old", "/dev/a"},
                      PortCase{"gone_no_ports", {}, "/dev/old", ""},
                      PortCase{"none_stored", {"/dev/a", "/dev/b"}, "", "/dev/a"}),
    [](const auto& test) { return std::string(test.param.name); });

struct LanguageCase {
    const char* name;
    QByteArray file;
    QString language;
    QString title;
};

class StoredLanguageTest : public WindowTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(StoredLanguageTest, AppliesTheStoredLanguageOrJapanese) {
    // With empty text no file is made at all, so that case starts without settings.ini rather than
    // with an empty one.
    if (!GetParam().file.isEmpty()) {
        write_settings(GetParam().file);
    }
    start();
    EXPECT_EQ(state.display_language, GetParam().language);
    EXPECT_EQ(window->windowTitle(), GetParam().title);
    EXPECT_EQ(child<QComboBox>("ui_language_combo")->currentText(), GetParam().language);
}

// The stored name must match exactly: "english" in lower case counts as unknown, like "French",
// and gives Japanese.
INSTANTIATE_TEST_SUITE_P(
    Languages, StoredLanguageTest,
    ::testing::Values(LanguageCase{"english", "[SETTING]\nui_language = English\n", i18n::ENGLISH,
                                   "Kavrel Configurator"},
                      LanguageCase{"japanese", "[SETTING]\nui_language = Japanese\n",
                                   i18n::JAPANESE, "Kavrel Configurator - 設定"},
                      LanguageCase{"unknown", "[SETTING]\nui_language = French\n", i18n::JAPANESE,
                                   "Kavrel Configurator - 設定"},
                      LanguageCase{"lower_case", "[SETTING]\nui_language = english\n",
                                   i18n::JAPANESE, "Kavrel Configurator - 設定"},
                      LanguageCase{"missing", "", i18n::JAPANESE, "Kavrel Configurator - 設定"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(WindowTest, UnreadableFileWarnsOnceAndKeepsWhatWasRead) {
    // The broken line is the fifth, after two complete sections, so the warning must contain a 5
    // and both values before it must survive.
    write_settings(
        "[SETTING]\nui_language = English\n[Logging]\nclublog_call = JA1ZZZ\n"
        "this line is no INI line\n");
    start({"/dev/a"});

    // Stops the test here if no dialog was shown, because the next lines read the first entry.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("warning"));
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Kavrel"));
    EXPECT_TRUE(dialogs.shown[0].message.contains(store::INI_FILE))
        << dialogs.shown[0].message.toStdString();
    EXPECT_TRUE(dialogs.shown[0].message.contains(QStringLiteral("5")))
        << "names the line: " << dialogs.shown[0].message.toStdString();
    EXPECT_EQ(state.display_language, i18n::ENGLISH);
    EXPECT_EQ(state.logging_vars.value(2), QStringLiteral("JA1ZZZ"));
}

// Keys of another version (or the user's own) in [SETTING] survive every write, after the
// program's two keys; the program's keys are rebuilt in their own order.
TEST_F(WindowTest, UnknownSettingKeysAreKeptAfterTheProgramsOwn) {
    // Covers several rules at once: Theme returns in lower case, /dev/gone is replaced by the
    // selected /dev/a, and the program's two keys move to the front while the others keep their
    // order.
    write_settings(
        "[SETTING]\nTheme = dark\nui_language = English\nlast_backup = 50%%done\n"
        "serial_port = /dev/gone\n");
    start({"/dev/a"});
    // The second write would reveal anything that grows with each one, such as kept keys written
    // twice or the %% escaped again.
    for (int write = 0; write < 2; ++write) {
        window->write_settings_ini();
    }
    EXPECT_TRUE(settings_text().startsWith(
        QStringLiteral("[SETTING]\nserial_port = /dev/a\nui_language = English\ntheme = dark\n"
                       "last_backup = 50%%done\n\n")))
        << settings_text().toStdString();
}

// Negative coordinates are valid positions, as on a screen left of or above the main one, and must
// not be taken for missing values.
TEST_F(WindowTest, RestoresTheSavedPositionIncludingNegativeValues) {
    write_settings("[window_setup]\nx = -300\ny = -20\n");
    start();
    EXPECT_EQ(window->pos(), QPoint(-300, -20));
}

TEST_F(WindowTest, PositionRoundTripsThroughSettingsFile) {
    start();
    window->move(-150, 75);
    window->write_settings_ini();
    window.reset();
    // Clears the settings held in memory, so the position after the restart can come only from the
    // file.
    state.config = {};

    start();
    EXPECT_EQ(window->pos(), QPoint(-150, 75));
}

TEST_F(WindowTest, AnInvalidSavedPositionLeavesThePlacementToTheSystem) {
    start();
    // Where the window lands without a saved position; the second start must land there too.
    const QPoint placed = window->pos();
    window.reset();
    // One bad coordinate voids the pair: y = 20 is valid but must not be applied alone.
    write_settings("[window_setup]\nx = left\ny = 20\n");

    start();
    EXPECT_EQ(window->pos(), placed);
}

}  // namespace
}  // namespace kavrel::testing
