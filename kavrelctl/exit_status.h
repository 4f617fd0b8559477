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
// Stopped by a signal before anything was written: this plus the signal's number, as shells
// report it (Ctrl-C 130, SIGTERM 143, SIGHUP 129); the port was closed, no file was touched.
inline constexpr int EXIT_SIGNAL_BASE = 128;

}  // namespace kavrel::ctl
