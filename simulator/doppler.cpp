// A simulated satellite pass: a circular low orbit over a station on a spherical Earth, the range
// rate from the two positions, and the Doppler-shifted VFO frequencies that follow from it.
#include "simulator/doppler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kavrel::sim {

namespace {

constexpr double SPEED_OF_LIGHT = 299792458.0;  // m/s
constexpr double EARTH_RADIUS = 6371000.0;      // m
constexpr double EARTH_MU = 3.986004418e14;     // m^3/s^2
constexpr double ORBIT_ALTITUDE = 500000.0;     // m
constexpr double CLOSEST_APPROACH_SECONDS = PASS_SECONDS / 2;
constexpr double LOWEST_ELEVATION = 1.0;  // degrees: a pass that clears the horizon at all
constexpr double HIGHEST_ELEVATION = 90.0;

// The angle at the Earth's centre between the station and the orbit's plane that makes the
// highest elevation `elevation` (radians): tan(el) = (cos b - R/r) / sin b, solved by bisection.
double plane_offset(double elevation, double radius) {
    double low = 0.0;
    double high = std::acos(EARTH_RADIUS / radius);  // the pass would only graze the horizon
    for (int step = 0; step < 100; ++step) {
        const double mid = (low + high) / 2;
        const double at_mid = std::atan2(std::cos(mid) - EARTH_RADIUS / radius, std::sin(mid));
        (at_mid > elevation ? low : high) = mid;
    }
    return (low + high) / 2;
}

}  // namespace

double range_rate_at(double seconds, double max_elevation_degrees) {
    const double elevation =
        std::clamp(max_elevation_degrees, LOWEST_ELEVATION, HIGHEST_ELEVATION) * std::numbers::pi /
        180.0;
    const double radius = EARTH_RADIUS + ORBIT_ALTITUDE;
    const double angular_rate = std::sqrt(EARTH_MU / radius) / radius;
    const double offset = plane_offset(elevation, radius);
    double into_pass = std::fmod(seconds, PASS_SECONDS);
    if (into_pass < 0) {
        into_pass += PASS_SECONDS;
    }
    const double angle = angular_rate * (into_pass - CLOSEST_APPROACH_SECONDS);
    // The satellite at radius*(cos angle, sin angle, 0), the station at
    // R*(cos offset, 0, sin offset); the range and its rate follow from the two.
    const double sx = radius * std::cos(angle) - EARTH_RADIUS * std::cos(offset);
    const double sy = radius * std::sin(angle);
    const double sz = -EARTH_RADIUS * std::sin(offset);
    const double range = std::sqrt(sx * sx + sy * sy + sz * sz);
    const double vx = -radius * angular_rate * std::sin(angle);
    const double vy = radius * angular_rate * std::cos(angle);
    return (sx * vx + sy * vy) / range;
}

PassFrequencies doppler_at(double seconds, double max_elevation_degrees) {
    // Positive while the satellite recedes.
    const double shift = range_rate_at(seconds, max_elevation_degrees) / SPEED_OF_LIGHT;
    return {std::llround(static_cast<double>(PASS_DOWNLINK_HZ) * (1.0 - shift)),
            std::llround(static_cast<double>(PASS_UPLINK_HZ) * (1.0 + shift))};
}

}  // namespace kavrel::sim
