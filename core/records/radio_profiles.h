// The PC's radio profiles, the active model and the Icom interface, and their settings.ini
// sections.
#pragma once

#include <QString>
#include <array>

#include "core/records/radio_models.h"
#include "core/store/ini_store.h"

namespace kavrel::records {

struct RadioProfiles {
    // One profile per model, indexed by wire number; empty until settings.ini has been read.
    std::array<RadioProfile, RADIO_MODEL_COUNT> profiles{};
    RadioModel active_radio_model = RadioModel::Ic820h;
    // Shared by both Icom models; kept while a non-Icom model is active.
    int icom_connection = ICOM_CONNECTION_USB;

    RadioProfile& profile(RadioModel model) { return profiles[radio_index(model)]; }
    const RadioProfile& profile(RadioModel model) const { return profiles[radio_index(model)]; }
    RadioProfile& active_profile() { return profile(active_radio_model); }
    const RadioProfile& active_profile() const { return profile(active_radio_model); }

    bool operator==(const RadioProfiles&) const = default;

  private:
    static std::size_t radio_index(RadioModel model) { return static_cast<std::size_t>(model); }
};

// The four default profiles, IC-820H active on USB: what a missing settings.ini gives.
RadioProfiles default_radio_profiles();

// "Radio_" followed by the model identifier.
QString radio_profile_section(RadioModel model);

// Reads the radio state from settings.ini. A missing or invalid value falls back to its default
// instead of failing: an unknown model gives IC-820H; a missing interface gives COM for IC-9700
// and USB otherwise, and any text but "0" or "1" gives USB; a baud that is not one of the model's
// rates and an address that is no hexadecimal number inside the model's range give the model's
// defaults. Addresses come back as "0x" and two upper-case digits; non-Icom addresses are empty.
RadioProfiles read_local_radio_profiles(const store::IniStore& ini);

// Puts the radio state into the Radio section and the four Radio_ sections (IC-820H, FT-847,
// IC-9700, TS-2000), creating missing sections at the end. Throws store::StoreError when the
// store refuses a value.
void write_radio_profiles(store::IniStore& ini, const RadioProfiles& radio);

}  // namespace kavrel::records
