// A served radio's line without a port: records what the radio logs, sends and reports.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rigmock/radios/served_radio.h"

namespace rigmock::testing {

// Stands in for the line of a served radio: what the radio logs, counts, sends and reports lands
// in public fields that a test reads afterwards. Time stays at `clock` until a test changes it,
// and `stop_sending` makes sends fail. `hex` turns readable digit pairs into the byte strings that
// go in or are compared.
struct SentBytes {
    std::string bytes;
    radios::Pace pace;
};

class RadioLineRecorder final : public radios::RadioLine {
  public:
    void log(std::string_view line) override { logs.emplace_back(line); }
    void count_frame() override { ++frames; }
    bool send(std::string_view bytes, radios::Pace pace) override {
        // A refused send stores nothing, so `sent` holds only what was reported as sent.
        if (stop_sending) {
            return false;
        }
        sent.push_back({std::string(bytes), pace});
        return true;
    }
    void put_state() override { ++states; }
    double now() const override { return clock; }

    // Everything sent, one string.
    std::string all_sent() const {
        std::string out;
        for (const SentBytes& s : sent) {
            out += s.bytes;
        }
        return out;
    }

    std::vector<std::string> logs;
    std::vector<SentBytes> sent;
    int frames = 0;
    int states = 0;
    double clock = 100.0;
    bool stop_sending = false;
};

// "FE FE A2" as bytes; blanks between the pairs are optional.
inline std::string hex(std::string_view text) {
    std::string out;
    // -1 means that no high digit is waiting. For "A2", 10 is kept first, then 10 * 16 + 2 = 162
    // is pushed.
    int high = -1;
    for (const char c : text) {
        int value = -1;
        if (c >= '0' && c <= '9') {
            value = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            value = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            value = c - 'a' + 10;
        } else {
            // Other characters leave `high` alone, so "F E" still makes one byte.
            continue;
        }
        if (high < 0) {
            high = value;
        } else {
            out.push_back(static_cast<char>(high * 16 + value));
            high = -1;
        }
    }
    return out;
}

}  // namespace rigmock::testing
