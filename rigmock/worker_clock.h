// The monotonic clock the serial worker and the window share: the steady clock in the program,
// a clock the test moves in tests.
#pragma once

#include <chrono>

namespace rigmock {

class Clock {
  public:
    virtual ~Clock() = default;
    // Monotonic time in seconds; only differences mean anything. Called from both threads.
    virtual double now() const = 0;
};

class SteadyClock final : public Clock {
  public:
    double now() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace rigmock
