// Frequencies as hams write them: whole Hz, kHz or MHz with a point, and "435.640.000" groups.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rigmock {

// The forms an entry takes, for the refusal: Hz ("435640000"), kHz with a point ("435640.000")
// and MHz with a point ("435.64"). With a point, up to four digits before it mean MHz (at most
// six after it), five or more mean kHz (at most three after it). Blanks around are ignored.
// Nothing for any other text, a fraction of a hertz, or a value beyond `max_hz`.
std::optional<std::int64_t> parse_frequency(std::string_view text, std::int64_t max_hz);

// "435.640.000": the digits in groups of three from the right, joined by points.
std::string grouped_frequency(std::int64_t hz);

}  // namespace rigmock
