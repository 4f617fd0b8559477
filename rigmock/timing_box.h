// A spin box for the reply timing that takes any typed text, so that Connect can judge it.
#pragma once

#include <QAbstractSpinBox>

namespace rigmock {

// The arrows step a whole number within [minimum, maximum]; typing is never refused, because
// an out-of-range value or letters must reach the check on Connect and its dialog.
class TimingBox final : public QAbstractSpinBox {
  public:
    TimingBox(int minimum, int maximum, int initial, QWidget* parent = nullptr);

    void stepBy(int steps) override;

  protected:
    StepEnabled stepEnabled() const override;

  private:
    int current_or_minimum() const;

    int minimum_;
    int maximum_;
};

}  // namespace rigmock
