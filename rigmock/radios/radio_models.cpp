// The table of radios Rigmock plays, taken from the makers' CAT/CI-V references and the
// device's own list of speeds and addresses.
#include "rigmock/radios/radio_models.h"

#include <algorithm>

namespace rigmock::radios {

namespace {

// Holds one constant entry per radio model and the lookups that search it. Callers get a ModelInfo
// by enum value or find the model by its switch word, then pass that entry to the mode and band
// checks. The entries only view the arrays above them, which are static, so references and spans
// handed out stay valid for the whole run.
constexpr std::int64_t MHZ = 1000000;

constexpr int TS2000_SPEEDS[] = {4800, 9600, 19200, 38400, 57600, 115200};
constexpr int IC9700_SPEEDS[] = {4800, 9600, 19200, 38400, 57600, 115200};
constexpr int IC820H_SPEEDS[] = {300, 1200, 4800, 9600};
constexpr int FT847_SPEEDS[] = {4800, 9600, 57600};

constexpr ModeEntry TS2000_MODES[] = {{"LSB", 1}, {"USB", 2}, {"CW", 3}, {"FM", 4}};
constexpr ModeEntry IC9700_MODES[] = {{"LSB", 0x00},  {"USB", 0x01},    {"AM", 0x02},
                                      {"CW", 0x03},   {"RTTY", 0x04},   {"FM", 0x05},
                                      {"CW-R", 0x07}, {"RTTY-R", 0x08}, {"DV", 0x17}};
constexpr ModeEntry IC820H_MODES[] = {{"LSB", 0x00}, {"USB", 0x01}, {"CW", 0x03}, {"FM", 0x05}};
// The codes from 0x82 up are the plain mode's code with the top bit set, as 0x02 for CW becomes
// 0x82 for CW-N.
constexpr ModeEntry FT847_MODES[] = {{"LSB", 0x00},  {"USB", 0x01}, {"CW", 0x02},   {"CW-R", 0x03},
                                     {"AM", 0x04},   {"FM", 0x08},  {"CW-N", 0x82}, {"CW-RN", 0x83},
                                     {"AM-N", 0x84}, {"FM-N", 0x88}};

constexpr Band TS2000_BANDS[] = {{1, 99999999999}};
constexpr Band IC9700_BANDS[] = {
    {144 * MHZ, 148 * MHZ}, {430 * MHZ, 450 * MHZ}, {1240 * MHZ, 1300 * MHZ}};
constexpr Band IC820H_BANDS[] = {{136 * MHZ, 174 * MHZ}, {430 * MHZ, 450 * MHZ}};
constexpr Band FT847_BANDS[] = {
    {MHZ / 10, 30 * MHZ}, {36 * MHZ, 76 * MHZ}, {108 * MHZ, 174 * MHZ}, {420 * MHZ, 512 * MHZ}};

// Fields are filled by position, so a new ModelInfo member must be added at the same place in each
// entry.
constexpr ModelInfo MODELS[] = {
    {RadioModel::Ts2000,
     "ts2000",
     "TS-2000",
     TS2000_SPEEDS,
     9600,
     std::nullopt,
     false,
     {"RX", "TX"},
     TS2000_MODES,
     TS2000_BANDS},
    {RadioModel::Ic9700,
     "ic9700",
     "IC-9700",
     IC9700_SPEEDS,
     9600,
     CivAddressRange{0xA2, 0x02, 0xDF},
     false,
     {"Main", "Sub"},
     IC9700_MODES,
     IC9700_BANDS},
    {RadioModel::Ic820h,
     "ic820h",
     "IC-820H",
     IC820H_SPEEDS,
     9600,
     CivAddressRange{0x42, 0x00, 0xEF},
     false,
     {"Main", "Sub"},
     IC820H_MODES,
     IC820H_BANDS},
    {RadioModel::Ft847,
     "ft847",
     "FT-847",
     FT847_SPEEDS,
     57600,
     std::nullopt,
     true,
     {"SAT RX", "SAT TX"},
     FT847_MODES,
     FT847_BANDS},
};

}  // namespace

std::span<const ModelInfo> radio_models() {
    return MODELS;
}

const ModelInfo& model_info(RadioModel model) {
    const auto* found =
        std::find_if(std::begin(MODELS), std::end(MODELS),
                     [model](const ModelInfo& info) { return info.model == model; });
    // A value without an entry falls back to the first one, the TS-2000, so the returned reference
    // is always valid.
    return found != std::end(MODELS) ? *found : MODELS[0];
}

std::optional<RadioModel> model_for_switch_word(std::string_view word) {
    for (const ModelInfo& info : MODELS) {
        if (info.switch_word == word) {
            return info.model;
        }
    }
    return std::nullopt;
}

// A code means something only within its own model: 0x03 is CW on the IC-9700 but CW-R on the
// FT-847.
std::optional<std::string_view> mode_name_of(const ModelInfo& info, int code) {
    for (const ModeEntry& mode : info.modes) {
        if (mode.code == code) {
            return mode.name;
        }
    }
    return std::nullopt;
}

bool in_bands(const ModelInfo& info, std::int64_t hz) {
    // One matching band is enough, and both edges count: the IC-9700 takes 148000000 Hz but not
    // 148000001 Hz.
    return std::any_of(info.bands.begin(), info.bands.end(),
                       [hz](const Band& band) { return hz >= band.low && hz <= band.high; });
}

}  // namespace rigmock::radios
