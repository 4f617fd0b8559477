// The simulated Icom transceivers (IC-9700, IC-820H): two bands with two VFOs each, answering the
// CI-V commands a satellite-tracking controller sends.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rigmock/radios/civ/civ_frames.h"
#include "rigmock/radios/served_radio.h"

namespace rigmock::civ {

// What sets one Icom model apart from the other.
struct IcomFeatures {
    radios::RadioModel model = radios::RadioModel::Ic9700;
    unsigned char transceiver_id = 0;  // what 19 00 reports
    bool four_byte_set = false;        // 05 also takes the lower eight digits alone
    bool targeted = false;             // 25 and 26 on the selected or unselected band
    bool satellite = false;            // 16 5A
    bool data_mode = false;            // 1A 06
};

const IcomFeatures& ic9700_features();
const IcomFeatures& ic820h_features();

// The line settings the window chooses before a connection.
struct CivOptions {
    unsigned char address = 0;
    bool echo = true;         // the bus gives the controller back every byte it sent
    bool transceive = false;  // manual changes are broadcast unasked
};

struct IcomVfo {
    std::int64_t frequency = 0;
    int mode = 0;
    int filter = 1;
    bool data = false;
    bool operator==(const IcomVfo&) const = default;
};

struct IcomBand {
    std::array<IcomVfo, 2> vfos{};
    int vfo = 0;  // 0: VFO A, 1: VFO B
    bool operator==(const IcomBand&) const = default;
};

// One frame's answer: the reply frame (empty when none) and what both mean, for the log.
struct CivExchange {
    std::string reply;
    std::string asked;
    std::string answered;
};

class IcomRadio final : public radios::ServedRadio {
  public:
    explicit IcomRadio(const IcomFeatures& features);

    void set_options(const CivOptions& options) { options_ = options; }
    const CivOptions& options() const { return options_; }

    // The answer to one frame addressed to this radio.
    CivExchange answer(const Frame& frame);

    const IcomBand& band(int side) const { return bands_[static_cast<std::size_t>(side)]; }
    int selected() const { return selected_; }
    bool split() const { return split_; }
    bool satellite() const { return satellite_; }

    const radios::ModelInfo& info() const override;
    void start_connection() override;
    bool expire(double now, radios::RadioLine& line) override;
    void take(std::string_view bytes, double now, radios::RadioLine& line) override;
    void apply(const Action& change, radios::RadioLine& line) override;
    StateRecord state() const override;

    // Used by the command handlers.
    IcomVfo& current(int side) {
        IcomBand& b = bands_[static_cast<std::size_t>(side)];
        return b.vfos[static_cast<std::size_t>(b.vfo)];
    }
    const IcomFeatures& features() const { return features_; }
    void select_band(int side) { selected_ = side; }
    void select_vfo(int vfo) { bands_[static_cast<std::size_t>(selected_)].vfo = vfo; }
    void exchange_bands() { std::swap(bands_[0], bands_[1]); }
    void set_split(bool on) { split_ = on; }
    void set_satellite(bool on) { satellite_ = on; }
    // A set-frequency command the side took; the count belongs to the side, not to the band
    // that happens to be there, so exchanging bands does not move it.
    void count_frequency_set(int side) { ++frequency_sets_[static_cast<std::size_t>(side)]; }

  private:
    void handle_frame(const Frame& frame, radios::RadioLine& line, bool& stopped);
    // A frame from the radio's address to `to` (the sender, or 00 for every station).
    std::string frame_to(unsigned char to, std::string_view payload) const;

    const IcomFeatures& features_;
    CivOptions options_;
    std::array<IcomBand, 2> bands_{};
    int selected_ = 0;
    bool split_ = false;
    bool satellite_ = false;
    std::array<std::uint64_t, 2> frequency_sets_{};  // since the connection opened
    CivFrames frames_;
    std::vector<Item> items_;
};

}  // namespace rigmock::civ
