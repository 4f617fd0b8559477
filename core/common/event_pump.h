// The event pump seam: lets the window process its pending events from inside a handler.
#pragma once

#include <functional>

namespace kavrel {

using EventPump = std::function<void()>;

}  // namespace kavrel
