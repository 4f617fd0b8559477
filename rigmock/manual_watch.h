// Notices a manual change that the controller overwrites soon after, so the log can say so.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace rigmock {

// How long after a manual change a different frequency on that side counts as the controller's.
inline constexpr double REPLACED_WITHIN_SECONDS = 5.0;

class ManualWatch {
  public:
    // A manual change left side `side` (0 or 1) at `hz` at time `now`.
    void manual(int side, std::int64_t hz, double now);
    // The side now stands at `hz`: the log line when that replaced a recent manual change.
    std::optional<std::string> check(int side, std::int64_t hz, double now);

  private:
    struct Change {
        std::int64_t hz = 0;
        double at = 0.0;
    };
    std::array<std::optional<Change>, 2> changes_;
};

}  // namespace rigmock
