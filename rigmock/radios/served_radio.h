// What the serial worker serves: any radio model behind one interface, with the line it talks
// through. The worker owns the port, the pacing and the counters; a radio owns its framer, its
// state and what its frames mean.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "rigmock/radio.h"
#include "rigmock/radios/radio_models.h"

namespace rigmock {

// A manual change of one side: 0 for RX / VFO A / Main / SAT RX, 1 for TX / VFO B / Sub / SAT TX.
// The mode is the code the model's own protocol uses (radios::ModelInfo::modes).
struct Action {
    int side = 0;
    std::int64_t frequency = 0;
    int mode = 0;

    bool operator==(const Action&) const = default;
};

// The state of a radio that is not the TS-2000: the two sides the device steers, and the flags
// a tracking controller relies on. Copies only, safe to hand to another thread.
struct SidesState {
    radios::RadioModel model = radios::RadioModel::Ic9700;
    std::array<std::int64_t, 2> frequencies{};
    std::array<int, 2> modes{};
    bool satellite = false;
    int selected_side = -1;  // the Icom's selected band; -1 where the radio has none
    bool cat_on = true;      // false while an FT-847 ignores everything but CAT ON
    // Set-frequency commands the radio took for each side since the connection opened, a set
    // to the same frequency included; refused sets and manual changes are not counted.
    std::array<std::uint64_t, 2> frequency_sets{};
    bool operator==(const SidesState&) const = default;
};

using StateRecord = std::variant<RadioState, SidesState>;

// Where one side (0 or 1) stands: RX and TX for the TS-2000, the two steered sides otherwise.
inline std::int64_t side_frequency(const StateRecord& state, int side) {
    if (const auto* ts2000 = std::get_if<RadioState>(&state)) {
        return side == 0 ? ts2000->rx : ts2000->tx;
    }
    return std::get<SidesState>(state).frequencies.at(static_cast<std::size_t>(side));
}

// The mode code one side (0 or 1) is set to, in the model's own protocol.
inline int side_mode(const StateRecord& state, int side) {
    if (const auto* ts2000 = std::get_if<RadioState>(&state)) {
        return side == 0 ? ts2000->rx_mode : ts2000->tx_mode;
    }
    return std::get<SidesState>(state).modes.at(static_cast<std::size_t>(side));
}

namespace radios {

enum class Pace {
    Reply,  // after the response delay, with the character gap
    AtOnce  // straight away in one piece, as the wire itself would (a bus echo)
};

// The worker's side of a connection, as a radio sees it while it handles bytes.
class RadioLine {
  public:
    virtual void log(std::string_view line) = 0;
    // One more frame handled: a valid frame, a discarded one or a restored command.
    virtual void count_frame() = 0;
    // Writes bytes through the one place every reply goes; false when the stop event cut it
    // short, and then the radio handles nothing more of this read.
    virtual bool send(std::string_view bytes, Pace pace) = 0;
    virtual void put_state() = 0;
    // The worker's monotonic clock, in seconds.
    virtual double now() const = 0;

  protected:
    ~RadioLine() = default;
};

// One radio model with its state, which lives for the whole run, and its framer, which starts
// afresh with every connection. Only the worker thread touches it while a worker runs.
class ServedRadio {
  public:
    virtual ~ServedRadio() = default;

    virtual const ModelInfo& info() const = 0;
    // Forgets any partial frame.
    virtual void start_connection() = 0;
    // Drops a partial frame after more than the expiry without bytes; true if it did.
    virtual bool expire(double now, RadioLine& line) = 0;
    // Bytes read from the line at time `now`: frames are logged, answered and reported.
    virtual void take(std::string_view bytes, double now, RadioLine& line) = 0;
    // A manual change from the window, already checked there.
    virtual void apply(const Action& change, RadioLine& line) = 0;
    virtual StateRecord state() const = 0;
};

}  // namespace radios
}  // namespace rigmock
