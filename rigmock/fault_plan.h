// Faults on demand: which replies are dropped, delayed, corrupted or refused, drawn from a seeded
// generator so that the same seed and probabilities give the same faults on every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rigmock/radios/radio_models.h"

namespace rigmock {

inline constexpr int MAX_FAULT_DELAY_MS = 60000;
inline constexpr std::uint64_t DEFAULT_FAULT_SEED = 1;

// Every probability from 0 to 1; all 0 (the default) injects nothing.
struct FaultSettings {
    double drop = 0.0;
    int delay_ms = 0;
    double delay_p = 0.0;
    double corrupt = 0.0;
    double refuse = 0.0;
    std::uint64_t seed = DEFAULT_FAULT_SEED;

    bool any() const;
    bool operator==(const FaultSettings&) const = default;
};

// What happens to one reply. A dropped reply is neither refused, corrupted nor delayed.
struct FaultDecision {
    bool drop = false;
    bool refuse = false;
    std::optional<std::size_t> corrupt_at;  // the byte changed
    unsigned char corrupt_mask = 0;         // never 0: the byte always changes
    int delay_ms = 0;

    bool operator==(const FaultDecision&) const = default;
};

class FaultPlan {
  public:
    explicit FaultPlan(const FaultSettings& settings);
    // The decision for the next reply of `size` bytes. Draws the same amount every time, so one
    // reply's decision never shifts the next one's.
    FaultDecision next(std::size_t size);

  private:
    std::uint64_t draw();
    double uniform();

    FaultSettings settings_;
    std::uint64_t state_;
};

// The reply a model gives to a command it will not carry out, in place of `reply`: "?;" for the
// TS-2000, the NG frame to the same controller for an Icom. Nothing for the FT-847, which has no
// refusal on its wire.
std::optional<std::string> refusal_for(radios::RadioModel model, std::string_view reply);

// The log line for one injected fault.
std::string fault_line(const FaultDecision& decision);

// The log line for a reply swallowed while the radio is silent.
inline constexpr std::string_view SILENT_DROP_LINE =
    "FAULT: silent, reply not sent / 故障注入: 無応答のため応答を送信せず";
std::string silent_line(double seconds);

}  // namespace rigmock
