// What the serial worker and the window hand each other: events one way, manual changes the other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "rigmock/queues.h"
#include "rigmock/radio.h"

namespace rigmock {

enum class EventKind { Opened, State, Log, Heartbeat, Error, Closed };

// The worker's liveness and counters, at most once a second.
struct Heartbeat {
    double updated = 0.0;           // the worker's monotonic time when sent
    std::optional<double> last_rx;  // monotonic time of the last read that returned bytes
    std::uint64_t received = 0;     // bytes read
    std::uint64_t sent = 0;         // reply bytes written
    std::uint64_t commands = 0;     // frames handled

    bool operator==(const Heartbeat&) const = default;
};

// Text is UTF-8; "closed" carries nothing.
using EventData = std::variant<std::monostate, std::string, RadioState, Heartbeat>;

struct Event {
    EventKind kind = EventKind::Closed;
    EventData data;
};

// A manual change of one side: 0 for RX / VFO A, 1 for TX / VFO B.
struct Action {
    int side = 0;
    std::int64_t frequency = 0;
    int mode = 0;

    bool operator==(const Action&) const = default;
};

using EventQueue = ThreadSafeQueue<Event>;
using ActionQueue = ThreadSafeQueue<Action>;

}  // namespace rigmock
