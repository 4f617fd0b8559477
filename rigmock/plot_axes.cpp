// The tracking plot's axes: tick steps and labels in Hz, kHz, minutes and seconds.
#include "rigmock/plot_axes.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <cmath>

namespace rigmock {

namespace {

// Works out tick positions and label texts for a plot's two axes. offset_range() widens the data's
// range to whole multiples of tick_step(), ticks() lists the multiples in a range, and
// offset_label() picks its unit from the step rather than the value, so one axis never mixes kHz
// and Hz. time_step() and time_label() serve the time axis.
constexpr double KHZ = 1000.0;
constexpr double MINUTE = 60.0;
// From this step on, the whole axis counts in kHz (with a tenth below a whole kHz).
constexpr double KHZ_LABELS_FROM_STEP = 200.0;
constexpr std::array<double, 5> TIME_STEPS{10.0, 30.0, 60.0, 120.0, 300.0};
// A true minus sign: a hyphen reads as a dash beside the numbers.
constexpr char16_t MINUS = u'\u2212';

QString signed_number(double value, int decimals) {
    const QString digits = QString::number(std::abs(value), 'f', decimals);
    if (value > 0) {
        return QLatin1Char('+') + digits;
    }
    return value < 0 ? QChar(MINUS) + digits : digits;
}

}  // namespace

double tick_step(double span, int max_ticks) {
    const double raw = span / std::max(max_ticks, 1);
    // Written as a negation so that a NaN also ends here with a step of 1.
    if (!(raw > 1.0)) {
        return 1.0;
    }
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // A span of 900 with 4 ticks gives raw 225 and power 100; 100 and 200 are too small, so the
    // step is 500.
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= raw) {
            return factor * power;
        }
    }
    return 10.0 * power;
}

AxisRange offset_range(double low, double high, int max_ticks) {
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    if (high - low < MIN_OFFSET_SPAN_HZ) {
        // Widening around the middle keeps 0 in view: 0 to 40 becomes -30 to 70, and a step of 50
        // then makes it -50 to 100.
        const double middle = (low + high) / 2.0;
        low = middle - MIN_OFFSET_SPAN_HZ / 2.0;
        high = middle + MIN_OFFSET_SPAN_HZ / 2.0;
    }
    const double step = tick_step(high - low, max_ticks);
    return {std::floor(low / step) * step, std::ceil(high / step) * step};
}

std::vector<double> ticks(const AxisRange& range, double step) {
    std::vector<double> out;
    if (!(step > 0.0) || !(range.high >= range.low)) {
        return out;
    }
    // The small tolerance keeps an end tick that division puts just off a whole number, as 0.3 /
    // 0.1 falls just under 3.
    const double first = std::ceil(range.low / step - 1e-9);
    const double last = std::floor(range.high / step + 1e-9);
    // Counting whole multiples avoids a growing sum error and makes the middle tick exactly 0,
    // which offset_label() tests for.
    for (double at = first; at <= last; ++at) {
        out.push_back(at * step);
    }
    return out;
}

QString offset_label(double hz, double step) {
    if (hz == 0.0) {
        return QStringLiteral("0");
    }
    if (step >= KHZ_LABELS_FROM_STEP) {
        return signed_number(hz / KHZ, step >= KHZ ? 0 : 1) + QStringLiteral(" kHz");
    }
    return signed_number(hz, 0) + QStringLiteral(" Hz");
}

double time_step(double span_seconds, int max_ticks) {
    for (const double step : TIME_STEPS) {
        if (span_seconds / step <= max_ticks) {
            return step;
        }
    }
    // A span too long for every step still gets 300, even if that makes more than max_ticks
    // intervals.
    return TIME_STEPS.back();
}

QString time_label(double seconds_before_now) {
    // Rounding comes first, so 59.7 reads as one minute, while 90 stays in seconds.
    const double seconds = std::round(seconds_before_now);
    if (seconds <= 0.0) {
        return QStringLiteral("0");
    }
    if (std::fmod(seconds, MINUTE) == 0.0) {
        return QChar(MINUS) + QString::number(seconds / MINUTE, 'f', 0) + QStringLiteral(" min");
    }
    return QChar(MINUS) + QString::number(seconds, 'f', 0) + QStringLiteral(" s");
}

}  // namespace rigmock
