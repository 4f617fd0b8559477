// The simulated Yaesu FT-847: CAT on and off, satellite mode, and the SAT RX and SAT TX sides a
// satellite-tracking controller steers with the 5-byte binary CAT commands.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rigmock/radios/ft847/ft847_frames.h"
#include "rigmock/radios/served_radio.h"

namespace rigmock::ft847 {

struct Ft847Side {
    std::int64_t frequency = 0;
    int mode = 0;
    bool operator==(const Ft847Side&) const = default;
};

// One command's answer: the reply bytes (empty for every set, as the radio sends none) and what
// both mean, for the log.
struct Ft847Exchange {
    std::string reply;
    std::string asked;
    std::string answered;
};

class Ft847Radio final : public radios::ServedRadio {
  public:
    Ft847Radio();

    Ft847Exchange answer(const Command& command);

    const Ft847Side& side(int index) const { return sides_[static_cast<std::size_t>(index)]; }
    Ft847Side& side(int index) { return sides_[static_cast<std::size_t>(index)]; }
    bool cat_on() const { return cat_on_; }
    bool satellite() const { return satellite_; }
    void set_cat(bool on) { cat_on_ = on; }
    void set_satellite(bool on) { satellite_ = on; }
    // A set-frequency command the side took.
    void count_frequency_set(int index) { ++frequency_sets_[static_cast<std::size_t>(index)]; }

    const radios::ModelInfo& info() const override;
    void start_connection() override;
    bool expire(double now, radios::RadioLine& line) override;
    void take(std::string_view bytes, double now, radios::RadioLine& line) override;
    void apply(const Action& change, radios::RadioLine& line) override;
    StateRecord state() const override;

  private:
    // Main and SAT RX are one side here: the downlink the controller tunes.
    std::array<Ft847Side, 2> sides_{};
    bool cat_on_ = false;
    bool satellite_ = false;
    std::array<std::uint64_t, 2> frequency_sets_{};  // since the connection opened
    Ft847Frames frames_;
    std::vector<Command> commands_;
};

}  // namespace rigmock::ft847
