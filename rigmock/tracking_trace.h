// The tracking plot's data: each steered side's frequency over the last 15 minutes, as offsets
// from where the side started, with the points a manual change made told apart.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

namespace rigmock {

// How long the plot looks back, in seconds.
inline constexpr double TRACE_SPAN_SECONDS = 15.0 * 60.0;
// A side holds at most this many points (20 a second over the whole span); a controller that
// sets faster loses its oldest points first, so memory stays bounded at any rate.
inline constexpr std::size_t MAX_TRACE_POINTS = 18000;
// A step larger than this (another band typed in by hand, a controller set to another
// satellite) starts the side afresh from the new frequency instead of stretching the scale.
inline constexpr std::int64_t REBASE_STEP_HZ = 100000;

enum class PointKind { Controller, Manual };

struct TracePoint {
    double time = 0.0;           // the window's monotonic time when the state arrived
    std::int64_t offset_hz = 0;  // from the side's base at that time
    PointKind kind = PointKind::Controller;
    bool starts_segment = false;  // the first point after a re-base: no line leads to it

    bool operator==(const TracePoint&) const = default;
};

class TrackingTrace {
  public:
    // The two sides' frequencies of a state record at `now`; a side whose frequency moved since
    // the last record gets a point of `kind`. The first record after `restart` only sets where
    // the sides stand. Points older than the span are dropped. True when a point was added.
    bool take(const std::array<std::int64_t, 2>& frequencies, double now, PointKind kind);
    // Drops every point before `now` minus the span.
    void drop_old(double now);
    // Forgets the points and where the sides started; the next move starts each side at 0.
    void clear();
    // A new connection or another radio: the next record only sets where the sides stand.
    void restart();

    const std::deque<TracePoint>& points(int side) const;
    // The frequency the side's offsets count from; none before its first point.
    std::optional<std::int64_t> base(int side) const;

  private:
    struct Side {
        std::deque<TracePoint> points;
        std::optional<std::int64_t> base;
        std::optional<std::int64_t> last;
    };

    void add(Side& side, std::int64_t frequency, double now, PointKind kind);

    std::array<Side, 2> sides_{};
};

}  // namespace rigmock
