// The tracking plot's data: each steered side's frequency over the last 15 minutes, as offsets
// from where the side started, a point for every set command, with the points a manual change
// made told apart.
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

// What a state record tells the plot about the two sides: where they stand, and how many
// frequency sets the radio has taken for each since the connection opened.
struct SidesReading {
    std::array<std::int64_t, 2> frequencies{};
    std::array<std::uint64_t, 2> sets{};
};

class TrackingTrace {
  public:
    // A state record's reading at `now`. A side whose set count went up since the last record
    // (to the same frequency or not), or whose frequency moved another way, gets a point of
    // `kind`; a query, which does neither, adds none. The first record after `restart` only sets
    // where the sides stand. Points older than the span are dropped. True when a point was added.
    bool take(const SidesReading& reading, double now, PointKind kind);
    // Drops every point before `now` minus the span.
    void drop_old(double now);
    // Forgets the points and where the sides started; the next set or move starts each side at 0.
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
        std::uint64_t last_sets = 0;
    };

    void add(Side& side, std::int64_t frequency, double now, PointKind kind);

    std::array<Side, 2> sides_{};
};

}  // namespace rigmock
