// Work a window's start-up may leave until its first frame is on screen: run once, just after
// that frame, or at once when input reaches the program before then, so that no click or key
// ever finds the work undone.
#pragma once

#include <functional>

class QWidget;

namespace kavrel::widgets {

// Runs `work` once: after `window` has painted itself for the first time, or before the first
// input or close event of the application if that comes sooner. Nothing runs if the window is
// destroyed first.
void after_first_frame(QWidget& window, std::function<void()> work);

}  // namespace kavrel::widgets
