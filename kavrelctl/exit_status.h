// kavrelctl's exit statuses, which scripts test.
#pragma once

namespace kavrel::ctl {

inline constexpr int EXIT_SUCCESS_STATUS = 0;  // for diff: no difference
inline constexpr int EXIT_DIFFERENCES = 1;     // diff only
inline constexpr int EXIT_USAGE = 2;           // usage, port choice, no confirmation
inline constexpr int EXIT_INVALID = 3;         // invalid file or values; nothing was sent
inline constexpr int EXIT_DEVICE = 4;  // unit or link failure: time-out, refusal, port error
inline constexpr int EXIT_PARTLY_SAVED =
    5;  // general settings stored, radio or control not confirmed
inline constexpr int EXIT_INTERRUPTED = 130;  // Ctrl-C: the port was closed, no file was touched

}  // namespace kavrel::ctl
