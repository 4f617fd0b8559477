// The tracking plot's controls beside "Save log": show or hide the plot, and clear it.
#pragma once

#include <QWidget>

class QCheckBox;
class QPushButton;

namespace rigmock {

class TrackingPlot;

class PlotControls final : public QWidget {
  public:
    explicit PlotControls(TrackingPlot& plot, QWidget* parent = nullptr);

    QCheckBox* show_switch() const { return show_; }
    QPushButton* clear_button() const { return clear_; }

  private:
    QCheckBox* show_ = nullptr;
    QPushButton* clear_ = nullptr;
};

}  // namespace rigmock
