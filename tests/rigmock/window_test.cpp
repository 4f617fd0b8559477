// The simulator window offscreen: refusals, state changes driven by worker events, the close
// path, the log's trim and save, the poll's limit, and one real connection over a pty.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "rigmock/serial_worker.h"
#include "rigmock/simulator_window.h"
#include "rigmock/timing_box.h"
#include "rigmock/window_texts.h"
#include "serial/port_description.h"
#include "serial/port_order.h"
#include "serial/system_ports.h"
#include "tests/rigmock/window_harness.h"
#include "tests/support/pty_pair.h"
#include "tests/support/qt_application.h"

namespace rigmock {
namespace {

using namespace std::chrono_literals;

// These tests put a SimulatorWindow through connecting, running, disconnecting and closing, and
// check its dialogs, labels, log and layout. The worker thread of the fixture does nothing:
// connecting leaves a WorkerJob in the fixture, the test queues the events a worker would send,
// and the window changes when poll() takes them. What the window asks of its worker is read back
// from the job's stop flag and its action queue. Two tests outside the fixture build their own
// window, one on the system's port list and one with the real worker over a pseudo-terminal.
class TestClock final : public kavrel::serial::Clock {
  public:
    double now() const override { return now_.load(); }
    // A load and then a store, not one atomic step, so just one thread may move the clock; other
    // threads may read it meanwhile.
    void advance(double seconds) { now_.store(now_.load() + seconds); }

  private:
    std::atomic<double> now_{100.0};
};

// A window whose worker is a thread that does nothing: the test plays the worker through the
// event queue the window handed it.
class WindowTest : public ::testing::Test {
  protected:
    // The port list is still empty here, so the window starts without a port to choose.
    WindowTest() { window = make_window(); }

    std::unique_ptr<SimulatorWindow> make_window() {
        WindowServices services{dialogs, clock,
                                [this] { return kavrel::serial::records_named(ports); }};
        testing::play_worker(services, job);
        return std::make_unique<SimulatorWindow>(std::move(services));
    }

    template <typename T>
    T* child(const char* name) {
        return testing::named_child<T>(*window, name);
    }

    // Types into a timing box as a user would, after selecting what it holds.
    void type_into(const char* name, const QString& typed) {
        auto* box = child<TimingBox>(name);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, typed);
        // The box takes even "abc"; a wrong value is refused later, on connecting.
        ASSERT_EQ(box->text(), typed) << "typing must never be refused";
    }

    QPushButton* connect_button() { return child<QPushButton>("connect_button"); }
    QString status() { return child<QLabel>("status_line")->text(); }
    QString log_text() { return child<QPlainTextEdit>("log_view")->toPlainText(); }
    // Needs a job, so the window must have connected first.
    void put(EventKind kind, EventData data = std::monostate{}) {
        job->events.put({kind, std::move(data)});
    }

    // Makes the port the single one in the list, so it is also the selected one. The window is
    // then waiting for its worker, which has not yet said that the port is open.
    void connect_to(const QString& port) {
        ports = {port};
        window->refresh();
        window->connect_or_disconnect();
        ASSERT_TRUE(job.has_value());
    }

    // Goes on from connect_to() to the opened state, in which the apply buttons work.
    void open() {
        connect_to(QStringLiteral("COM5"));
        put(EventKind::Opened, std::string("COM5 / 9600 bps / 8N1"));
        window->poll();
    }

    testing::RecordingWindowDialogs dialogs;
    TestClock clock;
    QStringList ports;
    // Written by the window's connect through a reference, so it stands before the window and is
    // destroyed after it. Each new connection replaces its contents.
    std::optional<WorkerJob> job;
    std::unique_ptr<SimulatorWindow> window;
};

TEST_F(WindowTest, ConnectWithoutAPortAsksForOne) {
    window->connect_or_disconnect();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("COM"));
    EXPECT_EQ(dialogs.shown[0].message, QString::fromUtf8(text::PORT_MESSAGE));
    // The refusal has to come before a worker is started.
    EXPECT_FALSE(job.has_value());
}

TEST_F(WindowTest, TimingOutsideItsRangeOrNotANumberIsRefused) {
    ports = {QStringLiteral("COM5")};
    window->refresh();
    struct Case {
        const char* delay;
        const char* gap;
    };
    // One value of each pair is wrong: above 200, no number, above 10, negative, empty, and not a
    // whole number.
    for (const Case& c : {Case{"250", "1"}, Case{"abc", "1"}, Case{"20", "11"}, Case{"-1", "1"},
                          Case{"", "1"}, Case{"20", "1.5"}}) {
        type_into("response_delay", QLatin1String(c.delay));
        type_into("char_delay", QLatin1String(c.gap));
        // Keeps the boxes of earlier rounds out of the count.
        dialogs.shown.clear();
        window->connect_or_disconnect();
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.delay << " " << c.gap;
        EXPECT_EQ(dialogs.shown[0].title, QString::fromUtf8("Timing / タイミング"));
        EXPECT_EQ(dialogs.shown[0].message,
                  QString::fromUtf8("Response: 0–200 ms; character: 0–10 ms"));
        EXPECT_FALSE(job.has_value());
    }
}

TEST_F(WindowTest, AcceptedConnectStartsTheWorkerAndLocksTheLineControls) {
    // With two ports, taking the second one shows that the choice is used and not simply the first
    // entry.
    ports = {QStringLiteral("COM5"), QStringLiteral("COM7")};
    window->refresh();
    child<QComboBox>("port_chooser")->setCurrentText(QStringLiteral("COM7"));
    child<QComboBox>("speed_chooser")->setCurrentText(QStringLiteral("4800"));
    // Zero is the lowest delay allowed, and spaces around it are ignored.
    type_into("response_delay", QStringLiteral(" 0 "));
    type_into("char_delay", QStringLiteral("0"));
    window->connect_or_disconnect();
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(job->port, QStringLiteral("COM7"));
    EXPECT_EQ(job->baud, 4800);
    EXPECT_EQ(job->response_delay_ms, 0);
    EXPECT_EQ(job->char_delay_ms, 0);
    EXPECT_TRUE(dialogs.shown.empty());
    // Opening is still under way: even the connect button is locked, and it keeps its old text,
    // until the worker reports Opened or Closed.
    for (const char* name : {"connect_button", "port_chooser", "speed_chooser", "refresh_button",
                             "response_delay", "char_delay", "rx_apply", "tx_apply"}) {
        EXPECT_FALSE(child<QWidget>(name)->isEnabled()) << name;
    }
    EXPECT_EQ(connect_button()->text(), QString::fromUtf8(text::CONNECT));
}

TEST_F(WindowTest, ApplyRefusesBadFrequenciesAndQueuesGoodOnes) {
    open();
    // Zero and a negative number, one hertz above the highest value allowed, an exponent, nothing
    // at all, and a number with a letter in it.
    for (const char* bad : {"0", "-5", "100000000000", "4.5e8", "", "12a"}) {
        child<QLineEdit>("rx_frequency")->setText(QLatin1String(bad));
        dialogs.shown.clear();
        window->apply(0);
        ASSERT_EQ(dialogs.shown.size(), 1u) << bad;
        EXPECT_EQ(dialogs.shown[0].title, QString::fromUtf8("Frequency / 周波数"));
        EXPECT_EQ(dialogs.shown[0].message, QString::fromUtf8(text::FREQUENCY_MESSAGE));
    }
    // None of the refused entries may reach the worker.
    EXPECT_EQ(job->actions.size(), 0u);

    child<QLineEdit>("tx_frequency")->setText(QStringLiteral(" 145800000 "));
    child<QComboBox>("tx_mode")->setCurrentText(QStringLiteral("FM"));
    // Goes through the button this time, so its link to apply(1) is tested along with the trimmed
    // spaces.
    child<QPushButton>("tx_apply")->click();
    // Side 1, the frequency in hertz, and 4 as the radio's mode number for FM.
    EXPECT_EQ(job->actions.try_take(), (Action{1, 145800000, 4}));
    child<QLineEdit>("rx_frequency")->setText(QStringLiteral("99999999999"));
    window->apply(0);
    // The highest frequency accepted. The mode chooser of this side was not touched, so the action
    // carries its present mode, 2.
    EXPECT_EQ(job->actions.try_take(), (Action{0, 99999999999, 2}));
}

TEST_F(WindowTest, OpenedStateAndHeartbeatDriveTheStatusAndStateLines) {
    open();
    EXPECT_EQ(connect_button()->text(), QString::fromUtf8(text::DISCONNECT));
    EXPECT_TRUE(connect_button()->isEnabled());
    EXPECT_TRUE(child<QPushButton>("rx_apply")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("tx_apply")->isEnabled());
    EXPECT_TRUE(log_text().endsWith(QStringLiteral(" COM5 / 9600 bps / 8N1\n")));
    const QString note = QString::fromUtf8(
        " — No new CAT command means no new CAT log / 新しいCAT指令がなければログは増えません");
    // Before the first heartbeat the counters stand at zero and there is no last reception to give
    // an age for.
    EXPECT_EQ(status(), QString::fromUtf8("COM5 / 9600 bps / 8N1 | Active / 動作中 | RX 0 / TX 0 "
                                          "bytes | 0 frames\nLast RX / 最終受信: none / 未受信") +
                            note);

    put(EventKind::State, Radio{}.snapshot());
    // The heartbeat's own time, the time of the last reception, bytes received, bytes sent and
    // frames. The 2.7 seconds since the reception show as 2 s, cut to whole seconds.
    put(EventKind::Heartbeat, Heartbeat{clock.now(), clock.now() - 2.7, 120, 42, 9});
    window->poll();
    EXPECT_EQ(child<QLabel>("state_line")->text(),
              QString::fromUtf8("Actual / 現在: RX 435.640.000 Hz USB / TX 145.965.000 Hz LSB\n"
                                "SA=0010000   AI=0   TN=01   TO=0"));
    EXPECT_EQ(status(), QString::fromUtf8("COM5 / 9600 bps / 8N1 | Active / 動作中 | RX 120 / TX "
                                          "42 bytes | 9 frames\nLast RX / 最終受信: 2 s") +
                            note);

    // No new heartbeat comes, so the last one is now five seconds old and the status turns to
    // delayed. The age of the reception grows with the clock: 2.7 + 5.0 = 7.7, shown as 7 s.
    clock.advance(5.0);
    window->poll();
    EXPECT_TRUE(status().contains(QString::fromUtf8("| Worker delayed / 通信処理の応答待ち |")));
    EXPECT_TRUE(status().contains(QString::fromUtf8("最終受信: 7 s")));
}

TEST_F(WindowTest, DisconnectStopsTheWorkerAndClosedReturnsToDisconnected) {
    open();
    window->connect_or_disconnect();
    // Disconnecting merely asks the worker to stop. The window counts as connected until Closed
    // arrives, so the button keeps its text but is locked against a second click.
    EXPECT_TRUE(job->stop.is_set());
    EXPECT_FALSE(connect_button()->isEnabled());
    EXPECT_EQ(connect_button()->text(), QString::fromUtf8(text::DISCONNECT));

    // The error comes ahead of Closed, so it is shown before the window goes back to its
    // disconnected state.
    put(EventKind::Error, std::string("Resource temporarily unavailable"));
    put(EventKind::Closed);
    window->poll();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, QString::fromUtf8("Serial / シリアル"));
    EXPECT_EQ(dialogs.shown[0].message, QStringLiteral("Resource temporarily unavailable"));
    // The error goes to the log as well as into the box.
    EXPECT_TRUE(log_text().endsWith(QStringLiteral(" ERROR: Resource temporarily unavailable\n")));
    EXPECT_FALSE(window->worker_running());
    EXPECT_EQ(status(), QString::fromUtf8(text::DISCONNECTED));
    EXPECT_EQ(connect_button()->text(), QString::fromUtf8(text::CONNECT));
    for (const char* name : {"connect_button", "port_chooser", "speed_chooser", "refresh_button",
                             "response_delay", "char_delay"}) {
        EXPECT_TRUE(child<QWidget>(name)->isEnabled()) << name;
    }
    // Applying a frequency needs an open port, so these buttons stay locked when the others are
    // released.
    EXPECT_FALSE(child<QPushButton>("rx_apply")->isEnabled());

    // Empties the job so that finding one again proves a new start.
    job.reset();
    window->connect_or_disconnect();
    ASSERT_TRUE(job.has_value()) << "a new worker starts after closed";
    // The new job has a stop flag of its own, not the one set above.
    EXPECT_FALSE(job->stop.is_set());
}

TEST_F(WindowTest, FailedOpenGoesBackToDisconnectedWithoutADescriptionLine) {
    connect_to(QStringLiteral("COM9"));
    put(EventKind::Error, std::string("No such file or directory"));
    put(EventKind::Closed);
    window->poll();
    // The error is the only line. Opened never came, so there is no line describing the port.
    EXPECT_EQ(log_text().count(QLatin1Char('\n')), 1);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(status(), QString::fromUtf8(text::DISCONNECTED));
    EXPECT_TRUE(connect_button()->isEnabled());
}

TEST_F(WindowTest, ClosingWaitsForClosedAndShowsNoDialog) {
    open();
    window->close();
    // Closing takes the same path as disconnecting: the worker is asked to stop and the window
    // waits for it.
    EXPECT_TRUE(job->stop.is_set());
    EXPECT_FALSE(connect_button()->isEnabled());
    // A tick without Closed in the queue must not end the window.
    window->poll();
    EXPECT_FALSE(window->finished()) << "the worker has not said closed yet";

    put(EventKind::Error, std::string("Write timed out"));
    put(EventKind::Closed);
    window->poll();
    // While the window is closing an error goes to the log alone; a box would hold up the end.
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(log_text().contains(QStringLiteral("ERROR: Write timed out")));
    EXPECT_TRUE(window->finished());
}

TEST_F(WindowTest, ClosingWithoutAWorkerEndsAtTheNextTick) {
    window->show();
    window->close();
    // close() does not hide the window by itself; the next poll() does, once no worker is left to
    // wait for.
    EXPECT_TRUE(window->isVisible());
    window->poll();
    EXPECT_TRUE(window->finished());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(WindowTest, LogLosesItsFirst200LinesWhenItReaches2000LineBreaks) {
    for (int i = 1; i <= 1999; ++i) {
        window->add_log(QStringLiteral("line %1").arg(i));
    }
    auto* view = child<QPlainTextEdit>("log_view");
    // Each entry ends in a line break, which leaves an empty block at the end, so the number of
    // breaks is one less than the number of blocks.
    EXPECT_EQ(view->document()->blockCount() - 1, 1999);
    window->add_log(QStringLiteral("line 2000"));
    EXPECT_EQ(view->document()->blockCount() - 1, 1800);
    EXPECT_TRUE(view->document()->firstBlock().text().endsWith(QStringLiteral(" line 201")));
    // The last block is the empty one after the final break, so the newest entry is in the block
    // before it.
    EXPECT_TRUE(
        view->document()->lastBlock().previous().text().endsWith(QStringLiteral(" line 2000")));
}

TEST_F(WindowTest, PollHandlesAtMost500EventsATick) {
    // The port is not reported as open, so no describing line joins the log and its lines are
    // exactly the events taken.
    connect_to(QStringLiteral("COM5"));
    for (int i = 0; i < 1200; ++i) {
        put(EventKind::Log, std::string("x"));
    }
    window->poll();
    EXPECT_EQ(log_text().count(QLatin1Char('\n')), 500);
    EXPECT_EQ(job->events.size(), 700u);
    // The remaining 700 take two more ticks: 500, then 200.
    window->poll();
    window->poll();
    EXPECT_EQ(job->events.size(), 0u);
}

TEST_F(WindowTest, SaveLogCancelledWritesNothing) {
    window->add_log(QStringLiteral("kept"));
    // The fixture's answer is still unset, which stands for a cancelled dialog.
    window->save_log();
    EXPECT_EQ(dialogs.asked_name, QStringLiteral("Rigmock_Log.txt"));
    // The suffix is handed over without its dot.
    EXPECT_EQ(dialogs.asked_suffix, QStringLiteral("txt"));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(WindowTest, SaveLogWritesUtf8WithALineBreakAfterEveryEntry) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Rigmock_Log.txt"));
    dialogs.answer = path;

    // Nothing has been logged yet, and the file must still be created.
    window->save_log();
    QFile empty(path);
    ASSERT_TRUE(empty.open(QIODevice::ReadOnly));
    EXPECT_EQ(empty.readAll(), QByteArray()) << "an empty log gives an empty file";
    empty.close();

    window->add_log(QString::fromUtf8("CAT受信再開"));
    window->add_log(QStringLiteral("SIM -> Kavrel: FA00435640000;"));
    window->save_log();
    QFile saved(path);
    // Opened without text mode, so the bytes arrive as they lie on the disk and the platform's
    // line breaks stay visible.
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
#ifdef Q_OS_WIN
    const QByteArray line_break("\r\n");
#else
    const QByteArray line_break("\n");
#endif
    // The three bytes are the UTF-8 byte order mark, which must not be written.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    const QList<QByteArray> lines = bytes.split('\n');
    // Two entries and the empty piece behind the last break. Splitting at the line feed works for
    // both kinds of break.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(bytes.endsWith(line_break));
    EXPECT_TRUE(bytes.contains(QString::fromUtf8(" CAT受信再開").toUtf8() + line_break));
    EXPECT_TRUE(lines[1].startsWith(lines[1].left(8)));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(WindowTest, SaveLogFailureShowsTheLogDialog) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A directory already has the chosen name, so the file can't be opened for writing.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken")));
    dialogs.answer = dir.filePath(QStringLiteral("taken"));
    window->add_log(QStringLiteral("line"));
    window->save_log();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, QString::fromUtf8("Log / ログ"));
    // The reason is not compared word for word; it just has to be there.
    EXPECT_FALSE(dialogs.shown[0].message.isEmpty());
}

TEST_F(WindowTest, RefreshKeepsTheChosenPortWhileItIsListed) {
    auto* chooser = child<QComboBox>("port_chooser");
    ports = {QStringLiteral("COM3"), QStringLiteral("COM5")};
    window->refresh();
    chooser->setCurrentText(QStringLiteral("COM5"));
    ports = {QStringLiteral("COM1"), QStringLiteral("COM5")};
    window->refresh();
    // The choice follows the name, not the position in the list.
    EXPECT_EQ(chooser->currentText(), QStringLiteral("COM5"));
    ports = {QStringLiteral("COM8"), QStringLiteral("COM9")};
    window->refresh();
    // The chosen port is gone, so the first one listed takes its place.
    EXPECT_EQ(chooser->currentText(), QStringLiteral("COM8"));
    ports = {};
    window->refresh();
    // An empty list leaves the chooser as it was instead of clearing it.
    EXPECT_EQ(chooser->currentText(), QStringLiteral("COM8"));
}

// Every visible word-wrapped label is as tall as its text needs at its width, at the window's
// first size, at its narrowest and maximised, with a status line short and long enough to wrap.
TEST_F(WindowTest, WrappedLabelsAreAsTallAsTheirTextNeeds) {
    window->show();
    const QSize sizes[] = {window->size(), window->minimumSizeHint(), QSize(1600, 700)};
    const auto check = [this](const std::string& where) {
        // A wrapped label's height depends on its width, so one layout pass can lead to another;
        // several rounds let them finish before anything is measured.
        for (int round = 0; round < 5; ++round) {
            QApplication::processEvents();
        }
        int checked = 0;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->isVisible() && label->wordWrap() && !label->text().isEmpty()) {
                ++checked;
                // heightForWidth() gives the height the wrapped text takes at the width the label
                // now has; anything less would cut off a line.
                EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                    << where << ": \"" << label->text().toStdString() << "\" at width "
                    << label->width();
            }
        }
        // Without this the check would pass even if no label matched.
        EXPECT_GT(checked, 0) << where;
    };
    for (const QSize& size : sizes) {
        window->resize(size);
        check("disconnected at width " + std::to_string(size.width()));
    }
    // The text of the Opened event becomes the first part of the status line, so a long one makes
    // that label wrap.
    const std::string long_port =
        "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0 and a radio interface "
        "with a description long enough to wrap the status line twice over at any width / "
        "115200 bps / 8N1 / RTS and DTR held low for the whole of the session";
    connect_to(QStringLiteral("COM5"));
    put(EventKind::Opened, long_port);
    window->poll();
    // Runs through the sizes again, because the longer text changes the heights the layout has to
    // find.
    for (const QSize& size : sizes) {
        window->resize(size);
        check("connected at width " + std::to_string(size.width()));
    }
}

TEST_F(WindowTest, EveryFieldIsTheBuddyOfItsCaptionAndInTheTabChain) {
    // A buddy ties a caption to its field, which gives the field its accessible name. The captions
    // are collected first and then searched for each field.
    std::vector<QWidget*> buddies;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() != nullptr) {
            buddies.push_back(label->buddy());
        }
    }
    for (const char* name : {"port_chooser", "speed_chooser", "response_delay", "char_delay",
                             "rx_frequency", "tx_frequency"}) {
        QWidget* field = child<QWidget>(name);
        EXPECT_NE(std::find(buddies.begin(), buddies.end(), field), buddies.end()) << name;
    }
    // The order Tab should follow. Controls not named here are passed over in the walk, so the
    // test fixes the order of these and says nothing about others.
    const std::vector<QString> expected{
        "port_chooser", "refresh_button", "speed_chooser", "connect_button", "response_delay",
        "char_delay",   "rx_frequency",   "rx_mode",       "rx_apply",       "tx_frequency",
        "tx_mode",      "tx_apply",       "log_view",      "save_log_button"};
    // The window's own controls in the order Tab reaches them (inner parts of a control skipped).
    std::vector<QString> chain;
    QWidget* const first = child<QWidget>("port_chooser");
    QWidget* at = first;
    // Qt's focus chain is a ring, so the walk is over when it comes back to the port chooser.
    do {
        const bool ours =
            std::find(expected.begin(), expected.end(), at->objectName()) != expected.end();
        // The policy is a set of flags, and a control counts if Tab is among them. A disabled
        // control keeps its policy, so the apply buttons are counted although nothing is
        // connected.
        if (ours && at->focusPolicy() & Qt::TabFocus) {
            chain.push_back(at->objectName());
        }
        at = at->nextInFocusChain();
    } while (at != first && chain.size() < 100);
    EXPECT_EQ(chain, expected);
}

// The log has no visible caption; a screen reader still gets its name.
TEST_F(WindowTest, ScreenReadersGetTheLogByName) {
    QAccessibleInterface* log = QAccessible::queryAccessibleInterface(child<QWidget>("log_view"));
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->text(QAccessible::Name), QString::fromUtf8("CAT log / CAT通信ログ"));
}

// Horizontal blank space between neighbouring controls, as laid out in the shown window.
TEST_F(WindowTest, NeighbouringControlsKeepTheirPadding) {
    window->show();
    // Positions are final only after the window has been laid out and shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Positions are taken relative to the window, so controls in different groups can be compared.
    const auto left_edge = [this](QWidget* w) { return w->mapTo(window.get(), QPoint(0, 0)).x(); };
    // This is the first pixel past the control, so subtracting it from the next left edge gives
    // the blank pixels: a control at 10 with a width of 100 ends at 110, and a neighbour at 115
    // leaves 5.
    const auto right_edge = [&](QWidget* w) { return left_edge(w) + w->width(); };
    QLabel* speed_caption = nullptr;
    QLabel* gap_caption = nullptr;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // These two captions are looked up by text because they are measured here as the
        // right-hand neighbour of another field, not of the one they name.
        if (label->text() == QString::fromUtf8(text::SPEED_CAPTION)) {
            speed_caption = label;
        }
        if (label->text() == QString::fromUtf8(text::GAP_CAPTION)) {
            gap_caption = label;
        }
    }
    ASSERT_NE(speed_caption, nullptr);
    ASSERT_NE(gap_caption, nullptr);
    struct Case {
        QWidget* left;
        QWidget* right;
        int gap;
    };
    for (const char* side : {"rx", "tx"}) {
        const QByteArray prefix(side);
        auto* entry = child<QWidget>((prefix + "_frequency").constData());
        auto* mode = child<QWidget>((prefix + "_mode").constData());
        auto* apply = child<QWidget>((prefix + "_apply").constData());
        QLabel* caption = nullptr;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            // The caption of the entry is the label whose buddy it is.
            if (label->buddy() == entry) {
                caption = label;
            }
        }
        ASSERT_NE(caption, nullptr) << side;
        // The sums written out here and below are gaps made of two paddings that add up, such as
        // 10 + 15 = 25.
        for (const Case& c : {Case{caption, entry, 5}, Case{mode, apply, 10 + 15}}) {
            EXPECT_EQ(left_edge(c.right) - right_edge(c.left), c.gap)
                << side << " " << c.left->objectName().toStdString() << " -> "
                << c.right->objectName().toStdString();
        }
    }
    for (const Case& c :
         {Case{child<QWidget>("port_chooser"), child<QWidget>("refresh_button"), 10},
          Case{child<QWidget>("refresh_button"), child<QWidget>("speed_chooser"), 5 + 12},
          Case{child<QWidget>("speed_chooser"), speed_caption, 3},
          Case{child<QWidget>("response_delay"), gap_caption, 5}}) {
        EXPECT_EQ(left_edge(c.right) - right_edge(c.left), c.gap)
            << c.left->objectName().toStdString();
    }
}

// Rigmock as main.cpp builds it, without a settings file: whatever the machine lists first (an
// on-board UART such as /dev/ttyS0 on many), the port named in KAVREL_EXTRA_PORTS is selected.
TEST(WindowPorts, StartsOnThePortNamedInTheEnvironment) {
    const QString named = QStringLiteral("/tmp/rigmock-named-port");
    // Set before the window is built, because the window lists the ports while it is being
    // constructed.
    qputenv(kavrel::serial::EXTRA_PORTS_VARIABLE, named.toUtf8());
    testing::RecordingWindowDialogs dialogs;
    TestClock clock;
    SimulatorWindow window(
        {dialogs, clock,
         [] { return kavrel::serial::list_ports(kavrel::serial::PortOrderFor::Rigmock); }});
    // The window has read the list by now, and the variable must not leak into tests that run
    // later in the same process.
    qunsetenv(kavrel::serial::EXTRA_PORTS_VARIABLE);
    auto* chooser = window.findChild<QComboBox*>(QStringLiteral("port_chooser"));
    EXPECT_EQ(chooser->currentText(), named);
    // Nothing is known about a port that is merely named, so its tooltip is the fixed text for
    // that case.
    EXPECT_EQ(chooser->itemData(chooser->currentIndex(), Qt::ToolTipRole).toString(),
              kavrel::serial::PORT_WITHOUT_DETAILS);
}

TEST_F(WindowTest, PortItemsAreNamesDescribedInTooltipAndForScreenReaders) {
    const QList<kavrel::serial::PortRecord> system{
        {.name = "/dev/ttyS0"},
        {.name = "/dev/ttyACM0",
         .manufacturer = "Espressif",
         .vendor_id = 0x303A,
         .product_id = 0x1001},
        {.name = "/dev/ttyUSB0",
         .description = "FT232R USB UART",
         .manufacturer = "FTDI",
         .serial_number = "A50285BI",
         .vendor_id = 0x0403,
         .product_id = 0x6001},
    };
    // Replaces the fixture's window with one that has a described port list. No worker is set up,
    // since the test never connects.
    window = std::make_unique<SimulatorWindow>(
        WindowServices{dialogs, clock, [&system] {
                           return kavrel::serial::order_ports(
                               system, {"/dev/pts/4"}, kavrel::serial::PortOrderFor::Rigmock);
                       }});
    // The expected order differs from the one given: the USB serial adapter, the extra port, the
    // ttyACM device, and the on-board port last. A description joins the parts that are known and
    // leaves out the rest, so ttyACM0 has just its maker and its ids, written as four hex digits
    // each.
    const std::pair<QString, QString> items[] = {
        {"/dev/ttyUSB0", "FT232R USB UART — FTDI — A50285BI — 0403:6001"},
        {"/dev/pts/4", kavrel::serial::PORT_WITHOUT_DETAILS},
        {"/dev/ttyACM0", "Espressif — 303A:1001"},
        {"/dev/ttyS0", kavrel::serial::PORT_WITHOUT_DETAILS},
    };
    auto* chooser = child<QComboBox>("port_chooser");
    // Asserted, because the loop below uses the row as an index into items.
    ASSERT_EQ(chooser->count(), static_cast<int>(std::size(items)));
    EXPECT_EQ(chooser->currentText(), QStringLiteral("/dev/ttyUSB0"));
    for (int row = 0; row < chooser->count(); ++row) {
        SCOPED_TRACE(items[row].first.toStdString());
        EXPECT_EQ(chooser->itemText(row), items[row].first);
        EXPECT_EQ(chooser->itemData(row, Qt::ToolTipRole).toString(), items[row].second);
        // The tooltip needs a mouse, so a screen reader gets the same text through its own role.
        EXPECT_EQ(chooser->itemData(row, Qt::AccessibleDescriptionRole).toString(),
                  items[row].second);
    }
}

// The real worker behind the window, over a pseudo-terminal named like an extra port.
TEST(WindowWithWorker, ManualChangeRoundTripsThroughTheWorker) {
    kavrel::testing::PtyPair pty;
    testing::RecordingWindowDialogs dialogs;
    kavrel::serial::SteadyClock clock;
    const QString port = QString::fromStdString(pty.device_path());
    // No start_worker is given, so the window runs its own worker.
    SimulatorWindow window(
        {dialogs, clock, [port] { return kavrel::serial::records_named({port}); }});
    const auto pump_until = [&window](const std::function<bool()>& done) {
        return testing::pump_until(window, done);
    };
    auto* state_line = window.findChild<QLabel*>(QStringLiteral("state_line"));
    // Returns once the radio's first state is shown, so the change below starts from an open port.
    ASSERT_TRUE(testing::connect_and_wait(window));

    window.findChild<QLineEdit*>(QStringLiteral("tx_frequency"))
        ->setText(QStringLiteral("145800000"));
    window.findChild<QComboBox*>(QStringLiteral("tx_mode"))->setCurrentText(QStringLiteral("FM"));
    // Queues the change for the worker. The state line follows when the worker reports the new
    // state, so waiting for it covers the whole way there and back.
    window.apply(1);
    ASSERT_TRUE(pump_until(
        [&] { return state_line->text().contains(QStringLiteral("TX 145.800.000 Hz FM")); }));
    const QString log =
        window.findChild<QPlainTextEdit*>(QStringLiteral("log_view"))->toPlainText();
    // The worker logs this line ahead of the changed state, so it is already in the log when the
    // state line shows the new frequency.
    EXPECT_TRUE(
        log.contains(QString::fromUtf8(LOCAL_CHANGE_LINE.data(), LOCAL_CHANGE_LINE.size())));

    // Asks from the client's side, to show that the radio itself changed and not just the window.
    // The reply has 14 characters: FB, eleven digits and a semicolon.
    pty.write("FB;");
    EXPECT_EQ(pty.read_exactly(14, 2000), "FB00145800000;");
    window.connect_or_disconnect();
    // Lets the worker finish while the pseudo-terminal is still open, so no error turns up before
    // the last check.
    ASSERT_TRUE(pump_until([&] { return !window.worker_running(); }));
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace rigmock
