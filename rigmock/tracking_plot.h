// The tracking plot: both steered sides' offsets over the last 15 minutes, drawn with QPainter,
// repainted at most ten times a second however fast the states come.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>

#include "rigmock/tracking_trace.h"
#include "serial/clock.h"

namespace rigmock {

// The shortest time between two repaints, in milliseconds.
inline constexpr int PLOT_REPAINT_MS = 100;
// While nothing new comes, the time axis still scrolls on at this pace.
inline constexpr double PLOT_SCROLL_SECONDS = 1.0;

class TrackingPlot final : public QWidget {
  public:
    explicit TrackingPlot(const kavrel::serial::Clock& clock, QWidget* parent = nullptr);

    // The names the legend gives the two sides.
    void set_side_names(const QString& first, const QString& second);
    // A state record's two frequencies, as the window takes it from the worker.
    void take(const std::array<std::int64_t, 2>& frequencies, PointKind kind);
    // A new connection: the first state then only tells where the sides stand.
    void restart();
    void clear();
    // Called on every tick of the window: drops old points and lets the time axis scroll.
    void advance();

    const TrackingTrace& trace() const { return trace_; }
    std::array<QString, 2> side_names() const { return names_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void request_repaint();

    const kavrel::serial::Clock& clock_;
    TrackingTrace trace_;
    std::array<QString, 2> names_;
    QTimer repaint_timer_;
    double painted_at_ = 0.0;
};

}  // namespace rigmock
