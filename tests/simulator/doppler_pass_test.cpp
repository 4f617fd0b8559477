// The simulated pass against a table computed here another way: the range from the law of
// cosines on the Earth's centre, the station and the satellite, and the plane offset in closed
// form from the highest elevation.
#include <gtest/gtest.h>

#include <cmath>

#include "simulator/doppler.h"
#include "simulator/options.h"

namespace kavrel::sim {
namespace {

constexpr double C = 299792458.0;
constexpr double R = 6371000.0;
constexpr double ORBIT = R + 500000.0;
constexpr double MU = 3.986004418e14;
constexpr double DEG = 3.14159265358979323846 / 180.0;

// The downlink shift in Hz at `t` seconds from closest approach, for highest elevation `el`.
double expected_shift(double t, double el_degrees) {
    const double el = el_degrees * DEG;
    const double offset = 90.0 * DEG - el - std::asin(R / ORBIT * std::cos(el));
    const double w = std::sqrt(MU / ORBIT) / ORBIT;
    const double k = ORBIT * R * std::cos(offset);
    const double range = std::sqrt(ORBIT * ORBIT + R * R - 2 * k * std::cos(w * t));
    const double rate = k * w * std::sin(w * t) / range;
    return -static_cast<double>(PASS_DOWNLINK_HZ) * rate / C;
}

double shift_at(double seconds, double el) {
    return static_cast<double>(doppler_at(seconds, el).downlink_hz - PASS_DOWNLINK_HZ);
}

TEST(DopplerOrbit, FollowsTheGeometryAtAosClosestApproachAndLos) {
    const double half = PASS_SECONDS / 2;
    for (const double el : {20.0, 60.0, 89.0}) {
        SCOPED_TRACE(el);
        EXPECT_NEAR(shift_at(0.0, el), expected_shift(-half, el), 1.0);
        EXPECT_NEAR(shift_at(half, el), 0.0, 0.5);
        EXPECT_NEAR(shift_at(PASS_SECONDS - 0.001, el), expected_shift(half - 0.001, el), 1.0);
        EXPECT_NEAR(shift_at(half + 60.0, el), expected_shift(60.0, el), 1.0);
    }
    // The default is the 60-degree pass: about 10 kHz on 70 cm at AOS.
    EXPECT_EQ(doppler_at(12.0).downlink_hz, doppler_at(12.0, 60.0).downlink_hz);
    EXPECT_NEAR(shift_at(0.0, 60.0), 9885.0, 100.0);
}

TEST(DopplerOrbit, MovesAtAosAndFastestAtClosestApproach) {
    const double half = PASS_SECONDS / 2;
    // The rate of change over one second, as the controller would see it.
    const auto rate = [](double t, double el) {
        return std::abs(shift_at(t + 1.0, el) - shift_at(t, el));
    };
    EXPECT_GE(rate(0.0, 60.0), 5.0) << "a real pass moves at AOS";
    const double fastest = std::abs(expected_shift(0.5, 60.0) - expected_shift(-0.5, 60.0));
    EXPECT_NEAR(rate(half - 0.5, 60.0), fastest, 2.0);
    EXPECT_GT(fastest, 100.0);
    EXPECT_LT(fastest, 200.0);
    // A lower pass turns more gently.
    EXPECT_LT(rate(half - 0.5, 20.0), fastest);
    for (double t = 0.0; t < PASS_SECONDS - 1.0; t += 1.0) {
        EXPECT_LE(rate(t, 60.0), fastest + 2.0) << t;
    }
}

TEST(DopplerOrbit, PassElevationIsAWholeNumberOfDegreesUpToNinety) {
    const ParsedOptions chosen =
        parse_options({"--cat-pty", "--doppler", "--pass-elevation", "30"});
    ASSERT_EQ(chosen.error, "");
    EXPECT_EQ(chosen.options.cat.pass_elevation, 30.0);
    EXPECT_EQ(parse_options({"--cat-pty"}).options.cat.pass_elevation, DEFAULT_PASS_ELEVATION);
    for (const char* bad : {"0", "91", "45.5", "-10", "", "high", "60\n", "999999999999999999"}) {
        const ParsedOptions refused = parse_options({"--cat-pty", "--pass-elevation", bad});
        EXPECT_NE(refused.error.find("--pass-elevation"), std::string::npos) << bad;
    }
    EXPECT_NE(parse_options({"--pass-elevation"}).error.find("--pass-elevation"),
              std::string::npos);
}

}  // namespace
}  // namespace kavrel::sim
