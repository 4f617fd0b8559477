// The simulated TS-2000: the few settings Rigmock serves and its CAT command handler.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rigmock {

// Copies of the radio's values, safe to hand to another thread.
struct RadioState {
    std::int64_t rx = 0;
    std::int64_t tx = 0;
    int rx_mode = 0;
    int tx_mode = 0;
    std::string sa;
    int ai = 0;
    int tone = 0;
    int tone_on = 0;
    // FA and FB set commands taken since the connection opened, a set to the same frequency
    // included: the tracking plot's one way to tell a set from a query. The served radio counts
    // them; the bare radio's snapshot, which knows no connection, leaves them at 0.
    std::array<std::uint64_t, 2> frequency_sets{};

    bool operator==(const RadioState&) const = default;
};

struct Radio {
    std::array<std::int64_t, 2> frequencies{435640000, 145965000};  // 0: VFO A / RX, 1: VFO B / TX
    std::array<int, 2> modes{2, 1};                                 // 1 LSB, 2 USB, 3 CW, 4 FM
    std::string satellite = "0010000";
    std::string name = "SIMULATR";
    int ai = 0;
    int tone = 1;
    int tone_on = 0;

    // One frame's text without its ";" in, the reply (ending in ";") or "" out.
    std::string command(std::string_view text);
    // The same, writing the reply into `reply` (replacing its content, reusing its capacity) so
    // that a worker answering frame after frame allocates nothing.
    void command(std::string_view text, std::string& reply);
    RadioState snapshot() const;
};

// The VFO (0: A, 1: B) an FA or FB set command's text sets, or none for any other text. The radio
// took the set when it answered nothing; a refused one is answered "?;".
std::optional<std::size_t> frequency_set_side(std::string_view text);

}  // namespace rigmock
