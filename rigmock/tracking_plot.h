// The tracking plot: both steered sides' offsets over the last 15 minutes, drawn with QPainter,
// repainted at most ten times a second however fast the states come.
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "rigmock/plot_axes.h"

#include "rigmock/tracking_trace.h"
#include "serial/clock.h"

namespace rigmock {

// The shortest time between two repaints, in milliseconds.
inline constexpr int PLOT_REPAINT_MS = 100;
// While nothing new comes, the time axis still scrolls on at this pace.
inline constexpr double PLOT_SCROLL_SECONDS = 1.0;

struct LegendEntry {
    QString text;
    QColor colour;
    bool manual = false;
};

// Where one repaint draws: the chart's rectangle, its offset range and steps, and the time.
struct ChartFrame {
    QRectF chart;
    AxisRange range;
    double step = 1.0;
    int label_width = 0;
    int time_ticks = 1;
    int metrics_height = 0;
    double now = 0.0;
    bool empty = true;

    double x_of(double time) const;
    double y_of(double offset) const;
};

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
    std::vector<LegendEntry> legend_entries() const;
    ChartFrame chart_frame(const QFontMetrics& metrics, const QRect& below_legend,
                           double now) const;
    void draw_axes(QPainter& painter, const ChartFrame& frame, int labels_left) const;
    static void draw_side(QPainter& painter, const ChartFrame& frame,
                          const std::deque<TracePoint>& points, const QColor& colour);

    const kavrel::serial::Clock& clock_;
    TrackingTrace trace_;
    std::array<QString, 2> names_;
    QTimer repaint_timer_;
    double painted_at_ = 0.0;
};

}  // namespace rigmock
