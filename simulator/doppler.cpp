// A simulated satellite pass: the Doppler-shifted VFO frequencies over about ten minutes.
#include "simulator/doppler.h"

#include <cmath>

namespace kavrel::sim {

namespace {

constexpr double SPEED_OF_LIGHT = 299792458.0;      // m/s
constexpr double MAX_RANGE_RATE = 7000.0;           // m/s, a low orbit seen near the horizon
constexpr double CLOSEST_APPROACH_SECONDS = 300.0;  // the middle of the pass
constexpr double TURN_SECONDS = 60.0;               // how quickly the range rate changes sign

}  // namespace

PassFrequencies doppler_at(double seconds) {
    double into_pass = std::fmod(seconds, PASS_SECONDS);
    if (into_pass < 0) {
        into_pass += PASS_SECONDS;
    }
    // Positive while the satellite recedes.
    const double range_rate =
        MAX_RANGE_RATE * std::tanh((into_pass - CLOSEST_APPROACH_SECONDS) / TURN_SECONDS);
    const double shift = range_rate / SPEED_OF_LIGHT;
    return {std::llround(static_cast<double>(PASS_DOWNLINK_HZ) * (1.0 - shift)),
            std::llround(static_cast<double>(PASS_UPLINK_HZ) * (1.0 + shift))};
}

}  // namespace kavrel::sim
