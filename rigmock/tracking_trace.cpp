// The tracking plot's data: points on a change, re-bases on a jump, and the bounds on memory.
#include "rigmock/tracking_trace.h"

namespace rigmock {

// Keeps for each side the last frequency seen, a base and a queue of points in time order. A
// record becomes a point only when it differs from that last frequency, which restart forgets
// while points and base stay. The times passed in must not run backwards, because old points are
// looked for only at the front of the queue.
bool TrackingTrace::take(const std::array<std::int64_t, 2>& frequencies, double now,
                         PointKind kind) {
    bool added = false;
    for (std::size_t at = 0; at < sides_.size(); ++at) {
        Side& side = sides_[at];
        const std::int64_t frequency = frequencies[at];
        const bool moved = side.last && *side.last != frequency;
        side.last = frequency;
        if (moved) {
            add(side, frequency, now, kind);
            added = true;
        }
    }
    drop_old(now);
    return added;
}

void TrackingTrace::add(Side& side, std::int64_t frequency, double now, PointKind kind) {
    bool starts_segment = !side.base || side.points.empty();
    if (side.base && !side.points.empty()) {
        // The last point's frequency is rebuilt from base and offset. With base 145000000 and
        // offset 2000, a move to 145150000 is a step of 148000 and starts the side afresh; a step
        // of exactly 100000 does not.
        const std::int64_t step = frequency - (*side.base + side.points.back().offset_hz);
        if (step > REBASE_STEP_HZ || step < -REBASE_STEP_HZ) {
            side.base.reset();
            starts_segment = true;
        }
    }
    if (!side.base) {
        side.base = frequency;
    }
    side.points.push_back({now, frequency - *side.base, kind, starts_segment});
    if (side.points.size() > MAX_TRACE_POINTS) {
        side.points.pop_front();
    }
}

void TrackingTrace::drop_old(double now) {
    for (Side& side : sides_) {
        while (!side.points.empty() && side.points.front().time < now - TRACE_SPAN_SECONDS) {
            side.points.pop_front();
        }
    }
}

void TrackingTrace::clear() {
    for (Side& side : sides_) {
        side.points.clear();
        side.base.reset();
    }
}

void TrackingTrace::restart() {
    for (Side& side : sides_) {
        side.last.reset();
    }
}

const std::deque<TracePoint>& TrackingTrace::points(int side) const {
    return sides_.at(static_cast<std::size_t>(side)).points;
}

std::optional<std::int64_t> TrackingTrace::base(int side) const {
    return sides_.at(static_cast<std::size_t>(side)).base;
}

}  // namespace rigmock
