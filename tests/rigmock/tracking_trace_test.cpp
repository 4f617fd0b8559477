// The tracking plot's plain rules: points from state records, re-bases, the 15-minute window,
// the bound on points, and the axes' steps and labels.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "rigmock/plot_axes.h"
#include "rigmock/tracking_trace.h"
#include "tests/support/qstring_printer.h"

namespace rigmock {
namespace {

using Frequencies = std::array<std::int64_t, 2>;

// Feeds timed pairs of frequencies to a `TrackingTrace` and compares the points kept for each
// side, then checks the functions that pick axis steps, ranges and labels. The first record only
// sets where the sides stand; a later one adds a point to a side whose frequency changed. Offsets
// count from the side's base, which is the frequency of its first point until a jump beyond the
// span sets a new one.
struct Offered {
    Frequencies frequencies;
    double time;
    PointKind kind = PointKind::Controller;
};

// The values of an expected point are its time, its offset in hertz, its kind and whether it set a
// new base.
struct TraceCase {
    const char* name;
    std::vector<Offered> offered;
    std::vector<TracePoint> first_side;
    std::vector<TracePoint> second_side;
};

constexpr auto C = PointKind::Controller;
constexpr auto M = PointKind::Manual;

TEST(TrackingTrace, StateRecordsBecomePointsOnlyWhereASideMoved) {
    // In the last case 435641000 becomes the base, so 435741000 is 100000 Hz away and still fits.
    // 437000000 is 1359000 Hz away, so it becomes the new base with offset 0, and 436999000 is
    // then -1000.
    const std::vector<TraceCase> cases = {
        {"the first record only tells where the sides stand",
         {{{435640000, 145965000}, 1.0}},
         {},
         {}},
        {"a query's unchanged record adds nothing; each move is one point from the first",
         {{{435640000, 145965000}, 1.0},
          {{435649000, 145965000}, 2.0},
          {{435649000, 145965000}, 2.5},
          {{435648500, 145962000}, 3.0}},
         {{2.0, 0, C, true}, {3.0, -500, C, false}},
         {{3.0, 0, C, true}}},
        {"a manual change keeps its kind",
         {{{435640000, 145965000}, 1.0},
          {{435640000, 145966000}, 2.0},
          {{435640000, 145966100}, 3.0, M},
          {{435640000, 145966200}, 4.0}},
         {},
         {{2.0, 0, C, true}, {3.0, 100, M, false}, {4.0, 200, C, false}}},
        {"a jump beyond the span starts the side afresh; one within it does not",
         {{{435640000, 145965000}, 1.0},
          {{435641000, 145965000}, 2.0},
          {{435741000, 145965000}, 3.0},
          {{437000000, 145965000}, 4.0, M},
          {{436999000, 145965000}, 5.0}},
         {{2.0, 0, C, true}, {3.0, 100000, C, false}, {4.0, 0, M, true}, {5.0, -1000, C, false}},
         {}},
    };
    for (const TraceCase& c : cases) {
        SCOPED_TRACE(c.name);
        TrackingTrace trace;
        std::size_t added = 0;
        for (const Offered& offered : c.offered) {
            added += trace.take(offered.frequencies, offered.time, offered.kind) ? 1 : 0;
        }
        std::size_t records_with_a_move = 0;
        for (std::size_t at = 1; at < c.offered.size(); ++at) {
            // Compares both sides at once, so a record that moves the two together counts once
            // although it adds two points, as at 3.0 in the second case.
            records_with_a_move += c.offered[at].frequencies != c.offered[at - 1].frequencies;
        }
        EXPECT_EQ(added, records_with_a_move) << "take tells when it added a point";
        EXPECT_EQ(std::vector<TracePoint>(trace.points(0).begin(), trace.points(0).end()),
                  c.first_side);
        EXPECT_EQ(std::vector<TracePoint>(trace.points(1).begin(), trace.points(1).end()),
                  c.second_side);
    }
}

// `clear` drops points and bases but remembers where the sides stand, so the next move makes a
// point at once. `restart` does the reverse: it keeps points and base and forgets the standing
// frequencies.
TEST(TrackingTrace, ClearStartsFromTheNextMoveAndRestartWaitsForAStandingRecord) {
    TrackingTrace trace;
    trace.take({435640000, 145965000}, 1.0, C);
    trace.take({435650000, 145965000}, 2.0, C);
    ASSERT_EQ(trace.base(0), 435650000);
    trace.clear();
    EXPECT_TRUE(trace.points(0).empty());
    EXPECT_FALSE(trace.base(0).has_value());
    trace.take({435651000, 145965000}, 3.0, C);
    ASSERT_EQ(trace.points(0).size(), 1u);
    EXPECT_EQ(trace.points(0).front().offset_hz, 0);
    EXPECT_EQ(trace.base(0), 435651000);

    trace.restart();
    trace.take({435700000, 145965000}, 4.0, C);
    EXPECT_EQ(trace.points(0).size(), 1u) << "after a restart the first record is no move";
    trace.take({435701000, 145965000}, 5.0, C);
    // The base of 435651000 outlived the restart: 435701000 - 435651000 = 50000.
    EXPECT_EQ(trace.points(0).back().offset_hz, 50000);
}

TEST(TrackingTrace, PointsOlderThanTheSpanGoAndASideNeverHoldsMoreThanTheBound) {
    TrackingTrace trace;
    trace.take({1000000, 2000000}, 0.0, C);
    // Each record moves the first side by 1 Hz, since an unchanged one would add no point. At 1200
    // s the points from 300 to 1200 s remain, both ends included, which makes 901.
    for (int second = 1; second <= 1200; ++second) {
        trace.take({1000000 + second, 2000000}, second, C);
    }
    // A reference, so that the check after `drop_old` sees the live points and not an earlier
    // copy.
    const std::deque<TracePoint>& points = trace.points(0);
    EXPECT_EQ(points.front().time, 1200.0 - TRACE_SPAN_SECONDS) << "the edge itself stays";
    EXPECT_EQ(points.size(), 901u);
    trace.drop_old(1200.0 + TRACE_SPAN_SECONDS + 1.0);
    EXPECT_TRUE(points.empty()) << "time alone drops them too";

    TrackingTrace fast;
    fast.take({1000000, 2000000}, 0.0, C);
    const int count = static_cast<int>(MAX_TRACE_POINTS) + 10;
    for (int at = 1; at <= count; ++at) {
        // Alternates between 1000001 and 1000000, so every record is a move. The tiny time steps
        // leave the bound on points, not age, to do the trimming.
        fast.take({1000000 + (at % 2), 2000000}, 1.0 + at * 1e-4, C);
    }
    EXPECT_EQ(fast.points(0).size(), MAX_TRACE_POINTS);
    EXPECT_EQ(fast.points(0).back().time, 1.0 + count * 1e-4);
    // `count + 1` carries the alternation on; the same frequency again would be no move and return
    // false.
    EXPECT_TRUE(fast.take({1000000 + ((count + 1) % 2), 2000000}, 3.0, C))
        << "a full side still takes new points, so the plot is still told to repaint";
    EXPECT_EQ(fast.points(0).back().time, 3.0);
}

TEST(PlotAxes, StepsAreOneTwoOrFiveTimesAPowerOfTen) {
    // The span divided by 6 is rounded up to the next step: 2400 / 6 = 400 gives 500. It never
    // goes below 1 here, so 3 / 6 = 0.5 gives 1, as does an empty span.
    const std::vector<std::pair<double, double>> cases = {
        {100.0, 20.0},     {600.0, 100.0},     {1000.0, 200.0}, {2400.0, 500.0}, {5000.0, 1000.0},
        {18000.0, 5000.0}, {60000.0, 10000.0}, {3.0, 1.0},      {0.0, 1.0},
    };
    for (const auto& [span, step] : cases) {
        EXPECT_EQ(tick_step(span, 6), step) << span;
    }
    // A span of 27400 Hz over 6 gives steps of 5000, and both ends move outwards to a multiple of
    // that.
    const AxisRange range = offset_range(-18300.0, 9100.0, 6);
    EXPECT_EQ(range.low, -20000.0);
    EXPECT_EQ(range.high, 10000.0);
    const AxisRange flat = offset_range(0.0, 0.0, 6);
    EXPECT_LT(flat.low, 0.0) << "zero stays in view with room around it";
    EXPECT_GE(flat.high - flat.low, MIN_OFFSET_SPAN_HZ);
    EXPECT_EQ(ticks({-1000.0, 1000.0}, 500.0), (std::vector<double>{-1000, -500, 0, 500, 1000}));
}

// The unit follows the step and not the value, so that one axis never mixes units: -400 Hz with a
// step of 200 reads as 0.4 kHz, while 50 Hz with a step of 50 stays in hertz.
TEST(PlotAxes, LabelsSayHzOrKhzForTheWholeAxisAndMinutesOrSeconds) {
    // The typographic minus sign, not the ASCII hyphen; a label with a hyphen would not match.
    const QString minus = QStringLiteral("\u2212");
    const std::vector<std::tuple<double, double, QString>> offsets = {
        {0.0, 5000.0, QStringLiteral("0")},
        {5000.0, 5000.0, QStringLiteral("+5 kHz")},
        {-15000.0, 5000.0, minus + QStringLiteral("15 kHz")},
        {1500.0, 500.0, QStringLiteral("+1.5 kHz")},
        {-400.0, 200.0, minus + QStringLiteral("0.4 kHz")},
        {50.0, 50.0, QStringLiteral("+50 Hz")},
        {-20.0, 20.0, minus + QStringLiteral("20 Hz")},
    };
    for (const auto& [hz, step, label] : offsets) {
        EXPECT_EQ(offset_label(hz, step), label) << hz;
    }
    EXPECT_EQ(time_label(0.0), QStringLiteral("0"));
    EXPECT_EQ(time_label(300.0), minus + QStringLiteral("5 min"));
    EXPECT_EQ(time_label(30.0), minus + QStringLiteral("30 s"));
    // 900 / 6 = 150 goes up to 300, and 900 / 16 = 56.25 goes up to 60.
    EXPECT_EQ(time_step(900.0, 6), 300.0);
    EXPECT_EQ(time_step(900.0, 16), 60.0);
    EXPECT_EQ(time_step(900.0, 1), 300.0) << "never finer than the widest step allows";
}

}  // namespace
}  // namespace rigmock
