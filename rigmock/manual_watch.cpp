// The manual-change watch: one pending change per side, forgotten once replaced or too old.
#include "rigmock/manual_watch.h"

#include "rigmock/radios/log_lines.h"

namespace rigmock {

// Keeps the latest manual change of each side, and check() reports it once when a different
// frequency appears there within the time limit. Other side numbers are ignored.
void ManualWatch::manual(int side, std::int64_t hz, double now) {
    if (side == 0 || side == 1) {
        changes_.at(static_cast<std::size_t>(side)) = Change{hz, now};
    }
}

std::optional<std::string> ManualWatch::check(int side, std::int64_t hz, double now) {
    if (side != 0 && side != 1) {
        return std::nullopt;
    }
    std::optional<Change>& change = changes_.at(static_cast<std::size_t>(side));
    // The same frequency leaves the change pending, so a later check can still report it.
    if (!change || hz == change->hz) {
        return std::nullopt;
    }
    const Change replaced = *change;
    change.reset();
    // Exactly 5 seconds still counts; an older change is dropped silently.
    if (now - replaced.at > REPLACED_WITHIN_SECONDS) {
        return std::nullopt;
    }
    return std::string(REPLACED_PREFIX) + frequency_words(replaced.hz) +
           std::string(REPLACED_SUFFIX);
}

}  // namespace rigmock
