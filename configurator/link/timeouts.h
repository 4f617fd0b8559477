// Time limits for waiting on the device's replies, shared by every exchange.
#pragma once

namespace kavrel::link {

// The limit for a whole LOAD, RADIOLOAD or CONTROLLOAD reply, counted from the call.
inline constexpr double LOAD_TIMEOUT_SECONDS = 12.0;
// The limit for each result wait: SAVEALL, RADIOSAVE and CONTROLSAVE.
inline constexpr double SAVE_TIMEOUT_SECONDS = 15.0;

}  // namespace kavrel::link
