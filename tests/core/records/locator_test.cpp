// The Maidenhead locator of a station position.
#include "core/records/locator.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/core/records/failure_text.h"

namespace kavrel::records {
namespace {

// Checks the conversion of latitude and longitude to a six-character locator with a table of known
// positions, then checks that positions off the globe give no value.
struct LocatorCase {
    double latitude;
    double longitude;
    const char* locator;
};

TEST(Locator, KnownPositions) {
    // For 12.5, -45.25 the shifted longitude 134.75 gives G, 7 and j, the shifted latitude 102.5
    // gives K, 2 and m.
    const LocatorCase cases[] = {
        {12.5, -45.25, "GK72jm"},       {41.7147, -72.7272, "FN31pr"}, {48.1466, 11.6083, "JN58td"},
        {-33.8688, 151.2093, "QF56od"}, {25.033, 121.5654, "PL05sa"},  {-90.0, -180.0, "AA00aa"},
        {90.0, 180.0, "RR99xx"},  // the edges fall into the last square
        {0.0, 0.0, "JJ00aa"},           {-0.0001, -0.0001, "II99xx"},
    };
    for (const LocatorCase& c : cases) {
        EXPECT_EQ(maidenhead_locator(c.latitude, c.longitude), QString::fromLatin1(c.locator))
            << c.latitude << ", " << c.longitude;
    }
}

TEST(Locator, RefusesPositionsOffTheGlobe) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN compares false with both limits, so a test for "too small or too large" alone would let
    // it through.
    const std::pair<double, double> cases[] = {
        {90.1, 0.0}, {0.0, -180.5}, {nan, 0.0}, {0.0, nan}, {1e308, 1e308}};
    for (const auto& [latitude, longitude] : cases) {
        EXPECT_EQ(maidenhead_locator(latitude, longitude), std::nullopt)
            << latitude << ", " << longitude;
    }
}

}  // namespace
}  // namespace kavrel::records
