// The tracking plot in the window: a point per set command from the state records, manual points
// told apart, clear and hide, the repaint limit, the sides' names per radio, accessibility, and
// the real worker over a pty.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "rigmock/radios/log_lines.h"
#include "rigmock/simulator_window.h"
#include "rigmock/tracking_plot.h"
#include "rigmock/window_texts.h"
#include "serial/port_order.h"
#include "tests/support/pty_pair.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/qt_application.h"
#include "tests/support/virtual_clock.h"

namespace rigmock {
namespace {

using namespace std::chrono_literals;
using radios::RadioModel;

// These tests feed a SimulatorWindow and read back what its TrackingPlot recorded, drew and tells
// a screen reader. In the fixture the worker thread does nothing. A test calls open() to obtain
// the WorkerJob, queues states and log lines in it, and then calls poll(), since nothing reaches
// the plot before the window takes the events. Time for the trace comes from a virtual clock that
// the tests move by hand; the repaint test measures real time as well. The last test swaps this
// for the real worker, with the test as the client at the other end of a pseudo-terminal.
class NoDialogs final : public WindowDialogs {
  public:
    // A box is never expected here, so one records a failure with its text, and the test goes on.
    void error(const QString& title, const QString& message, QWidget*) override {
        ADD_FAILURE() << "dialog " << title.toStdString() << ": " << message.toStdString();
    }
    // No name is the answer of a cancelled save dialog.
    std::optional<QString> save_file_name(const QString&, const QString&, QWidget*) override {
        return std::nullopt;
    }
};

// Counts the paint events a widget gets.
class PaintCounter final : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        // False passes the event on, so the watched widget still paints while it is counted.
        return false;
    }
};

// Starts from a fresh Radio's snapshot, so the modes and other settings stay alike and a test
// varies just the two frequencies, in hertz.
RadioState ts2000_state(std::int64_t rx, std::int64_t tx) {
    RadioState state = Radio{}.snapshot();
    state.rx = rx;
    state.tx = tx;
    return state;
}

// A window whose worker does nothing: the test plays the worker through the event queue.
class WindowPlot : public ::testing::Test {
  protected:
    WindowPlot() {
        WindowServices services{
            dialogs, clock, [] { return kavrel::serial::records_named({QStringLiteral("COM5")}); }};
        // Runs when the window connects, not here, so job stays empty until then. The copy kept in
        // job must share its queue with the window's own, because the tests put events into the
        // copy and the window polls them.
        services.start_worker = [this](const WorkerJob& started) {
            job.emplace(started);
            std::unique_ptr<QThread> thread(QThread::create([] {}));
            thread->start();
            return thread;
        };
        window = std::make_unique<SimulatorWindow>(std::move(services));
        plot = window->findChild<TrackingPlot*>(QStringLiteral("tracking_plot"));
    }

    // Leaves the Opened event in the queue, to be taken by the test's first poll(). A failed
    // assertion in here ends this helper but not the test that called it.
    void open() {
        window->refresh();
        window->connect_or_disconnect();
        ASSERT_TRUE(job.has_value());
        put(EventKind::Opened, std::string("COM5 / 9600 bps / 8N1"));
    }
    void put(EventKind kind, EventData data) { job->events.put({kind, std::move(data)}); }
    void state(std::int64_t rx, std::int64_t tx) { put(EventKind::State, ts2000_state(rx, tx)); }
    // Side 0 is the receive or first side, side 1 the transmit or second one.
    std::size_t points(int side) { return plot->trace().points(side).size(); }

    template <typename T>
    T* child(const char* name) {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Members are destroyed in reverse order, so the window goes first, while the dialogs, the
    // clock and the job it reaches through its services still exist.
    NoDialogs dialogs;
    kavrel::testing::VirtualClock clock;
    std::optional<WorkerJob> job;
    std::unique_ptr<SimulatorWindow> window;
    // Owned by the window as its child; null if the window has no such child.
    TrackingPlot* plot = nullptr;
};

TEST_F(WindowPlot, EachMoveOfASideIsOnePointAndQueriesAddNone) {
    ASSERT_NE(plot, nullptr);
    open();
    state(435640000, 145965000);  // the state the worker sends on opening
    for (int set = 1; set <= 5; ++set) {
        clock.advance(1.0);
        // A single state moves both sides, so it adds one point to each trace.
        state(435640000 + 100 * set, 145965000 - 30 * set);
        state(435640000 + 100 * set, 145965000 - 30 * set);  // a query between sets
    }
    window->poll();
    ASSERT_EQ(points(0), 5u);
    ASSERT_EQ(points(1), 5u);
    // Offsets count from the first move, not from the opening state, which adds no point. Five
    // sets end at +500 Hz and the first was at +100, so the last offset is 400; on the other side
    // -150 less -30 gives -120.
    EXPECT_EQ(plot->trace().points(0).back().offset_hz, 400);
    EXPECT_EQ(plot->trace().points(1).back().offset_hz, -120);
    EXPECT_EQ(plot->trace().points(1).back().kind, PointKind::Controller);
}

TEST_F(WindowPlot, TheStateAfterTheLocalChangeLineIsAManualPoint) {
    open();
    state(435640000, 145965000);
    clock.advance(1.0);
    state(435641000, 145965000);
    // The line comes ahead of the state it describes, so the next move of a side is taken as made
    // by hand.
    put(EventKind::Log, std::string(LOCAL_CHANGE_LINE));
    state(435641000, 145900000);
    put(EventKind::Log, std::string("Kavrel → SIM: FB00145901000;"));
    // By now the manual mark has been spent, so this move counts as the controller's again.
    state(435641000, 145901000);
    window->poll();
    const auto& tx = plot->trace().points(1);
    ASSERT_EQ(tx.size(), 2u);
    EXPECT_EQ(tx[0].kind, PointKind::Manual);
    EXPECT_EQ(tx[1].kind, PointKind::Controller);
    // The manual move to 145900000 was this side's first and became its base, so 145901000 lies
    // 1000 Hz above it.
    EXPECT_EQ(tx[1].offset_hz, 1000);
    EXPECT_EQ(plot->trace().points(0).front().kind, PointKind::Controller);
}

TEST_F(WindowPlot, PointsOlderThanFifteenMinutesLeaveOnTheWindowsTicks) {
    open();
    state(435640000, 145965000);
    state(435641000, 145965000);
    window->poll();
    ASSERT_EQ(points(0), 1u);
    // The point is now one second younger than the span and has to stay.
    clock.advance(TRACE_SPAN_SECONDS - 1.0);
    window->poll();
    EXPECT_EQ(points(0), 1u);
    // The point's age is now one second over the span. No event is queued, so poll() itself has to
    // drop old points.
    clock.advance(2.0);
    window->poll();
    EXPECT_EQ(points(0), 0u) << "dropped without any new state";
}

TEST_F(WindowPlot, ClearEmptiesThePlotAndHidingKeepsRecording) {
    // Mouse clicks and isVisible() need a shown window.
    window->show();
    open();
    state(435640000, 145965000);
    state(435641000, 145966000);
    window->poll();
    ASSERT_EQ(points(0), 1u);
    QTest::mouseClick(child<QPushButton>("plot_clear"), Qt::LeftButton);
    EXPECT_EQ(points(0), 0u);
    EXPECT_EQ(points(1), 0u);
    // Clearing forgets the base too, so the next move sets a new one.
    EXPECT_FALSE(plot->trace().base(0).has_value());

    auto* shown = child<QCheckBox>("plot_switch");
    EXPECT_TRUE(shown->isChecked());
    EXPECT_TRUE(plot->isVisible());
    QTest::mouseClick(shown, Qt::LeftButton);
    EXPECT_FALSE(plot->isVisible());
    EXPECT_TRUE(child<QWidget>("log_view")->isVisible());
    // This gives one point just because the window still knows the side stood at 435641000 before
    // the clear. Had the clear dropped that as well, the state would count as a first one and add
    // nothing.
    state(435642000, 145966000);
    window->poll();
    EXPECT_EQ(points(0), 1u) << "a hidden plot still records";
    QTest::mouseClick(shown, Qt::LeftButton);
    EXPECT_TRUE(plot->isVisible());
}

TEST_F(WindowPlot, RepaintsAtMostTenTimesASecondUnderAFloodOfStates) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    PaintCounter counter;
    // Installed after the window is exposed, so its first paints are mostly left out. Qt removes
    // the filter by itself when the counter is destroyed.
    plot->installEventFilter(&counter);
    open();
    state(435640000, 145965000);
    QElapsedTimer elapsed;
    elapsed.start();
    std::int64_t step = 0;
    while (elapsed.elapsed() < 1500) {
        // Fifty states stay far below the 500 events a poll takes, so the queue is emptied in each
        // round.
        for (int i = 0; i < 50; ++i) {
            ++step;
            clock.advance(0.001);
            state(435640000 + step, 145965000 - step);
        }
        window->poll();
        // Delivers the paint events that the window asked for; without it the counter would stay
        // at zero.
        QApplication::processEvents();
        std::this_thread::sleep_for(2ms);
    }
    const qint64 ms = elapsed.elapsed();
    // Shows that the limit holds back painting and not recording: each state moved both sides by
    // one hertz.
    EXPECT_GT(points(0), 1000u);
    EXPECT_GE(counter.paints, 3) << "the plot does repaint while states come";
    // With an interval of 100 ms, for example, 1500 ms would allow 15 + 2 = 17 paints. The 2
    // leaves room at the ends of the measured time, as the counter starts before the timer does.
    EXPECT_LE(counter.paints, ms / PLOT_REPAINT_MS + 2) << ms << " ms";
}

TEST_F(WindowPlot, TheLegendNamesEachRadiosSidesAndAnotherRadioStartsEmpty) {
    // Before a radio is chosen the plot carries the names of the default one.
    EXPECT_EQ(plot->side_names()[0], QString::fromUtf8(text::RX_CAPTION));
    EXPECT_EQ(plot->side_names()[1], QString::fromUtf8(text::TX_CAPTION));
    open();
    state(435640000, 145965000);
    state(435641000, 145965000);
    window->poll();
    ASSERT_EQ(points(0), 1u);
    // The radio can't be changed while a worker runs, so the connection has to end first.
    put(EventKind::Closed, std::monostate{});
    window->poll();
    ASSERT_FALSE(window->worker_running());

    window->choose_radio(RadioModel::Ic9700);
    EXPECT_EQ(plot->side_names()[0], QStringLiteral("Main"));
    EXPECT_EQ(plot->side_names()[1], QStringLiteral("Sub"));
    EXPECT_EQ(points(0), 0u);
    // Connecting again replaces the job, so the events below go into the new queue.
    window->connect_or_disconnect();
    put(EventKind::Opened, std::string("COM5 / 19200 bps / 8N1"));
    SidesState sides{RadioModel::Ic9700, {145900000, 435800000}, {2, 1}, true, 0, true};
    put(EventKind::State, sides);
    sides.frequencies = {145899000, 435803000};
    put(EventKind::State, sides);
    window->poll();
    ASSERT_EQ(points(1), 1u);
    // The first state of the new connection gave no point; the move from 435800000 did, and its
    // frequency became the base.
    EXPECT_EQ(plot->trace().base(1), 435803000);
}

QString accessible_name(QWidget* widget) {
    // A widget without an accessible interface gives an empty name, so the comparison fails
    // instead of the test crashing.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

QString description_of(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Description) : QString();
}

// What a screen reader says a field is: the caption it is related to, else its own name.
QString label_of(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (face == nullptr) {
        return {};
    }
    const auto labels = face->relations(QAccessible::Label);
    // A relation is a pair of the related interface and its kind; the first label found is the one
    // used.
    return labels.isEmpty() ? face->text(QAccessible::Name)
                            : labels.front().first->text(QAccessible::Name);
}

// Rigmock writes each text once in English and Japanese, separated by " / ".
bool in_both_languages(const QString& text) {
    const qsizetype slash = text.indexOf(QStringLiteral(" / "));
    // Refuses a text without the separator (-1) and one with nothing before it (0).
    if (slash < 1) {
        return false;
    }
    // Skips the three characters of the separator: in "Mode / モード" it stands at 4, so the second
    // part starts at 7.
    const QString japanese = text.mid(slash + 3);
    // Hiragana, katakana and kanji lie above 0x3000, Latin letters far below. So "モード" passes,
    // while "RX / FA" has the separator but fails here.
    return std::any_of(japanese.begin(), japanese.end(),
                       [](QChar c) { return c.unicode() >= 0x3000; });
}

TEST_F(WindowPlot, PlotControlsAreNamedAndModeChoosersSayWhoseModeInBothLanguages) {
    window->show();
    for (const char* name : {"plot_switch", "plot_clear", "tracking_plot"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(in_both_languages(accessible_name(child<QWidget>(name))))
            << accessible_name(child<QWidget>(name)).toStdString();
    }
    EXPECT_EQ(accessible_name(child<QWidget>("plot_switch")),
              child<QCheckBox>("plot_switch")->text());

    const std::vector<std::tuple<RadioModel, QString, QString>> radios = {
        {RadioModel::Ts2000, QStringLiteral("RX / FA"), QStringLiteral("TX / FB")},
        {RadioModel::Ic9700, QStringLiteral("Main"), QStringLiteral("Sub")},
        {RadioModel::Ft847, QStringLiteral("SAT RX"), QStringLiteral("SAT TX")},
    };
    for (const auto& [model, first, second] : radios) {
        window->choose_radio(model);
        const QString rx = description_of(child<QWidget>("rx_mode"));
        const QString tx = description_of(child<QWidget>("tx_mode"));
        SCOPED_TRACE(rx.toStdString() + " | " + tx.toStdString());
        // Both mode choosers share this caption, so it can't tell the rows apart. The description
        // does that by starting with the side's name, as in "Main:".
        EXPECT_EQ(label_of(child<QWidget>("rx_mode")), QStringLiteral("Mode / モード"));
        EXPECT_TRUE(rx.startsWith(first + QLatin1Char(':')));
        EXPECT_TRUE(tx.startsWith(second + QLatin1Char(':')));
        EXPECT_TRUE(rx.contains(QStringLiteral("Mode")) && rx.contains(QStringLiteral("モード")));
        EXPECT_NE(rx, tx);
    }
}

TEST_F(WindowPlot, FrequencyUnitsTellTheAcceptedFormsInBothLanguages) {
    for (const char* name : {"rx_units", "tx_units"}) {
        const QString units = child<QLabel>(name)->text();
        EXPECT_TRUE(units.contains(QStringLiteral("kHz")) && units.contains(QStringLiteral("MHz")));
        EXPECT_TRUE(in_both_languages(units)) << units.toStdString();
    }
    // The hint printed beside the entry is also read out as the entry's description.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(child<QWidget>("rx_frequency"))
                  ->text(QAccessible::Description),
              child<QLabel>("rx_units")->text());
}

// States no radio would send are drawn without harm and keep every offset within the re-base
// span: the widest frequencies the entries take, a side flipping between them, a thousand moves
// at one instant; at the start-up size and with the window squeezed to its smallest.
TEST_F(WindowPlot, ExtremeStatesAndSizesDrawWithoutHarm) {
    struct Hostile {
        const char* name;
        std::vector<std::array<std::int64_t, 2>> states;
        // Zero keeps the states at one instant and also turns on the nudge below.
        double seconds_between;
    };
    const std::vector<Hostile> cases = {
        {"the edges of the entries' range", {{1, 99999999999}, {99999999999, 1}, {1, 1}}, 1.0},
        {"one hertz apart, a thousand times at one instant",
         std::vector<std::array<std::int64_t, 2>>(1000, {435000000, 145000000}), 0.0},
        {"a step just past the re-base span, back and forth",
         {{435000000, 145000000}, {435100001, 145000000}, {435000000, 145000000}},
         0.5},
    };
    window->show();
    // One pixel is less than the layout allows, so the second size ends up at the window's
    // minimum.
    for (const QSize size : {QSize(900, 650), QSize(1, 1)}) {
        window->resize(size);
        for (const Hostile& c : cases) {
            SCOPED_TRACE(c.name);
            open();
            std::int64_t nudge = 0;
            for (std::array<std::int64_t, 2> frequencies : c.states) {
                // The thousand states of that case are equal, and equal states are no moves.
                // Adding 1, 0, 1, 0 and so on to the first side makes each of them differ from the
                // one before.
                frequencies[0] += c.seconds_between == 0.0 ? (++nudge % 2) : 0;
                put(EventKind::State, ts2000_state(frequencies[0], frequencies[1]));
                clock.advance(c.seconds_between);
            }
            // A thousand states and the Opened event make 1001, which takes three polls.
            while (job->events.size() > 0) {  // a poll takes at most 500 events
                window->poll();
            }
            for (int side = 0; side < 2; ++side) {
                for (const TracePoint& point : plot->trace().points(side)) {
                    EXPECT_LE(std::abs(point.offset_hz), REBASE_STEP_HZ);
                }
            }
            // grab() paints at once, whatever the repaint limit. The image is sized in device
            // pixels, so the comparison below expects a scale factor of 1.
            const QImage drawn = plot->grab().toImage();
            EXPECT_EQ(drawn.size(), plot->size());
            EXPECT_GE(plot->width(), plot->minimumWidth());
            put(EventKind::Closed, std::monostate{});
            window->poll();
            // Empties the job so that open() in the next round proves that a new worker was
            // started.
            job.reset();
        }
    }
}

// The real worker behind the window: each FA/FB set command the client sends is one point.
TEST(WindowPlotWithWorker, EverySetCommandOverAPtyIsAPoint) {
    kavrel::testing::PtyPair pty;
    NoDialogs dialogs;
    kavrel::serial::SteadyClock clock;
    const QString port = QString::fromStdString(pty.device_path());
    // No start_worker is given, so the window starts its own worker on the port.
    SimulatorWindow window(
        {dialogs, clock, [port] { return kavrel::serial::records_named({port}); }});
    auto* plot = window.findChild<TrackingPlot*>(QStringLiteral("tracking_plot"));
    const auto pump_until = [&](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            window.poll();
            std::this_thread::sleep_for(10ms);
        }
        // Asks once more, so a result that came with the last poll still counts.
        return done();
    };
    auto* state_line = window.findChild<QLabel*>(QStringLiteral("state_line"));
    window.connect_or_disconnect();
    // The first state has to arrive before a command is sent, because it gives the plot the
    // frequencies that later moves are measured against.
    ASSERT_TRUE(
        pump_until([&] { return state_line->text().startsWith(QStringLiteral("Actual")); }));

    // Three sets and one query on FA, one set and one query on FB.
    pty.write("FA00435649000;FA;FA00435648800;FB00145959000;FB;FA00435648600;");
    // Just the two queries are answered, with 14 characters each: two letters, eleven digits and a
    // semicolon.
    EXPECT_EQ(pty.read_exactly(28, 2000), "FA00435649000;FB00145959000;");
    ASSERT_TRUE(pump_until([&] { return plot->trace().points(0).size() == 3; }));
    const auto& rx = plot->trace().points(0);
    // The first set, 435649000, is the base, so 435648800 and 435648600 lie 200 and 400 Hz below
    // it.
    EXPECT_EQ(rx[1].offset_hz, -200);
    EXPECT_EQ(rx[2].offset_hz, -400);
    ASSERT_EQ(plot->trace().points(1).size(), 1u);
    EXPECT_EQ(plot->trace().base(1), 145959000);

    // Taken as megahertz: 145960000 Hz, which is 1000 Hz above the base of 145959000.
    window.findChild<QLineEdit*>(QStringLiteral("tx_frequency"))->setText(QStringLiteral("145.96"));
    window.apply(1);
    ASSERT_TRUE(pump_until([&] { return plot->trace().points(1).size() == 2; }));
    EXPECT_EQ(plot->trace().points(1).back().kind, PointKind::Manual);
    EXPECT_EQ(plot->trace().points(1).back().offset_hz, 1000);

    // The same call disconnects. Waiting for the worker to end keeps it from outliving the test's
    // pseudo-terminal.
    window.connect_or_disconnect();
    ASSERT_TRUE(pump_until([&] { return !window.worker_running(); }));
}

}  // namespace
}  // namespace rigmock
