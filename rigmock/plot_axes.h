// The tracking plot's axes: tick steps of 1, 2 or 5 times a power of ten, and their labels.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace rigmock {

struct AxisRange {
    double low = 0.0;
    double high = 0.0;
};

// The frequency axis for offsets from `low` to `high` Hz: 0 always in view, at least
// MIN_OFFSET_SPAN_HZ tall, widened to whole steps.
inline constexpr double MIN_OFFSET_SPAN_HZ = 100.0;
AxisRange offset_range(double low, double high, int max_ticks);

// The step for at most `max_ticks` intervals over `span`: 1, 2 or 5 times a power of ten, at
// least 1.
double tick_step(double span, int max_ticks);

// The ticks of a range, from its first multiple of `step` to its last.
std::vector<double> ticks(const AxisRange& range, double step);

// "+2 kHz", "−50 Hz", "0", "+1.5 kHz": an offset as the frequency axis labels it. One unit
// serves the whole axis: kHz from a step of 200 Hz on, with a tenth below a whole kHz.
QString offset_label(double hz, double step);

// The time axis looks back over the span in steps of 10 s, 30 s, 1, 2 or 5 minutes.
double time_step(double span_seconds, int max_ticks);
// "−5 min", "−30 s", "0": how long before now a tick stands.
QString time_label(double seconds_before_now);

}  // namespace rigmock
