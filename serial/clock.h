// The monotonic clock seam: the steady clock in the programs, a clock the test moves in tests.
#pragma once

#include <chrono>

namespace kavrel::serial {

class Clock {
  public:
    virtual ~Clock() = default;
    // Monotonic time in seconds; only differences mean anything. Safe to call from any thread.
    virtual double now() const = 0;
};

class SteadyClock final : public Clock {
  public:
    double now() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace kavrel::serial
