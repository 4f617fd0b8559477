// The window keeps the user's work, over the scripted device serving the fake unit: the questions
// before SAVE, LOAD and close, the unsaved-changes marks, the status bar and the refused field.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include "configurator/i18n_widgets/window_texts.h"
#include "configurator/window/backup_actions.h"
#include "configurator/window/pages/change_marks.h"
#include "core/backup/backup_file.h"
#include "core/operations/load_settings.h"
#include "core/operations/save_settings.h"
#include "core/operations/test_mail.h"
#include "tests/configurator/window/pages_fixture.h"
#include "tests/core/operations/exchange_fixtures.h"
#include "tests/support/scripted_device.h"
#include "tests/support/virtual_clock.h"

namespace kavrel::testing {
namespace {

using window::pages::CHANGE_MARK_STYLE;

// Runs the real window against a simulated unit and checks that no edit is lost without a
// question. A button or menu action calls a handler, the handler runs an exchange through the
// context, and the context opens a scripted device whose replies come from the shared `kavrel`
// member. Tests then read the words the unit received, its store, the recorded dialogs and the
// widgets. start_window() has to come first, and answers must be queued in dialogs.choices before
// the click that asks. The fixed time makes status texts such as "at 09:41" predictable.
const QTime EXCHANGE_TIME(9, 41);
const QString PORT_A = QStringLiteral("/dev/ttyA");
const QString PORT_B = QStringLiteral("/dev/ttyB");

// The pages and the three exchanges wired as the program wires them, with the fake unit behind a
// scripted device on a virtual clock.
class KeepWorkTest : public PagesTest {
  protected:
    // Builds in order of need: the settings file first, because the window reads its language from
    // it, then the form, whose page builders are handed to the window, then the context, which
    // refers to the window. The handlers come last and look up form and context when they are
    // called.
    void start_window(const QString& language = i18n::ENGLISH) {
        write_settings("[SETTING]\nui_language = " + language.toUtf8() + "\n");
        backup_path = QDir::current().absoluteFilePath(QStringLiteral("backup.ini"));
        form = std::make_unique<window::pages::PagesForm>();
        window = window::start_configurator(state, dialogs,
                                            {[] {
                                                 return serial::records_named({PORT_A, PORT_B});
                                             },
                                             form->page_builders(),
                                             {},
                                             [] { return EXCHANGE_TIME; }});
        // The callbacks sample the status bar while an exchange is running. Stage texts are
        // replaced before click() returns, so a test that looked only afterwards would see nothing
        // but the outcome.
        context = std::make_unique<operations::ExchangeContext>(operations::ExchangeContext{
            *window, dialogs, clock, [this] { record_status(); },
            [this](const QString&) {
                record_status();
                // Every opening of the port gets a new device, but all of them answer from the
                // same `kavrel`. What one SAVE stores, or a failure set between two clicks, is
                // therefore still there for the next exchange.
                auto device = std::make_unique<ScriptedDevice>(clock);
                device->set_responder([this](const QByteArray& command) {
                    record_status();
                    return operations::fake_kavrel_replies(kavrel, command);
                });
                return device;
            },
            [](const QString&) {}});
        window->set_exchange_handlers({[this] {
                                           operations::load_settings_observed(
                                               *context, *form,
                                               [this](const records::SettingLine& setting) {
                                                   // Passes on the key of each setting line as it
                                                   // arrives, so the form knows which settings the unit
                                                   // really sent.
                                                   form->note_received_setting(setting.key);
                                               });
                                       },
                                       [this] { operations::save_settings(*context, *form); },
                                       [this] { operations::test_mail(*context); }});
        // A dialog returns at once in these tests, so the status text behind it has to be recorded
        // while it counts as open.
        dialogs.while_open = [this](const ShownDialog&) { record_status(); };
        // Replaces the file choosers and the date. Both choosers read backup_path when they are
        // called, so a test may still change it after start_window(); the fixed day gives the
        // suggested name its 20261218.
        const window::BackupFiles files{
            [this](QWidget*, const QString&, const QString& suggested, const QString&) {
                suggested_name = suggested;
                return backup_path;
            },
            [this](QWidget*, const QString&, const QString&) { return backup_path; },
            [] { return QDate(2026, 12, 18); }};
        window->set_backup_handlers(
            {[this, files](bool include_passwords) {
                 // The handlers hold their own copy of `files`, because the local one is gone by
                 // the time an action is triggered.
                 window::save_backup(*window, *form, files, include_passwords,
                                     QStringLiteral("1.0"));
             },
             [this, files] { window::open_backup(*window, *form, files); }});
    }

    // The file is closed when `file` goes out of scope, so its content is complete before the test
    // opens it as a backup.
    void write_backup(const QByteArray& text) const {
        QFile file(backup_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    void trigger(const char* action) {
        auto* found = window->findChild<QAction*>(QString::fromLatin1(action));
        // A failed ASSERT leaves only this helper. It keeps the null pointer from being used,
        // while the calling test carries on with the failure recorded.
        ASSERT_NE(found, nullptr) << action;
        found->trigger();
    }

    // The status bar's text at each point where the unit is asked something or a box is shown.
    void record_status() {
        const QString text = window->status_line().shown_text();
        // Repeated samples of the same text are folded into one, so the list holds the changes in
        // the order they were seen. A text can still occur twice if another came between.
        if (status_texts.isEmpty() || status_texts.back() != text) {
            status_texts.append(text);
        }
    }

    void click(const char* button) { child<QPushButton>(button)->click(); }

    // Replaces an entry's text by typing, as a user would.
    void type_into(const QString& key, const QString& text) {
        QLineEdit* field = entry(key);
        field->setFocus();
        field->selectAll();
        // Typing an empty string sends no key at all, so the selected text has to be removed with
        // Delete.
        if (text.isEmpty()) {
            QTest::keyClick(field, Qt::Key_Delete);
        }
        QTest::keyClicks(field, text);
        // Stops here if the entry refused or altered a character, since later checks would
        // otherwise be about a different text.
        ASSERT_EQ(field->text(), text);
    }

    void select_port(const QString& port) {
        auto* ports = list("port_combo");
        // findText() gives -1 for a port that is not listed, and that would clear the selection,
        // so use only PORT_A or PORT_B.
        ports->setCurrentIndex(ports->findText(port));
    }

    // The words the unit has received since kavrel.received was last cleared; an empty list means
    // that no command reached it.
    QStringList sent_words() const { return operations::received_words(kavrel); }

    QStringList question_messages() const {
        QStringList messages;
        for (const ChoiceQuestion& question : dialogs.questions) {
            messages.append(question.message);
        }
        return messages;
    }

    // The caption of `field` carries the change mark.
    bool marked(const QString& field) const {
        QLabel* caption = caption_of(child<QWidget>(field.toLatin1().constData()));
        // The mark must be the caption's whole style sheet, so adding other styles to a caption
        // would make this report false.
        return caption != nullptr && caption->styleSheet() == CHANGE_MARK_STYLE;
    }

    VirtualClock clock;
    QString backup_path;  // in the test's own folder, set when the window starts
    QString suggested_name;
    sim::FakeKavrel kavrel;
    // Declared after the clock and the unit, so it is destroyed before them; its callbacks use
    // both.
    std::unique_ptr<operations::ExchangeContext> context;
    QStringList status_texts;
};

// One SAVE: the first three values after the name set the scene, with `answers` queued for the
// question. `asked` and `saveall_sent` are what the test expects.
struct SaveGuardCase {
    const char* name;
    bool load_first;
    QString save_port;
    std::deque<Choice> answers;
    bool asked;
    bool saveall_sent;
};

class SaveGuardTest : public KeepWorkTest, public ::testing::WithParamInterface<SaveGuardCase> {};

// Settings loaded from a port vouch only for that port. SAVE goes ahead without a question when
// the chosen port is the one LOAD used; in the other cases it asks first, and No must end it
// before a single word is sent.
TEST_P(SaveGuardTest, SaveWithoutSettingsFromThisUnitAsksFirst) {
    start_window();
    if (GetParam().load_first) {
        click("load_button");
        // Forgets the words of LOAD, so that those checked below can come only from SAVE.
        kavrel.received.clear();
    }
    type_into(records::KEY_SSID, QStringLiteral("home-net"));
    // The port is changed after the optional LOAD, which therefore ran on the port selected at
    // start-up.
    select_port(GetParam().save_port);
    dialogs.choices = GetParam().answers;
    // LOAD may already have shown its result, so the number of dialogs is compared with this count
    // and not with zero.
    const auto shown_before = dialogs.shown.size();

    click("save_button");

    if (GetParam().asked) {
        ASSERT_EQ(dialogs.questions.size(), 1u);
        const ChoiceQuestion& question = dialogs.questions.front();
        EXPECT_EQ(question.message, window::SAVE_WITHOUT_BASELINE_QUESTION);
        EXPECT_EQ(question.choices, (std::vector<Choice>{Choice::Yes, Choice::No}));
        // With No as the default, confirming the question without reading it sends nothing.
        EXPECT_EQ(question.default_choice, Choice::No);
    } else {
        EXPECT_TRUE(dialogs.questions.empty());
    }
    EXPECT_EQ(sent_words().contains(QStringLiteral("SAVEALL")), GetParam().saveall_sent);
    if (!GetParam().saveall_sent) {
        EXPECT_TRUE(sent_words().isEmpty()) << "no port was opened";
        EXPECT_EQ(dialogs.shown.size(), shown_before) << "no result dialog";
    }
}

// The last two rows differ in the port: both load from PORT_A, but the fourth then saves to
// PORT_B, where nothing was loaded, and so has to be asked.
INSTANTIATE_TEST_SUITE_P(
    Window, SaveGuardTest,
    ::testing::Values(
        SaveGuardCase{"NoBaselineNoSendsNothing", false, PORT_A, {Choice::No}, true, false},
        SaveGuardCase{"NoBaselineYesSaves", false, PORT_A, {Choice::Yes}, true, true},
        SaveGuardCase{"LoadedFromThisPortSavesAtOnce", true, PORT_A, {}, false, true},
        SaveGuardCase{"LoadedFromAnotherPortAsks", true, PORT_B, {Choice::No}, true, false}),
    [](const auto& test) { return std::string(test.param.name); });

// Follows the marks through a whole round: start-up values, LOAD, edits that mean the same, real
// edits, a language change, and typing the old values back. The comparison is by meaning, not by
// character, so 12.5 equals the unit's 12.500000 while 12.75 does not.
TEST_F(KeepWorkTest, ChangesAreMarkedAgainstTheUnitAndClearWhenTypedBack) {
    start_window();
    EXPECT_FALSE(window->isWindowModified()) << "the start-up values are no change";
    click("load_button");
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(entry(records::KEY_LATITUDE)->text(), QStringLiteral("12.500000"));

    // The same number written differently, or a text with a trailing blank, is no change.
    type_into(records::KEY_LATITUDE, QStringLiteral("12.5"));
    type_into(records::KEY_SSID, QStringLiteral("shack-net "));
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_FALSE(marked(records::KEY_LATITUDE));

    type_into(records::KEY_LATITUDE, QStringLiteral("12.75"));
    type_into(records::KEY_PASS, QStringLiteral("new-secret"));
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_TRUE(window->windowTitle().contains(window::MODIFIED_PLACEHOLDER));
    // Qt keeps the [*] placeholder in windowTitle() and puts the asterisk only into the native
    // window's title. That title is read through the window handle, which is null until the native
    // window exists.
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_TRUE(window->windowHandle()->title().startsWith(QStringLiteral("Kavrel Configurator*")))
        << window->windowHandle()->title().toStdString();
    EXPECT_TRUE(marked(records::KEY_LATITUDE));
    EXPECT_TRUE(marked(records::KEY_PASS));
    EXPECT_FALSE(marked(records::KEY_LONGITUDE));
    EXPECT_EQ(caption_of(entry(records::KEY_LATITUDE))->toolTip(),
              QStringLiteral("On the unit: 12.500000"));
    EXPECT_EQ(caption_of(entry(records::KEY_PASS))->toolTip(),
              QStringLiteral("On the unit: changed"))
        << "a password is never shown";
    // The entry's accessible description carries the same text as the caption's tooltip, so a
    // screen reader tells it as well.
    EXPECT_EQ(entry(records::KEY_LATITUDE)->accessibleDescription(),
              QStringLiteral("On the unit: 12.500000"));

    window->change_ui_language(i18n::JAPANESE);
    EXPECT_TRUE(marked(records::KEY_LATITUDE)) << "the mark outlives the language change";
    EXPECT_EQ(caption_of(entry(records::KEY_LATITUDE))->toolTip(),
              QStringLiteral("本体の値: 12.500000"));
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Kavrel Configurator[*] - 設定")));

    // Typing the unit's own value back is enough to drop the mark and its tooltip; no SAVE or LOAD
    // is needed.
    type_into(records::KEY_LATITUDE, QStringLiteral("12.500000"));
    type_into(records::KEY_PASS, QString());
    EXPECT_FALSE(marked(records::KEY_LATITUDE));
    EXPECT_TRUE(caption_of(entry(records::KEY_LATITUDE))->toolTip().isEmpty());
    EXPECT_FALSE(window->isWindowModified());
    // With nothing left to save the placeholder itself is gone from the title, unlike in the
    // Japanese title checked above.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kavrel Configurator - 設定"));
}

// SAVE stores the settings in parts, so it can succeed halfway. SAVEALL has put the new station
// name on the unit, and its mark goes; CONTROLSAVE was refused, so what the unit holds there is
// unknown. Those fields then count as changed although the user never touched them, which keeps
// the window asking before the work is lost.
TEST_F(KeepWorkTest, ASaveThatStoredOnlyTheGeneralSettingsLeavesTheRestUnknown) {
    start_window();
    click("load_button");
    // Maps a command to the reply it gets instead of the usual one. It is set after LOAD, so the
    // baseline is complete.
    kavrel.settings.fail_with["CONTROLSAVE"] = "CONTROL_ERR";
    type_into(records::KEY_STATION_NAME, QStringLiteral("QX5NEW"));
    click("save_button");

    EXPECT_TRUE(sent_words().contains(QStringLiteral("SAVEALL")));
    EXPECT_FALSE(marked(records::KEY_STATION_NAME)) << "the general settings were stored";
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_TRUE(marked(records::SETTING_MIN_ELEVATION));
    EXPECT_EQ(caption_of(entry(records::SETTING_MIN_ELEVATION))->toolTip(),
              QStringLiteral("On the unit: not known"));
}

struct LoadOverChangesCase {
    const char* name;
    Choice answer;
    bool loaded;
};

class LoadOverChangesTest : public KeepWorkTest,
                            public ::testing::WithParamInterface<LoadOverChangesCase> {};

// Yes lets LOAD replace the edit with the unit's value and leaves the window unmodified. No keeps
// the edit and the modified state, and the unit hears nothing.
TEST_P(LoadOverChangesTest, LoadOverUnsavedChangesAsks) {
    start_window();
    // No LOAD came before, so this edit is measured against the start-up values; that alone is
    // enough for the question.
    type_into(records::KEY_STATION_NAME, QStringLiteral("MY-EDIT"));
    ASSERT_TRUE(window->isWindowModified());
    dialogs.choices = {GetParam().answer};

    click("load_button");

    ASSERT_EQ(question_messages(), QStringList{window::LOAD_OVER_CHANGES_QUESTION});
    EXPECT_EQ(dialogs.questions.front().default_choice, Choice::No);
    EXPECT_EQ(sent_words().contains(QStringLiteral("LOAD")), GetParam().loaded);
    EXPECT_EQ(entry(records::KEY_STATION_NAME)->text(),
              GetParam().loaded ? QStringLiteral("QX0AAA/QZ9") : QStringLiteral("MY-EDIT"));
    EXPECT_EQ(window->isWindowModified(), !GetParam().loaded);
    if (!GetParam().loaded) {
        EXPECT_TRUE(sent_words().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Window, LoadOverChangesTest,
                         ::testing::Values(LoadOverChangesCase{"Yes", Choice::Yes, true},
                                           LoadOverChangesCase{"No", Choice::No, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// `saved` means that SAVEALL was sent, not that the unit accepted it. FailedSaveStaysOpen
// therefore has `saved` true and `closed` false.
struct CloseCase {
    const char* name;
    Choice answer;
    bool save_refused;  // the unit refuses SAVEALL
    bool closed;
    bool saved;
};

class CloseWithChangesTest : public KeepWorkTest,
                             public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseWithChangesTest, CloseWithUnsavedChangesAsks) {
    start_window();
    click("load_button");
    type_into(records::KEY_STATION_NAME, QStringLiteral("QX7EDIT"));
    kavrel.received.clear();
    // Set only after LOAD has given a baseline, so the refusal concerns the SAVE that the close
    // question starts.
    if (GetParam().save_refused) {
        kavrel.settings.fail_with["SAVEALL"] = "FAIL";
    }
    dialogs.choices = {GetParam().answer};
    // The signal's count is read directly after close(), so the question, the SAVE and the closing
    // all have to finish within that call.
    QSignalSpy closed(window.get(), &window::MainWindow::close_completed);

    window->close();  // the title bar's close and Alt+F4 come this way

    ASSERT_EQ(question_messages(), QStringList{window::CLOSE_WITH_CHANGES_QUESTION});
    EXPECT_EQ(dialogs.questions.front().choices,
              (std::vector<Choice>{Choice::Save, Choice::Discard, Choice::Cancel}));
    EXPECT_EQ(closed.count(), GetParam().closed ? 1 : 0);
    EXPECT_EQ(window->isVisible(), !GetParam().closed);
    EXPECT_EQ(sent_words().contains(QStringLiteral("SAVEALL")), GetParam().saved);
    // The edit is on the unit only if SAVEALL was both sent and accepted. In the refused case
    // `saved` is true but `closed` is false, so the store must not hold QX7EDIT.
    EXPECT_EQ(kavrel.store["STATION_NAME"] == "QX7EDIT", GetParam().saved && GetParam().closed);
}

INSTANTIATE_TEST_SUITE_P(
    Window, CloseWithChangesTest,
    ::testing::Values(CloseCase{"SaveThenClose", Choice::Save, false, true, true},
                      CloseCase{"FailedSaveStaysOpen", Choice::Save, true, false, true},
                      CloseCase{"DiscardCloses", Choice::Discard, false, true, false},
                      CloseCase{"CancelStays", Choice::Cancel, false, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

// Goes through the window's own button, while the test above calls close() directly. With the form
// equal to what LOAD brought, the window has to close at once.
TEST_F(KeepWorkTest, CloseWithoutChangesAsksNothing) {
    start_window();
    click("load_button");
    QSignalSpy closed(window.get(), &window::MainWindow::close_completed);
    click("close_button");
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(closed.count(), 1);
}

// One exchange and the texts expected from it. `setup` may be left empty and is called only if
// set; `during` lists texts to be found on the way, `after` the one that remains.
struct StatusCase {
    const char* name;
    QString language;
    std::function<void(sim::FakeKavrel&)> setup;
    const char* button;
    QStringList during;  // texts seen while the exchange waited, in order
    QString after;
};

class StatusLineTest : public KeepWorkTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusLineTest, TheStatusBarTellsTheStageAndTheOutcome) {
    start_window(GetParam().language);
    EXPECT_EQ(window->status_line().shown_text(),
              i18n::window_translate(window::STATUS_NOTHING_LOADED, GetParam().language));
    if (GetParam().setup) {
        GetParam().setup(kavrel);
    }
    click("load_button");  // a baseline, so SAVE asks nothing
    // Drops the texts of the baseline LOAD, so that a stage found below belongs to the button
    // under test.
    status_texts.clear();
    click(GetParam().button);
    for (const QString& text : GetParam().during) {
        // Looks for each text by itself, so further stages between the listed ones do no harm.
        EXPECT_TRUE(status_texts.contains(text))
            << text.toStdString() << " in " << status_texts.join(u'|').toStdString();
    }
    EXPECT_EQ(window->status_line().shown_text(), GetParam().after);
    EXPECT_FALSE(child<QWidget>("status_progress")->isVisible()) << "no exchange runs";
}

// In the SaveFailed rows the outcome is followed by the failure's own message, which is why "SAVE
// failed" appears twice in English. The Japanese row shows that the two parts are translated
// separately.
INSTANTIATE_TEST_SUITE_P(
    Window, StatusLineTest,
    ::testing::Values(
        StatusCase{
            "LoadedEnglish",
            i18n::ENGLISH,
            {},
            "load_button",
            {QStringLiteral("Opening /dev/ttyA"), QStringLiteral("Reading settings: 44 lines")},
            QStringLiteral("Loaded from /dev/ttyA at 09:41")},
        StatusCase{"LoadedJapanese",
                   i18n::JAPANESE,
                   {},
                   "load_button",
                   {QStringLiteral("/dev/ttyA を開いています")},
                   QStringLiteral("09:41 に /dev/ttyA から読み込みました")},
        StatusCase{
            "SavedEnglish",
            i18n::ENGLISH,
            {},
            "save_button",
            {QStringLiteral("Asking the unit for its radio format"),
             QStringLiteral("Saving general settings"), QStringLiteral("Checking radio settings"),
             QStringLiteral("Checking control settings")},
            QStringLiteral("Saved to /dev/ttyA at 09:41")},
        StatusCase{"SavedJapanese",
                   i18n::JAPANESE,
                   {},
                   "save_button",
                   {QStringLiteral("通常設定を保存中")},
                   QStringLiteral("09:41 に /dev/ttyA へ保存しました")},
        StatusCase{"SaveFailedEnglish",
                   i18n::ENGLISH,
                   [](sim::FakeKavrel& unit) { unit.settings.fail_with["SAVEALL"] = "FAIL"; },
                   "save_button",
                   {},
                   QStringLiteral("SAVE failed: SAVE failed: FAIL")},
        StatusCase{"SaveFailedJapanese",
                   i18n::JAPANESE,
                   [](sim::FakeKavrel& unit) { unit.settings.fail_with["SAVEALL"] = "FAIL"; },
                   "save_button",
                   {},
                   QStringLiteral("保存失敗: SAVE失敗: FAIL")}),
    [](const auto& test) { return std::string(test.param.name); });

// The language is switched after the failure, with no new exchange. The status line must therefore
// remember what happened and word it again, as the finished text alone could not be translated.
TEST_F(KeepWorkTest, AFailedLoadSaysItsFirstLineAndFollowsTheLanguage) {
    start_window();
    kavrel.settings.fail_with["LOAD"] = "ERR";
    click("load_button");
    EXPECT_EQ(window->status_line().shown_text(),
              QStringLiteral("LOAD failed: ESP32 returned ERR."));
    window->change_ui_language(i18n::JAPANESE);
    EXPECT_EQ(window->status_line().shown_text(),
              QStringLiteral("読み込み失敗: ESP32から ERR が返されました。"));
}

struct StageCase {
    operations::StageReport report;
    const char* english;
    const char* japanese;
};

// Tests the status line by itself, without window or unit. Each stage is shown once in English and
// then only the language is changed, so the Japanese text proves that a running stage is worded
// anew from its report.
TEST(StatusLineStages, EachStageInBothLanguages) {
    using operations::ExchangeStage;
    // The values of a report are given by position: stage, port, seconds to wait, lines read.
    // ReadingSettings has no port or wait, so it passes {} and 0 to reach its 37.
    const std::vector<StageCase> cases = {
        {{ExchangeStage::Opening, QStringLiteral("/dev/ttyACM0")},
         "Opening /dev/ttyACM0",
         "/dev/ttyACM0 を開いています"},
        {{ExchangeStage::Settling, QStringLiteral("/dev/ttyACM0"), 2.5},
         "Waiting 2.5 s for the unit",
         "本体の準備を2.5秒待っています"},
        {{ExchangeStage::ReadingSettings, {}, 0, 37},
         "Reading settings: 37 lines",
         "設定を読み込み中: 37行"},
        {{ExchangeStage::SavingGeneral, {}}, "Saving general settings", "通常設定を保存中"},
        {{ExchangeStage::CheckingRadio, {}}, "Checking radio settings", "無線機設定を確認中"},
        {{ExchangeStage::CheckingControl, {}}, "Checking control settings", "制御設定を確認中"},
        {{ExchangeStage::SendingTestMail, {}}, "Sending the test mail", "テストメールを送信中"},
    };
    window::StatusLine line(nullptr, [] { return EXCHANGE_TIME; });
    for (const StageCase& c : cases) {
        line.apply_language(i18n::ENGLISH);
        line.show_stage(c.report);
        EXPECT_EQ(line.shown_text(), QString::fromUtf8(c.english));
        line.apply_language(i18n::JAPANESE);
        EXPECT_EQ(line.shown_text(), QString::fromUtf8(c.japanese));
    }
}

// `page` is the index of the notebook tab that holds the field and must be in front after the
// refusal.
struct RefusedCase {
    const char* name;
    QString field;
    QString value;
    int page;
};

class RefusedFieldTest : public KeepWorkTest, public ::testing::WithParamInterface<RefusedCase> {};

// SAVE checks the fields before it opens the port, so a bad value costs no exchange: the unit
// receives nothing, and the user is taken to the field at fault.
TEST_P(RefusedFieldTest, ARefusedFieldIsShownFocusedAndFramedUntilEdited) {
    start_window();
    click("load_button");
    auto* notebook = child<QTabWidget>("notebook");
    // Starts on tab 4, while the cases expect tabs 0 to 3, so the change of tab has to come from
    // the refusal.
    notebook->setCurrentIndex(4);
    // Without an active window the application reports no focus widget, and the focus check below
    // would fail whatever SAVE did.
    QApplication::setActiveWindow(window.get());
    auto* field = child<QLineEdit>(GetParam().field.toLatin1().constData());
    field->setText(GetParam().value);
    kavrel.received.clear();

    click("save_button");

    ASSERT_FALSE(dialogs.shown.empty());
    // LOAD has shown its own result before, so the error is the last dialog and not the only one.
    EXPECT_EQ(dialogs.shown.back().kind, QStringLiteral("error"));
    EXPECT_TRUE(sent_words().isEmpty());
    EXPECT_EQ(notebook->currentIndex(), GetParam().page);
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_TRUE(field->styleSheet().contains(window::pages::REFUSED_FIELD_STYLE));
    QTest::keyClick(field, Qt::Key_End);
    // Any edit removes the frame, not just a good one: "north" becomes "north5", which is still no
    // latitude, and the frame has to go all the same.
    QTest::keyClicks(field, QStringLiteral("5"));
    EXPECT_FALSE(field->styleSheet().contains(window::pages::REFUSED_FIELD_STYLE));
}

// The rows cover a text that is no number, an empty name, a port number of 0 and a character that
// a password may not contain, on four different tabs.
INSTANTIATE_TEST_SUITE_P(
    Window, RefusedFieldTest,
    ::testing::Values(RefusedCase{"Latitude", records::KEY_LATITUDE, QStringLiteral("north"), 0},
                      RefusedCase{"Hostname", records::KEY_HOSTNAME, QString(), 1},
                      RefusedCase{"MinimumElevation", records::SETTING_MIN_ELEVATION,
                                  QStringLiteral("x"), 2},
                      RefusedCase{"SmtpPort", records::KEY_SMTP_PORT, QStringLiteral("0"), 3},
                      RefusedCase{"MaskedPassword", records::KEY_PASS, QStringLiteral("a|b"), 1}),
    [](const auto& test) { return std::string(test.param.name); });

struct SaveBackupCase {
    const char* name;
    bool include_passwords;
};

class SaveBackupTest : public KeepWorkTest, public ::testing::WithParamInterface<SaveBackupCase> {};

// Writes the current form, unsaved edits included, without contacting the unit. The file may hold
// passwords, so its permissions are checked as well as its content.
TEST_P(SaveBackupTest, SaveBackupWritesTheFormOwnerOnlyWithPasswordsOnlyWhenTicked) {
    start_window();
    // Moves the target after start_window(); the chooser reads the path only when the action is
    // triggered.
    backup_path = QDir::current().absoluteFilePath(QStringLiteral("chosen.ini"));
    type_into(records::KEY_STATION_NAME, QStringLiteral("QX3BAK"));
    type_into(records::KEY_PASS, QStringLiteral("wifi-secret"));
    window->findChild<QAction*>(QStringLiteral("include_passwords_action"))
        ->setChecked(GetParam().include_passwords);

    trigger("save_backup_action");

    EXPECT_EQ(suggested_name, QStringLiteral("kavrel-backup-20261218.ini"));
    ASSERT_TRUE(QFile::exists(backup_path));
    // Takes away the read and write bits of the owner and the user. What is left must be empty, so
    // a bit for the group, for others or for running the file fails the test.
    EXPECT_EQ(QFile::permissions(backup_path) &
                  ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
              QFileDevice::Permissions())
        << "readable by its owner only";
    const backup::SettingGroups read =
        backup::read_backup_file(backup_path, [](const QString& text) { return text; });
    EXPECT_EQ(backup::value_of(read.general, records::KEY_STATION_NAME), QStringLiteral("QX3BAK"));
    // Without the tick the key must be missing altogether. A key with an empty value would
    // overwrite the form's password when the backup is opened.
    EXPECT_EQ(backup::value_of(read.general, records::KEY_PASS).has_value(),
              GetParam().include_passwords);
    EXPECT_FALSE(read.radio.isEmpty());
    EXPECT_FALSE(read.control.isEmpty());
    EXPECT_TRUE(sent_words().isEmpty()) << "nothing was sent";
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(window->status_line().shown_text().contains(QStringLiteral("chosen.ini")));
}

INSTANTIATE_TEST_SUITE_P(Window, SaveBackupTest,
                         ::testing::Values(SaveBackupCase{"WithoutPasswords", false},
                                           SaveBackupCase{"WithPasswords", true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(KeepWorkTest, SaveBackupToAFolderSaysSoAndLeavesNoFile) {
    start_window();
    // A folder that already has the chosen name makes it impossible to create the file, which
    // brings about the write error.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("backup.ini")));
    trigger("save_backup_action");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(dialogs.shown[0].message.contains(QStringLiteral("backup.ini")));
}

// One backup file as text. With `error_names` set, the file must be refused with a message that
// contains this text.
struct OpenBackupCase {
    const char* name;
    QByteArray text;
    const char* error_names;  // nothing: the file is good
};

class OpenBackupTest : public KeepWorkTest, public ::testing::WithParamInterface<OpenBackupCase> {};

// Opening a backup is all or nothing. A good file replaces just the keys it contains and leaves
// the other fields and the baseline from LOAD alone; a bad one leaves the form as it was.
TEST_P(OpenBackupTest, OpenBackupLaysAGoodFileOverTheFormAndRefusesABadOne) {
    start_window();
    click("load_button");
    kavrel.received.clear();
    type_into(records::KEY_SMTP_USER, QStringLiteral("kept-edit"));
    // Taken after the edit, so a refused file must keep the user's unsaved typing and not only the
    // loaded values.
    const records::GeneralForm before = form->general();
    write_backup(GetParam().text);

    trigger("open_backup_action");

    EXPECT_TRUE(sent_words().isEmpty()) << "nothing is sent";
    if (GetParam().error_names != nullptr) {
        ASSERT_EQ(dialogs.shown.size(), 2u) << "LOAD's result, then the error";
        EXPECT_EQ(dialogs.shown.back().kind, QStringLiteral("error"));
        EXPECT_TRUE(
            dialogs.shown.back().message.contains(QString::fromUtf8(GetParam().error_names)))
            << dialogs.shown.back().message.toStdString();
        EXPECT_EQ(form->general().entries, before.entries) << "the form is unchanged";
        // The rest of the test is about a good file and would not hold after a refusal.
        return;
    }
    EXPECT_EQ(entry(records::KEY_STATION_NAME)->text(), QStringLiteral("QX8OPEN"));
    EXPECT_EQ(entry(records::KEY_LATITUDE)->text(), QStringLiteral("35.681200"));
    EXPECT_EQ(entry(records::KEY_SMTP_USER)->text(), QStringLiteral("kept-edit"))
        << "a key the file lacks keeps the form's value";
    // The file holds the number 3 for the model, and the list must show the name that belongs to
    // it.
    EXPECT_EQ(list("radio_model_combo")->currentText(), QStringLiteral("TS-2000"));
    EXPECT_TRUE(window->isWindowModified());
    // Marks still compare with what LOAD brought: the two keys from the file now differ from the
    // unit, while the host name, missing from the file, does not.
    EXPECT_TRUE(marked(records::KEY_STATION_NAME));
    EXPECT_TRUE(marked(records::KEY_LATITUDE));
    EXPECT_FALSE(marked(records::KEY_HOSTNAME));

    // SAVE then goes as ever: from the port the settings came from, without a question.
    click("save_button");
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(kavrel.store["STATION_NAME"], "QX8OPEN");
}

// In ValueBreaksARule the station name is good and stands before LATITUDE=200, which is past the
// 90 degrees a latitude can reach. The unchanged form shows that the whole file is checked before
// any value is applied. KeyInTheWrongGroup has a known key under [radio], where it does not
// belong, and the message must name it.
INSTANTIATE_TEST_SUITE_P(
    Window, OpenBackupTest,
    ::testing::Values(OpenBackupCase{"Good",
                                     "# Kavrel settings backup\n[general]\nSTATION_NAME=QX8OPEN\n"
                                     "LATITUDE=35.681200\n[radio]\nRADIO_MODEL=3\n",
                                     nullptr},
                      OpenBackupCase{"NotABackup", "# only notes, no settings\n",
                                     "not a Kavrel settings backup"},
                      OpenBackupCase{"ValueBreaksARule",
                                     "# Kavrel settings backup\n[general]\nSTATION_NAME=QX8OPEN\n"
                                     "LATITUDE=200\n",
                                     "LATITUDE"},
                      OpenBackupCase{"KeyInTheWrongGroup",
                                     "# Kavrel settings backup\n[radio]\nSTATION_NAME=QX8OPEN\n",
                                     "STATION_NAME"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace kavrel::testing
