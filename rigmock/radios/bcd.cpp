// Binary-coded decimal numbers in either byte order, without allocating beyond the output.
#include "rigmock/radios/bcd.h"

namespace rigmock::radios {

namespace {

// Converts between integers and bytes holding two decimal digits each, the tens in the high
// nibble. Writing takes digit pairs from the low end and places each by byte order; reading starts
// at the most significant byte in either order.
constexpr unsigned NIBBLE = 4;
constexpr unsigned LOW_NIBBLE = 0x0F;
constexpr unsigned MAX_DIGIT = 9;
constexpr std::int64_t BYTE_SPAN = 100;

}  // namespace

// The value must not be negative. 145965000 in five bytes, least first, gives 00 50 96 45 01.
void append_bcd(std::string& out, std::int64_t value, std::size_t count, ByteOrder order) {
    const std::size_t start = out.size();
    out.append(count, '\0');
    for (std::size_t i = 0; i < count; ++i) {
        const auto pair = static_cast<unsigned>(value % BYTE_SPAN);
        value /= BYTE_SPAN;
        const std::size_t at = order == ByteOrder::LeastFirst ? i : count - 1 - i;
        out[start + at] = static_cast<char>(((pair / 10) << NIBBLE) | (pair % 10));
    }
}

// No bytes give 0. Nine bytes, eighteen digits, are the most that surely fit the result.
std::optional<std::int64_t> bcd_value(std::string_view bytes, ByteOrder order) {
    std::int64_t value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::size_t at = order == ByteOrder::MostFirst ? i : bytes.size() - 1 - i;
        const auto byte = static_cast<unsigned char>(bytes[at]);
        const unsigned high = byte >> NIBBLE;
        const unsigned low = byte & LOW_NIBBLE;
        if (high > MAX_DIGIT || low > MAX_DIGIT) {
            return std::nullopt;
        }
        value = value * BYTE_SPAN + high * 10 + low;
    }
    return value;
}

}  // namespace rigmock::radios
