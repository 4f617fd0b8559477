// A simulated satellite pass: the Doppler-shifted VFO frequencies along a low orbit.
#pragma once

namespace kavrel::sim {

constexpr long long PASS_DOWNLINK_HZ = 435000000;
constexpr long long PASS_UPLINK_HZ = 145000000;
// The part of a 60-degree pass above about 11 degrees of elevation, where a controller with the
// usual minimum elevation tracks it and where 435 MHz moves by more than 5 Hz/s.
constexpr double PASS_SECONDS = 410.0;
constexpr double DEFAULT_PASS_ELEVATION = 60.0;  // degrees

struct PassFrequencies {
    long long downlink_hz;  // what VFO A (receive) is tuned to
    long long uplink_hz;    // what VFO B (transmit) is tuned to
};

// The range rate in m/s (positive while receding) `seconds` after the start of a pass of a
// satellite in a circular 500 km orbit whose highest elevation over the station is
// `max_elevation_degrees` (1 to 90). Passes repeat every PASS_SECONDS, closest at the middle.
double range_rate_at(double seconds, double max_elevation_degrees = DEFAULT_PASS_ELEVATION);

// The frequencies `seconds` after the start of a pass. The satellite approaches first (downlink
// heard high, uplink sent low), is closest at the middle of the pass and recedes after.
PassFrequencies doppler_at(double seconds, double max_elevation_degrees = DEFAULT_PASS_ELEVATION);

}  // namespace kavrel::sim
