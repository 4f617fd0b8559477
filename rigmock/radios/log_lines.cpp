// Hexadecimal and frequency texts for the frame log.
#include "rigmock/radios/log_lines.h"

#include "rigmock/frequency_text.h"

namespace rigmock {

// Turns raw bytes, frequencies and mode codes into the words of the frame log. binary_line() joins
// a direction prefix, the hexadecimal bytes and, if there is one, a meaning; the other helpers
// supply those pieces.
std::string hex_bytes(std::string_view bytes) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        // Plain char may be signed, and a negative value would index before DIGITS. As unsigned,
        // 0xFE splits into 15 and 14, giving "FE".
        const auto byte = static_cast<unsigned char>(c);
        if (!out.empty()) {
            out += ' ';
        }
        out += DIGITS[byte >> 4];
        out += DIGITS[byte & 0x0F];
    }
    return out;
}

std::string hex_byte(unsigned char byte) {
    return hex_bytes(std::string_view(reinterpret_cast<const char*>(&byte), 1));
}

std::string binary_line(std::string_view direction, std::string_view bytes,
                        std::string_view meaning) {
    std::string line(direction);
    line += hex_bytes(bytes);
    if (!meaning.empty()) {
        line.append(MEANING_SEPARATOR).append(meaning);
    }
    return line;
}

std::string frequency_words(long long hz) {
    return grouped_frequency(hz) + " Hz";
}

std::string mode_words(const radios::ModelInfo& info, int mode) {
    const auto name = radios::mode_name_of(info, mode);
    return name ? std::string(*name) : "mode " + hex_byte(static_cast<unsigned char>(mode));
}

}  // namespace rigmock
