// Binary-coded decimal numbers as the Icom and Yaesu radios put them on the wire.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rigmock::radios {

enum class ByteOrder { LeastFirst, MostFirst };

// `count` bytes of two decimal digits each; the digits that do not fit are dropped.
void append_bcd(std::string& out, std::int64_t value, std::size_t count, ByteOrder order);

// The value of BCD bytes, or nothing when a nibble is not a decimal digit.
std::optional<std::int64_t> bcd_value(std::string_view bytes, ByteOrder order);

// 1 followed by `digits` zeros.
constexpr std::int64_t power_of_ten(std::size_t digits) {
    std::int64_t value = 1;
    for (std::size_t i = 0; i < digits; ++i) {
        value *= 10;
    }
    return value;
}

}  // namespace rigmock::radios
