// The simulated TS-2000: the few settings Rigmock serves and its CAT command handler.
#pragma once

#include <array>
#include <cstdint>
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

}  // namespace rigmock
