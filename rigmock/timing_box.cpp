// A spin box for the reply timing that takes any typed text.
#include "rigmock/timing_box.h"

#include <QLineEdit>
#include <algorithm>

namespace rigmock {

// Edits a number as free text and holds no value of its own: the arrows and their enabled state
// read the text afresh on each call. Typed text therefore stays as it is until a step rewrites it
// with a number in range.
TimingBox::TimingBox(int minimum, int maximum, int initial, QWidget* parent)
    : QAbstractSpinBox(parent), minimum_(minimum), maximum_(maximum) {
    lineEdit()->setText(QString::number(initial));
}

int TimingBox::current_or_minimum() const {
    bool ok = false;
    const int value = text().trimmed().toInt(&ok);
    return ok ? std::clamp(value, minimum_, maximum_) : minimum_;
}

void TimingBox::stepBy(int steps) {
    // Adding in long long keeps a large step count from overflowing int before the clamp.
    const long long stepped = static_cast<long long>(current_or_minimum()) + steps;
    const auto value = static_cast<int>(std::clamp<long long>(stepped, minimum_, maximum_));
    lineEdit()->setText(QString::number(value));
    selectAll();
}

QAbstractSpinBox::StepEnabled TimingBox::stepEnabled() const {
    const int value = current_or_minimum();
    StepEnabled enabled = StepNone;
    if (value > minimum_) {
        enabled |= StepDownEnabled;
    }
    if (value < maximum_) {
        enabled |= StepUpEnabled;
    }
    return enabled;
}

}  // namespace rigmock
