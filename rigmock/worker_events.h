// What the serial worker and the window hand each other: events one way, manual changes the other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "rigmock/queues.h"
#include "rigmock/radio.h"
#include "rigmock/radios/served_radio.h"

namespace rigmock {

enum class EventKind { Opened, State, Log, Heartbeat, Error, Closed };

// The worker's liveness and counters, at most once a second.
struct Heartbeat {
    double updated = 0.0;           // the worker's monotonic time when sent
    std::optional<double> last_rx;  // monotonic time of the last read that returned bytes
    std::uint64_t received = 0;     // bytes read
    std::uint64_t sent = 0;         // reply bytes written
    std::uint64_t commands = 0;     // frames handled
    std::uint64_t faults = 0;       // faults injected

    bool operator==(const Heartbeat&) const = default;
};

// Text is UTF-8; "closed" carries nothing. A state is a RadioState for the TS-2000 and a
// SidesState for the other radios.
using EventData = std::variant<std::monostate, std::string, RadioState, Heartbeat, SidesState>;

struct Event {
    EventKind kind = EventKind::Closed;
    EventData data;
};

using EventQueue = ThreadSafeQueue<Event>;
using ActionQueue = ThreadSafeQueue<Action>;

}  // namespace rigmock
