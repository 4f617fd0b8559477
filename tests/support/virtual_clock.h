// A monotonic clock that moves only when a test (or the scripted device) moves it.
#pragma once

#include "serial/clock.h"

namespace kavrel::testing {

class VirtualClock final : public serial::Clock {
  public:
    double now() const override { return now_; }
    void advance(double seconds) { now_ += seconds; }

  private:
    double now_ = 1000.0;
};

}  // namespace kavrel::testing
