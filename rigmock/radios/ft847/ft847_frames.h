// Cuts the FT-847's binary CAT stream into its fixed 5-byte commands: four parameter bytes, then
// the opcode. A silence longer than the expiry drops a partial command and resynchronises.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "rigmock/frames.h"

namespace rigmock::ft847 {

inline constexpr std::size_t COMMAND_BYTES = 5;
inline constexpr std::size_t OPCODE_AT = 4;

struct Command {
    std::array<char, COMMAND_BYTES> bytes{};

    std::string_view view() const { return {bytes.data(), bytes.size()}; }
    unsigned char opcode() const { return static_cast<unsigned char>(bytes[OPCODE_AT]); }
    unsigned char parameter(std::size_t at) const { return static_cast<unsigned char>(bytes[at]); }
    bool operator==(const Command&) const = default;
};

class Ft847Frames {
  public:
    // Commands completed by these bytes, taken up at monotonic time `now` in seconds. `out`
    // keeps its capacity when the caller clears it between calls.
    void feed(std::string_view bytes, std::vector<Command>& out, double now);
    // Drops a partial command after more than 1.2 s without bytes; true if it did, and then
    // `dropped()` holds its bytes.
    bool expire(double now);
    std::string_view dropped() const { return dropped_.sample(); }
    std::size_t pending() const { return size_; }

  private:
    Command partial_;
    std::size_t size_ = 0;
    DiscardedFrame dropped_;
    double last_byte_at_ = 0.0;
};

}  // namespace rigmock::ft847
