// The radios Rigmock can play: names, line speeds, CI-V addresses, modes and bands per model.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace rigmock::radios {

enum class RadioModel { Ts2000, Ic9700, Ic820h, Ft847 };

// A mode as the window names it and as the radio's own protocol codes it.
struct ModeEntry {
    std::string_view name;
    int code = 0;
};

// A frequency range the radio tunes, both ends included.
struct Band {
    std::int64_t low = 0;
    std::int64_t high = 0;
};

struct CivAddressRange {
    int default_address = 0;
    int lowest = 0;
    int highest = 0;
};

struct ModelInfo {
    RadioModel model = RadioModel::Ts2000;
    std::string_view switch_word;  // as --radio takes it
    std::string_view label;        // as the radio list and the log show it
    std::span<const int> baud_rates;
    int default_baud = 0;
    std::optional<CivAddressRange> civ;  // Icom models only
    bool two_stop_bits = false;          // at every speed, not only at 4800 bps
    std::string_view side_names[2];      // the two sides the device steers, as the state line says
    std::span<const ModeEntry> modes;
    std::span<const Band> bands;
};

// In the order of the radio list; the TS-2000 first, as it is the default.
std::span<const ModelInfo> radio_models();
const ModelInfo& model_info(RadioModel model);
// The model a --radio word names, or nothing.
std::optional<RadioModel> model_for_switch_word(std::string_view word);
// The mode's name in the model's table, or nothing.
std::optional<std::string_view> mode_name_of(const ModelInfo& info, int code);
bool in_bands(const ModelInfo& info, std::int64_t hz);

}  // namespace rigmock::radios
