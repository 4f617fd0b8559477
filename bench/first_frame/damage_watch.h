// Watches the X server's root window for the first drawing any client makes, through the X
// DAMAGE extension: what the first-frame benchmark times a program's start-up to.
#pragma once

#include <chrono>
#include <optional>
#include <string>

struct xcb_connection_t;

namespace kavrel::bench {

class DamageWatch {
  public:
    // Connects to the display named by DISPLAY; `problem()` tells why when that fails.
    DamageWatch();
    ~DamageWatch();
    DamageWatch(const DamageWatch&) = delete;
    DamageWatch& operator=(const DamageWatch&) = delete;

    bool ready() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }

    // Forgets all drawing reported so far: waits `settle` for late reports (a closed window's
    // area being redrawn), drops them and empties the damage.
    void reset(std::chrono::milliseconds settle);
    // Waits up to `timeout` for the next drawing anywhere on the screen; true when it came.
    bool wait_for_damage(std::chrono::milliseconds timeout);

  private:
    // Takes every event waiting; true if one of them reported damage.
    bool drain();

    xcb_connection_t* connection_ = nullptr;
    unsigned damage_ = 0;
    unsigned notify_event_ = 0;
    std::string problem_;
};

}  // namespace kavrel::bench
