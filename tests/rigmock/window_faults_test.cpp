// The window's Faults group: captions a screen reader relates to the fields, the command line's
// faults shown in it, a bad list refusing Connect, and a good one reaching the worker.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <optional>
#include <vector>

#include "rigmock/simulator_window.h"
#include "rigmock/window_texts.h"
#include "serial/port_order.h"
#include "tests/rigmock/window_harness.h"

namespace rigmock {
namespace {

// Drives the real window without a real worker: `play_worker` arranges for the job that the window
// would start to land in `job`. The tests fill in the fault fields, call `connect_or_disconnect`,
// and then look either at the job or at the recorded dialog. An empty `job` therefore means that
// Connect was refused.
class FixedClock final : public kavrel::serial::Clock {
  public:
    double now() const override { return 5.0; }
};

// Joins title and message into one string, so that a test can check the start for the title and
// the rest for the faulty text.
class RecordingDialogs final : public WindowDialogs {
  public:
    void error(const QString& title, const QString& message, QWidget*) override {
        shown.push_back(title + QLatin1Char('|') + message);
    }
    std::optional<QString> save_file_name(const QString&, const QString&, QWidget*) override {
        return std::nullopt;
    }
    QStringList shown;
};

class WindowFaults : public ::testing::Test {
  protected:
    WindowFaults() {
        WindowServices services{
            dialogs, clock, [] { return kavrel::serial::records_named({QStringLiteral("COM7")}); }};
        // Must come before the services are moved into the window, which is built with whatever
        // they hold then.
        testing::play_worker(services, job);
        window = std::make_unique<SimulatorWindow>(std::move(services));
        window->refresh();
    }
    QLineEdit* field(const char* name) {
        return window->findChild<QLineEdit*>(QLatin1String(name));
    }

    // Declared before `window`, so these are destroyed after it; the window uses the dialogs and
    // the clock for as long as it lives.
    RecordingDialogs dialogs;
    FixedClock clock;
    std::optional<WorkerJob> job;
    std::unique_ptr<SimulatorWindow> window;
};

TEST_F(WindowFaults, FieldsAreNamedForScreenReadersInBothLanguages) {
    for (const char* name : {"faults_list", "faults_silent"}) {
        QLineEdit* entry = field(name);
        ASSERT_NE(entry, nullptr) << name;
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(entry);
        ASSERT_NE(access, nullptr);
        const QString said = access->text(QAccessible::Name);
        EXPECT_TRUE(said.contains(QStringLiteral(" / "))) << said.toStdString();
        // A caption counts only if one label is both tied to the field and shows exactly the text
        // that a screen reader is given.
        bool captioned = false;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            captioned = captioned || (label->buddy() == entry && label->text() == said);
        }
        EXPECT_TRUE(captioned) << name;
    }
}

TEST_F(WindowFaults, CommandLineFaultsAreShownAndReachTheWorker) {
    // The fractions are exact in binary, so they survive the way through text and compare equal in
    // the job. The 0.0 is left out of the text shown.
    const WorkerFaults asked{{0.25, 300, 1.0, 0.125, 0.0, 9}, 2.5};
    window->set_faults(asked);
    EXPECT_EQ(field("faults_list")->text(),
              QStringLiteral("drop=0.25,delay=300,delay-p=1,corrupt=0.125,seed=9"));
    EXPECT_EQ(field("faults_silent")->text(), QStringLiteral("2.5"));
    window->connect_or_disconnect();
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(job->faults, asked);
    EXPECT_FALSE(field("faults_list")->isEnabled()) << "fixed while connected";
}

TEST_F(WindowFaults, EmptyFieldsInjectNothingAndABadListRefusesConnect) {
    struct Bad {
        const char* list;
        const char* silent;
        const char* named;
    };
    // The last list ends in a control character, which the message has to show as a question mark.
    for (const Bad& bad : {Bad{"drop=2", "", "'drop=2'"}, Bad{"boom", "", "'boom'"},
                           Bad{"", "-3", "'-3'"}, Bad{"seed=1\x07", "", "seed=1?"}}) {
        field("faults_list")->setText(QString::fromLatin1(bad.list));
        field("faults_silent")->setText(QString::fromLatin1(bad.silent));
        // Emptied for each case, so that the count of one below belongs to this refusal alone.
        dialogs.shown.clear();
        window->connect_or_disconnect();
        EXPECT_FALSE(job.has_value()) << bad.list;
        ASSERT_EQ(dialogs.shown.size(), 1) << bad.list;
        EXPECT_TRUE(dialogs.shown[0].startsWith(QString::fromUtf8(text::FAULTS_TITLE)));
        EXPECT_TRUE(dialogs.shown[0].contains(QLatin1String(bad.named)))
            << dialogs.shown[0].toStdString();
    }
    // Blanks alone count as an empty list. As every earlier attempt was refused, this call
    // connects and does not disconnect.
    field("faults_list")->setText(QStringLiteral("  "));
    field("faults_silent")->clear();
    window->connect_or_disconnect();
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(job->faults, WorkerFaults{});
}

}  // namespace
}  // namespace rigmock
