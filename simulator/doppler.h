// A simulated satellite pass: the Doppler-shifted VFO frequencies over about ten minutes.
#pragma once

namespace kavrel::sim {

constexpr long long PASS_DOWNLINK_HZ = 435000000;
constexpr long long PASS_UPLINK_HZ = 145000000;
constexpr double PASS_SECONDS = 600.0;

struct PassFrequencies {
    long long downlink_hz;  // what VFO A (receive) is tuned to
    long long uplink_hz;    // what VFO B (transmit) is tuned to
};

// The frequencies `seconds` after the start of a pass; passes repeat every PASS_SECONDS.
// The satellite approaches first (downlink heard high, uplink sent low), is closest at the
// middle of the pass and recedes after; the curve is smooth throughout.
PassFrequencies doppler_at(double seconds);

}  // namespace kavrel::sim
