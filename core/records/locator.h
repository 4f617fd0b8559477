// The six-character Maidenhead locator of a station position.
#pragma once

#include <QString>
#include <optional>

namespace kavrel::records {

// The locator (two upper-case letters, two digits, two lower-case letters) of the square that
// holds the position; latitude -90 to 90 (positive north), longitude -180 to 180 (positive
// east). The north pole and the 180° meridian fall into the last square. Nothing for a position
// outside those bounds or not finite.
std::optional<QString> maidenhead_locator(double latitude, double longitude);

}  // namespace kavrel::records
