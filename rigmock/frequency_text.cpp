// Reading and writing frequencies the way the window and the log show them.
#include "rigmock/frequency_text.h"

#include <cstddef>

namespace rigmock {

namespace {

// Converts between typed text and whole hertz with digits and integers alone, so no rounding can
// creep in. parse_frequency() turns a kHz or MHz entry into a plain digit string in hertz before
// digits_value() reads it. grouped_frequency() is for display: its text with two points is refused
// by parse_frequency().
constexpr std::size_t MHZ_MAX_WHOLE_DIGITS = 4;
constexpr std::size_t MHZ_FRACTION_DIGITS = 6;
constexpr std::size_t KHZ_FRACTION_DIGITS = 3;
constexpr std::size_t GROUP_DIGITS = 3;

// Gives true for empty text, so the caller tests for that itself.
bool all_digits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The digits as a number, or nothing once it passes `max`.
std::optional<std::int64_t> digits_value(std::string_view digits, std::int64_t max) {
    std::int64_t value = 0;
    for (const char c : digits) {
        // The limit is tested before multiplying, so value cannot overflow: with max 100, value 10
        // and digit 1, (100 - 1) / 10 is 9 and the digit is refused.
        if (value > (max - (c - '0')) / 10) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<std::int64_t> parse_frequency(std::string_view text, std::int64_t max_hz) {
    text = trimmed(text);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    if (whole.empty() || !all_digits(whole) || !all_digits(fraction)) {
        return std::nullopt;
    }
    if (point == std::string_view::npos) {
        return digits_value(whole, max_hz);
    }
    const std::size_t scale_digits =
        whole.size() <= MHZ_MAX_WHOLE_DIGITS ? MHZ_FRACTION_DIGITS : KHZ_FRACTION_DIGITS;
    if (fraction.empty() || fraction.size() > scale_digits) {
        return std::nullopt;
    }
    // Padding with zeros does the scaling: "435.64" becomes "435", "64" and "0000", or 435640000,
    // and "435640.5" becomes 435640500.
    std::string digits(whole);
    digits += fraction;
    digits.append(scale_digits - fraction.size(), '0');
    return digits_value(digits, max_hz);
}

std::string grouped_frequency(std::int64_t hz) {
    const std::string digits = std::to_string(hz < 0 ? -hz : hz);
    std::string out = hz < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A point goes in where a multiple of three digits remains: 7074000 gets one before its
        // second and fifth digits, giving 7.074.000.
        if (i > 0 && (digits.size() - i) % GROUP_DIGITS == 0) {
            out += '.';
        }
        out += digits[i];
    }
    return out;
}

}  // namespace rigmock
