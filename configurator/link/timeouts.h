// Time limits of the device's reply waits, shared by every exchange and reply reader.
#pragma once

namespace kavrel::link {

// The whole reply to LOAD, RADIOLOAD or CONTROLLOAD, from the command to its end word.
inline constexpr double LOAD_TIMEOUT_SECONDS = 12.0;
// Each result wait after a SAVEALL, RADIOSAVE or CONTROLSAVE line.
inline constexpr double SAVE_TIMEOUT_SECONDS = 15.0;

}  // namespace kavrel::link
