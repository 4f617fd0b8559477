// What the desktop's accessibility bridge reads for the choosers that share a row, and for the
// Current IP display: each chooser is labelled by a sibling caption of its own, and the display
// is named by the address it shows.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include "configurator/window/pages/pages_form.h"
#include "configurator/window/program_state.h"
#include "configurator/window/startup.h"
#include "core/i18n/translator.h"
#include "core/records/general_form.h"
#include "rigmock/simulator_window.h"
#include "rigmock/window_dialogs.h"
#include "serial/port_order.h"
#include "tests/support/qt_application.h"
#include "tests/support/recording_dialogs.h"

namespace {

// The names of the captions that label `widget` through the Label relation.
QStringList label_names(QWidget* widget) {
    // Stays empty when the widget has no accessible interface, so a caller comparing it with a
    // one-item list fails without a null check of its own.
    QStringList names;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (accessible == nullptr) {
        return names;
    }
    for (const auto& [other, relation] : accessible->relations(QAccessible::Label)) {
        if (other != nullptr) {
            names.append(other->text(QAccessible::Name));
        }
    }
    return names;
}

// One expected row: the chooser's object name, then its caption in each language. The captions are
// read as UTF-8, which the Japanese text needs.
struct ChooserCase {
    const char* chooser;
    const char* english;
    const char* japanese;
};

// The first chooser of each group of four carries the caption that names the row, and the other
// three have short ones. Both rows share those short texts: "end hour" is expected for track_end_h
// and for mail_end_h.
const ChooserCase CLOCK_CHOOSERS[] = {
    {"track_start_h", "Tracking hours", "追尾時間"},
    {"track_start_m", "start minute", "開始（分）"},
    {"track_end_h", "end hour", "終了（時）"},
    {"track_end_m", "end minute", "終了（分）"},
    {"mail_start_h", "Mail delivery hours", "メール送信時間帯"},
    {"mail_start_m", "start minute", "開始（分）"},
    {"mail_end_h", "end hour", "終了（時）"},
    {"mail_end_m", "end minute", "終了（分）"},
};

// Answers at once without showing anything, so no dialog can hold up the test; a request for a
// file name gets none.
class NoWindowDialogs final : public rigmock::WindowDialogs {
  public:
    void error(const QString&, const QString&, QWidget*) override {}
    std::optional<QString> save_file_name(const QString&, const QString&, QWidget*) override {
        return std::nullopt;
    }
};

TEST(ChooserCaptions, EveryClockChooserIsLabelledByItsOwnCaptionInBothLanguages) {
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    // Set before the start, so that relative paths used by the program resolve inside the
    // temporary folder.
    QDir::setCurrent(folder.path());
    // The state, dialogs and form are declared before the window that is given them, so they
    // outlive it even when an assertion leaves the test early.
    kavrel::window::ProgramState state;
    kavrel::testing::RecordingDialogs dialogs;
    kavrel::window::pages::PagesForm form;
    auto window = kavrel::window::start_configurator(
        state, dialogs,
        {[] { return kavrel::serial::records_named({QStringLiteral("/dev/ttyA")}); },
         form.page_builders()});
    // Japanese comes last on purpose: the window stays in it, and the Current IP check after the
    // loop expects the Japanese caption.
    for (const QString& language : {kavrel::i18n::ENGLISH, kavrel::i18n::JAPANESE}) {
        window->change_ui_language(language);
        for (const ChooserCase& c : CLOCK_CHOOSERS) {
            auto* chooser = window->findChild<QComboBox*>(QString::fromLatin1(c.chooser));
            ASSERT_NE(chooser, nullptr) << c.chooser;
            const QString expected =
                QString::fromUtf8(language == kavrel::i18n::JAPANESE ? c.japanese : c.english);
            // Compares the whole list, so a chooser with a second label fails just as one with no
            // label or the wrong one does.
            EXPECT_EQ(label_names(chooser), QStringList{expected})
                << c.chooser << " in " << language.toStdString();
        }
    }

    // The display's name is the address, not its caption; the caption labels it.
    kavrel::records::GeneralForm general = form.general();
    // Only the address changes; the other fields go back as form.general() gave them.
    general.current_ip = QStringLiteral("192.168.1.57");
    form.set_general(general);
    auto* current_ip = window->findChild<QLabel*>(QStringLiteral("current_ip"));
    ASSERT_NE(current_ip, nullptr);
    QAccessibleInterface* display = QAccessible::queryAccessibleInterface(current_ip);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->text(QAccessible::Name), QStringLiteral("192.168.1.57"));
    // The address is absent from this list and the caption is absent from the name above, so the
    // two are checked apart.
    EXPECT_EQ(label_names(current_ip), QStringList{QStringLiteral("現在のIP")});
    // Destroys the window while the temporary folder is still current, and before the form and
    // state it was started with go out of scope.
    window.reset();
    QDir::setCurrent(previous);
}

TEST(ChooserCaptions, RigmocksModeChoosersHaveSiblingCaptions) {
    NoWindowDialogs dialogs;
    const kavrel::serial::SteadyClock clock;
    rigmock::SimulatorWindow window(
        {dialogs, clock, [] { return kavrel::serial::records_named({QStringLiteral("COM5")}); }});
    for (const char* name : {"rx_mode", "tx_mode"}) {
        auto* chooser = window.findChild<QComboBox*>(QString::fromLatin1(name));
        ASSERT_NE(chooser, nullptr) << name;
        // This caption holds both languages in one string, so one pass is enough. Both choosers
        // expect the same text, so the check proves that each has exactly one such label, not that
        // the labels differ.
        EXPECT_EQ(label_names(chooser), QStringList{QStringLiteral("Mode / モード")}) << name;
    }
}

}  // namespace
