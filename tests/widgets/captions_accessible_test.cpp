// Every captioned entry, chooser and spin box of both programs' windows tells assistive
// technology its caption, in both display languages of the configurator.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <memory>

#include "configurator/window/logging_editor.h"
#include "configurator/window/main_window.h"
#include "configurator/window/pages/pages_form.h"
#include "configurator/window/program_state.h"
#include "configurator/window/startup.h"
#include "core/i18n/translator.h"
#include "rigmock/simulator_window.h"
#include "rigmock/window_dialogs.h"
#include "serial/port_order.h"
#include "tests/support/qt_application.h"
#include "tests/support/recording_dialogs.h"

namespace {

// Upper bound for the polling loop in the second test. The loop stops as soon as the form reports
// its pages built, so the full five seconds pass only when the test is about to fail.
constexpr std::chrono::seconds FIRST_FRAME_WAIT{5};
// Limits one round of event handling, so that the loop gets back to its built() and deadline
// checks even while events keep arriving.
constexpr int PROCESS_SLICE_MS = 20;

// The casts accept subclasses too, so a QSpinBox or a QDateTimeEdit counts through
// QAbstractSpinBox. A buddy of another kind, such as a check box, is left out of the check and of
// the count.
bool is_input(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QComboBox*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr;
}

// Compares the label object, not its text, so another label that happens to show the same words
// does not pass for this caption.
bool labelled_by(QAccessibleInterface* field, const QLabel* caption) {
    for (const auto& [other, relation] : field->relations(QAccessible::Label)) {
        if (other != nullptr && other->object() == caption) {
            return true;
        }
    }
    return false;
}

// Each input that is a caption's buddy reports the caption as shown as its accessible name or
// through its Label relation (on Linux a chooser's name is its value, by Qt's design), and a
// name of its own never lags behind the caption. Gives how many inputs were checked.
int expect_captions_reach_assistive_technology(const QWidget* root, const std::string& where) {
    // The count guards against an empty pass: with no buddies set, the loop below would check
    // nothing and report no failure. Callers compare the result with a minimum or with another
    // window's count.
    int checked = 0;
    for (const QLabel* caption : root->findChildren<QLabel*>()) {
        QWidget* field = caption->buddy();
        if (field == nullptr || !is_input(field)) {
            continue;
        }
        // Counted before the interface is fetched, so a field without one shows up as its own
        // failure and does not also lower the count.
        ++checked;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        if (accessible == nullptr) {
            // Records the failure and goes on to the next caption. An ASSERT macro cannot stand
            // here, because it returns without a value and this function returns an int.
            ADD_FAILURE() << where << ": no accessible interface for "
                          << field->objectName().toStdString();
            continue;
        }
        // Works on a copy, as remove() edits in place. The mnemonic marker is not part of what the
        // user sees: "&Port" is compared as "Port".
        const QString shown = QString(caption->text()).remove(QLatin1Char('&')).trimmed();
        const QString name = accessible->text(QAccessible::Name);
        EXPECT_TRUE(name == shown || labelled_by(accessible, caption))
            << where << ": " << field->objectName().toStdString() << " is named \""
            << name.toStdString() << "\", its caption shows \"" << shown.toStdString() << "\"";
        // An explicit accessible name is a stored string that does not follow the label's text, so
        // one left over from the previous language fails here. Having none is fine.
        EXPECT_TRUE(field->accessibleName().isEmpty() || field->accessibleName() == shown)
            << where << ": " << field->objectName().toStdString() << " keeps the name \""
            << field->accessibleName().toStdString() << "\"";
    }
    return checked;
}

class NoWindowDialogs final : public rigmock::WindowDialogs {
  public:
    void error(const QString&, const QString&, QWidget*) override {}
    std::optional<QString> save_file_name(const QString&, const QString&, QWidget*) override {
        return std::nullopt;
    }
};

// The configurator's main window with its pages, started in a folder of its own.
class Configurator {
  public:
    explicit Configurator(
        kavrel::window::HiddenPages hidden_pages = kavrel::window::HiddenPages::BuiltWithWindow) {
        // The working folder belongs to the whole process, so it is noted before the change and
        // put back by the destructor.
        previous_folder_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
        window_ = kavrel::window::start_configurator(
            state_, dialogs_,
            {[] { return kavrel::serial::records_named({QStringLiteral("/dev/ttyA")}); },
             form_.page_builders(),
             {},
             {},
             hidden_pages});
    }
    ~Configurator() {
        // The window goes first, while the state, dialogs and form handed to it still exist and
        // its own folder is still the current one. The old folder is restored before folder_
        // deletes the temporary one.
        window_.reset();
        QDir::setCurrent(previous_folder_);
    }
    Configurator(const Configurator&) = delete;
    Configurator& operator=(const Configurator&) = delete;

    kavrel::window::MainWindow& window() { return *window_; }
    const kavrel::window::pages::PagesForm& form() const { return form_; }

  private:
    // Members are destroyed in reverse order, so the folder, declared first, outlasts everything
    // that may still use it.
    QTemporaryDir folder_;
    QString previous_folder_;
    kavrel::window::ProgramState state_;
    kavrel::testing::RecordingDialogs dialogs_;
    kavrel::window::pages::PagesForm form_;
    std::unique_ptr<kavrel::window::MainWindow> window_;
};

TEST(Captions, EveryCaptionedFieldTellsAssistiveTechnologyItsCaption) {
    Configurator configurator;
    kavrel::window::MainWindow& main = configurator.window();
    // The same window is switched twice, so whichever language it starts in, at least one pass
    // checks captions after a real change.
    for (const QString& language : {kavrel::i18n::JAPANESE, kavrel::i18n::ENGLISH}) {
        main.change_ui_language(language);
        const std::string in = " in " + language.toStdString();
        const struct {
            std::string where;
            const QWidget* window;
            // A floor and not an exact count: new captioned fields may be added freely, while lost
            // buddies that take the count below it fail the test.
            int at_least;
        } windows[] = {
            {"main window" + in, &main, 20},
            {"logging editor" + in, main.open_logging_editor(), 13},
        };
        for (const auto& shown : windows) {
            ASSERT_NE(shown.window, nullptr) << shown.where;
            EXPECT_GE(expect_captions_reach_assistive_technology(shown.window, shown.where),
                      shown.at_least)
                << shown.where;
        }
    }

    NoWindowDialogs dialogs;
    // Declared before the window, as the dialogs are, so that both are destroyed after it.
    const kavrel::serial::SteadyClock clock;
    rigmock::SimulatorWindow rigmock_window(
        {dialogs, clock, [] { return kavrel::serial::records_named({QStringLiteral("COM5")}); }});
    EXPECT_GE(expect_captions_reach_assistive_technology(&rigmock_window, "Rigmock"), 6);
}

// Pages built once the first frame is on screen name their fields as the others do.
TEST(Captions, PagesBuiltAfterTheFirstFrameTellAssistiveTechnologyTheirCaptions) {
    Configurator with_window;
    const int captioned = expect_captions_reach_assistive_technology(&with_window.window(),
                                                                     "pages built with the window");

    // Its previous folder is the first configurator's temporary one. Destruction in reverse order
    // steps back through that folder to the original.
    Configurator as_program(kavrel::window::HiddenPages::BuiltAfterFirstFrame);
    // Shows that building was really put off; otherwise the comparison below would check the same
    // case twice.
    ASSERT_FALSE(as_program.form().built());
    QDeadlineTimer deadline(FIRST_FRAME_WAIT);
    while (!as_program.form().built() && !deadline.hasExpired()) {
        // Nothing else runs the event loop in this test, so without this call the postponed
        // building would get no chance to happen.
        QCoreApplication::processEvents(QEventLoop::AllEvents, PROCESS_SLICE_MS);
    }
    ASSERT_TRUE(as_program.form().built());
    // Equal counts show that the late pages lose no caption's buddy, which the checks on single
    // fields could not notice.
    EXPECT_EQ(expect_captions_reach_assistive_technology(&as_program.window(),
                                                         "pages built after the first frame"),
              captioned);
}

}  // namespace
