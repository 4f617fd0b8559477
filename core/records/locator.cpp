// The six-character Maidenhead locator of a station position.
#include "core/records/locator.h"

#include <algorithm>
#include <cmath>

namespace kavrel::records {
namespace {

// Each axis is counted in subsquares: 18 fields of 10 squares of 24 subsquares.
constexpr int SUBSQUARES_PER_SQUARE = 24;
constexpr int SQUARES_PER_FIELD = 10;
constexpr int SUBSQUARES_PER_FIELD = SUBSQUARES_PER_SQUARE * SQUARES_PER_FIELD;
constexpr int FIELDS = 18;
constexpr int SUBSQUARES_PER_AXIS = SUBSQUARES_PER_FIELD * FIELDS;

struct Axis {
    double offset;  // added to make the coordinate start at zero
    double span;    // degrees covered by the axis
    double subsquares_per_degree;
};

constexpr Axis LATITUDE_AXIS{90.0, 180.0, 24.0};    // a subsquare is 2.5' of latitude
constexpr Axis LONGITUDE_AXIS{180.0, 360.0, 12.0};  // and 5' of longitude

struct AxisPlace {
    int field;
    int square;
    int subsquare;
};

std::optional<AxisPlace> place_on(const Axis& axis, double degrees) {
    const double shifted = degrees + axis.offset;
    if (!std::isfinite(shifted) || shifted < 0.0 || shifted > axis.span) {
        return std::nullopt;
    }
    const int index = std::min(static_cast<int>(std::floor(shifted * axis.subsquares_per_degree)),
                               SUBSQUARES_PER_AXIS - 1);
    return AxisPlace{index / SUBSQUARES_PER_FIELD,
                     index % SUBSQUARES_PER_FIELD / SUBSQUARES_PER_SQUARE,
                     index % SUBSQUARES_PER_SQUARE};
}

}  // namespace

std::optional<QString> maidenhead_locator(double latitude, double longitude) {
    const std::optional<AxisPlace> north = place_on(LATITUDE_AXIS, latitude);
    const std::optional<AxisPlace> east = place_on(LONGITUDE_AXIS, longitude);
    if (!north || !east) {
        return std::nullopt;
    }
    QString locator;
    locator += QChar(static_cast<char16_t>(u'A' + east->field));
    locator += QChar(static_cast<char16_t>(u'A' + north->field));
    locator += QChar(static_cast<char16_t>(u'0' + east->square));
    locator += QChar(static_cast<char16_t>(u'0' + north->square));
    locator += QChar(static_cast<char16_t>(u'a' + east->subsquare));
    locator += QChar(static_cast<char16_t>(u'a' + north->subsquare));
    return locator;
}

}  // namespace kavrel::records
