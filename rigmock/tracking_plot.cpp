// The tracking plot: a coalescing repaint timer and the drawing of legend, axes and traces.
#include "rigmock/tracking_plot.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "rigmock/frequency_text.h"
#include "rigmock/plot_axes.h"

namespace rigmock {

namespace {

// Turns state records into a scrolling chart. Records go into the trace, and a change there asks
// for a repaint through a single-shot timer, so a burst of changes costs one paint. A paint reads
// the clock once, draws the legend first because its height decides where the chart can start,
// measures a ChartFrame from the room left, and then draws axes, lines and markers through that
// frame's two mappings. The frame is built anew for each paint, so the scale follows the points
// still held.
constexpr char ACCESSIBLE_NAME[] = "Tracking plot / 追尾グラフ";
constexpr char MANUAL_LEGEND[] = "Manual change / 手動変更";
constexpr char BASE_PREFIX[] = "0 = ";
constexpr char EMPTY_HINT[] =
    "The controller's frequency changes appear here / "
    "コントローラーの周波数変更がここに表示されます";
constexpr int MIN_WIDTH = 300;
constexpr int MIN_HEIGHT = 130;
constexpr int PAD = 6;
constexpr int MARKER_RADIUS = 2;
constexpr int MANUAL_MARKER_RADIUS = 5;
constexpr int SWATCH_WIDTH = 18;
constexpr int LEGEND_GAP = 14;
constexpr int OFFSET_TICKS = 6;
constexpr int MIN_OFFSET_TICKS = 2;
constexpr int MIN_TIME_TICK_PX = 60;
// Indexed by side, for the legend and the traces alike, so that a name and its line share a
// colour.
constexpr std::array<QRgb, 2> SIDE_COLOURS{0x1f5fbf, 0xd0501a};
constexpr QRgb GRID_COLOUR = 0xe4e4e4;
constexpr QRgb ZERO_COLOUR = 0xa0a0a0;
constexpr QRgb TEXT_COLOUR = 0x303030;

void draw_marker(QPainter& painter, QPointF at, const QColor& colour, PointKind kind) {
    if (kind == PointKind::Manual) {
        const double r = MANUAL_MARKER_RADIUS;
        const QPointF diamond[4] = {at + QPointF(0, -r), at + QPointF(r, 0), at + QPointF(0, r),
                                    at + QPointF(-r, 0)};
        painter.setPen(QPen(Qt::black, 1.5));
        painter.setBrush(Qt::white);
        painter.drawPolygon(diamond, 4);
        // The side's colour is only a dot in the middle of the diamond, drawn last so that the
        // white fill does not cover it.
        painter.setPen(QPen(colour, 2));
        painter.drawPoint(at);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(at, MARKER_RADIUS, MARKER_RADIUS);
}

// The legend's entries laid left to right, on further lines where the width runs out; the
// height it takes comes back.
int draw_legend(QPainter& painter, const QRect& area, const std::vector<LegendEntry>& entries) {
    const QFontMetrics metrics = painter.fontMetrics();
    const int line_height = metrics.height();
    int x = area.left();
    int y = area.top();
    for (const LegendEntry& entry : entries) {
        const int width = SWATCH_WIDTH + 4 + metrics.horizontalAdvance(entry.text);
        // An entry at the start of a line is never wrapped, so one wider than the whole area is
        // drawn there instead of leaving an empty line above it.
        if (x > area.left() && x + width > area.right()) {
            x = area.left();
            y += line_height;
        }
        const QPointF middle(x + SWATCH_WIDTH / 2.0, y + line_height / 2.0);
        if (!entry.manual) {
            painter.setPen(QPen(entry.colour, 2));
            painter.drawLine(QPointF(x, middle.y()), QPointF(x + SWATCH_WIDTH, middle.y()));
        }
        draw_marker(painter, middle, entry.colour,
                    entry.manual ? PointKind::Manual : PointKind::Controller);
        painter.setPen(QColor(TEXT_COLOUR));
        painter.drawText(QRect(x + SWATCH_WIDTH + 4, y, width, line_height),
                         Qt::AlignLeft | Qt::AlignVCenter, entry.text);
        // A text 100 px wide makes an entry of 18 + 4 + 100 = 122 px, and the next one starts 136
        // px further on.
        x += width + LEGEND_GAP;
    }
    return y + line_height - area.top();
}

// A side's line with at most four vertices in a pixel column: where its points enter the column,
// their lowest and highest, and where they leave. Thousands of points then draw as fast as a few
// hundred, and no peak is lost.
class ColumnPath {
  public:
    // Closes the open column first, so that its vertices still belong to the old line. The new
    // start opens no column, so a segment of one point adds no visible line and shows only through
    // its marker.
    void move_to(QPointF point) {
        flush();
        path_.moveTo(point);
    }

    void line_to(QPointF point) {
        const double column = std::floor(point.x());
        // Points must come in time order: only the column being filled is remembered, and a point
        // in another one closes it for good.
        if (open_ && column == column_) {
            low_ = std::max(low_, point.y());
            high_ = std::min(high_, point.y());
            last_ = point;
            return;
        }
        flush();
        open_ = true;
        column_ = column;
        first_ = last_ = point;
        low_ = high_ = point.y();
    }

    // The last column is still pending when the points run out; without this flush the line would
    // stop short of it.
    QPainterPath finish() {
        flush();
        return path_;
    }

  private:
    void flush() {
        if (!open_) {
            return;
        }
        path_.lineTo(first_);
        if (first_ != last_) {
            // The extremes are drawn as one vertical stroke at the column's first x. Points at y
            // 50, 80, 20 and 60 in one column become the vertices 50, 80, 20, 60.
            path_.lineTo(first_.x(), low_);
            path_.lineTo(first_.x(), high_);
            path_.lineTo(last_);
        }
        open_ = false;
    }

    QPainterPath path_;
    bool open_ = false;
    double column_ = 0.0;
    QPointF first_;
    QPointF last_;
    double low_ = 0.0;   // the largest y: the lowest on the screen
    double high_ = 0.0;  // the smallest y
};

}  // namespace

TrackingPlot::TrackingPlot(const kavrel::serial::Clock& clock, QWidget* parent)
    : QWidget(parent), clock_(clock) {
    setObjectName(QStringLiteral("tracking_plot"));
    setAccessibleName(QString::fromUtf8(ACCESSIBLE_NAME));
    setMinimumSize(MIN_WIDTH, MIN_HEIGHT);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // request_repaint relies on the timer going inactive after it fires; a repeating timer would
    // stay active and repaint on and on after the first request.
    repaint_timer_.setSingleShot(true);
    repaint_timer_.setInterval(PLOT_REPAINT_MS);
    QObject::connect(&repaint_timer_, &QTimer::timeout, this, [this] { update(); });
}

void TrackingPlot::set_side_names(const QString& first, const QString& second) {
    names_ = {first, second};
    request_repaint();
}

void TrackingPlot::take(const SidesReading& reading, PointKind kind) {
    // The trace is stamped from the same clock that paintEvent reads, since x_of compares the two
    // times. A record that adds no point changes nothing on the plot and asks for no repaint.
    if (trace_.take(reading, clock_.now(), kind)) {
        request_repaint();
    }
}

// Points and bases stay, so the picture does not change and no repaint is needed.
void TrackingPlot::restart() {
    trace_.restart();
}

void TrackingPlot::clear() {
    trace_.clear();
    request_repaint();
}

void TrackingPlot::advance() {
    const double now = clock_.now();
    // Done even while the plot is hidden, so that old points do not stay in memory until it is
    // shown again.
    trace_.drop_old(now);
    // Any paint sets painted_at_, so new points put the scroll off too. After a paint at 100.0 a
    // tick at 100.9 does nothing, and one at 101.0 asks for a repaint.
    if (isVisible() && now - painted_at_ >= PLOT_SCROLL_SECONDS) {
        request_repaint();
    }
}

// The first request starts the timer; the ones that come while it runs ride on it.
void TrackingPlot::request_repaint() {
    // QTimer::start on a running timer begins its interval again, so without this test changes
    // coming faster than the interval would put the repaint off for as long as they kept coming.
    if (!repaint_timer_.isActive()) {
        repaint_timer_.start();
    }
}

void TrackingPlot::paintEvent(QPaintEvent*) {
    const double now = clock_.now();
    painted_at_ = now;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(ZERO_COLOUR));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect inside = rect().adjusted(PAD, PAD, -PAD, -PAD);
    const int legend_height = draw_legend(painter, inside, legend_entries());
    const ChartFrame frame =
        chart_frame(painter.fontMetrics(), inside.adjusted(0, legend_height, 0, 0), now);
    // The legend can use up the height: with 15 px text lines and 38 px left below it, the chart
    // gets 38 - 6 - 30 - 2 = 0 px, and only the legend is drawn.
    if (frame.chart.width() < 1 || frame.chart.height() < 1) {
        return;
    }
    draw_axes(painter, frame, inside.left());
    if (frame.empty) {
        // On a white ground of its own, so that the zero line does not run through it.
        const int flags = Qt::AlignCenter | Qt::TextWordWrap;
        const QString hint = QString::fromUtf8(EMPTY_HINT);
        const QRectF room = frame.chart.adjusted(PAD, PAD, -PAD, -PAD);
        const QRectF used = painter.boundingRect(room, flags, hint);
        painter.fillRect(used.adjusted(-PAD, -PAD / 2.0, PAD, PAD / 2.0), Qt::white);
        painter.setPen(QColor(TEXT_COLOUR));
        painter.drawText(room, flags, hint);
        return;
    }
    // Set after the axes, whose labels lie outside it. The margin leaves room for the marker of a
    // point right at the chart's edge, while a point that has just passed the span but is not yet
    // dropped cannot run on into the offset labels.
    painter.setClipRect(frame.chart.adjusted(-MANUAL_MARKER_RADIUS, -MANUAL_MARKER_RADIUS,
                                             MANUAL_MARKER_RADIUS, MANUAL_MARKER_RADIUS));
    for (int side = 0; side < 2; ++side) {
        draw_side(painter, frame, trace_.points(side),
                  QColor(SIDE_COLOURS[static_cast<std::size_t>(side)]));
    }
}

std::vector<LegendEntry> TrackingPlot::legend_entries() const {
    std::vector<LegendEntry> legend;
    for (int side = 0; side < 2; ++side) {
        QString text = names_[static_cast<std::size_t>(side)];
        // A side without a base shows its name alone. After a re-base this is the newest base,
        // while the points before it keep the offsets they were given from the earlier one.
        if (const auto base = trace_.base(side)) {
            text += QStringLiteral(" (") + QLatin1String(BASE_PREFIX) +
                    QString::fromStdString(grouped_frequency(*base)) + QStringLiteral(" Hz)");
        }
        legend.push_back({text, QColor(SIDE_COLOURS[static_cast<std::size_t>(side)]), false});
    }
    legend.push_back({QString::fromUtf8(MANUAL_LEGEND), QColor(TEXT_COLOUR), true});
    return legend;
}

// The chart's place below the legend: the offset labels on its left, half a line free above and
// below it for the labels of its top and bottom lines, and the time labels under that.
ChartFrame TrackingPlot::chart_frame(const QFontMetrics& metrics, const QRect& below_legend,
                                     double now) const {
    ChartFrame frame;
    frame.now = now;
    frame.metrics_height = metrics.height();
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    for (int side = 0; side < 2; ++side) {
        for (const TracePoint& point : trace_.points(side)) {
            low = std::min(low, static_cast<double>(point.offset_hz));
            high = std::max(high, static_cast<double>(point.offset_hz));
        }
    }
    // Without any point low is still the largest double and high the lowest, so low > high. A
    // single point makes them equal, which does not count as empty.
    frame.empty = low > high;
    const int line = metrics.height();
    // Taken off are the padding, half a line above and half below the chart, a full line for the
    // time labels and a gap of 2 px, the same sums that draw_axes uses to place those labels. With
    // 16 px lines, 200 px leave 200 - 6 - 32 - 2 = 160.
    const double chart_height = below_legend.height() - PAD - 2.0 * line - 2.0;
    // A short plot gets fewer offset lines, so that their labels stay a line and a half apart.
    const int offset_ticks =
        std::clamp(static_cast<int>(chart_height / (1.5 * line)), MIN_OFFSET_TICKS, OFFSET_TICKS);
    // y_of divides by the width of this range, so it must not be zero even when low and high are
    // the same, as with one point or none.
    frame.range = offset_range(frame.empty ? 0.0 : low, frame.empty ? 0.0 : high, offset_ticks);
    frame.step = tick_step(frame.range.high - frame.range.low, offset_ticks);
    // The chart's left edge depends on the widest label, and the labels on the range and step, so
    // these have to be settled first.
    frame.label_width = 0;
    for (const double tick : ticks(frame.range, frame.step)) {
        frame.label_width =
            std::max(frame.label_width, metrics.horizontalAdvance(offset_label(tick, frame.step)));
    }
    // The label at "now" is centred on the chart's right edge, so half a label's width is kept
    // free beyond it.
    const int time_width = metrics.horizontalAdvance(time_label(TRACE_SPAN_SECONDS));
    frame.chart =
        QRectF(below_legend.left() + frame.label_width + PAD, below_legend.top() + PAD + line / 2.0,
               below_legend.width() - frame.label_width - PAD - time_width / 2.0, chart_height);
    // At least 1, however narrow the chart. With 50 px labels a tick needs max(60, 56) = 60 px, so
    // a 640 px chart takes 10.
    frame.time_ticks = std::max(
        1, static_cast<int>(frame.chart.width()) / std::max(MIN_TIME_TICK_PX, time_width + PAD));
    return frame;
}

void TrackingPlot::draw_axes(QPainter& painter, const ChartFrame& frame, int labels_left) const {
    const double line = frame.metrics_height;
    for (const double tick : ticks(frame.range, frame.step)) {
        const double y = frame.y_of(tick);
        painter.setPen(QColor(tick == 0.0 ? ZERO_COLOUR : GRID_COLOUR));
        painter.drawLine(QPointF(frame.chart.left(), y), QPointF(frame.chart.right(), y));
        painter.setPen(QColor(TEXT_COLOUR));
        painter.drawText(QRectF(labels_left, y - line / 2.0, frame.label_width, line),
                         Qt::AlignRight | Qt::AlignVCenter, offset_label(tick, frame.step));
    }
    const double seconds_step = time_step(TRACE_SPAN_SECONDS, frame.time_ticks);
    const double labels_top = frame.chart.bottom() + line / 2.0 + 2.0;
    // Counted back from now, so the grid lines stand still while the traces move left past them. A
    // step of 300 s gives lines at 0, 300, 600 and 900; the step must be above zero or the loop
    // would not end.
    for (double before = 0.0; before <= TRACE_SPAN_SECONDS; before += seconds_step) {
        const double x = frame.x_of(frame.now - before);
        painter.setPen(QColor(GRID_COLOUR));
        painter.drawLine(QPointF(x, frame.chart.top()), QPointF(x, frame.chart.bottom()));
        const QString label = time_label(before);
        const double width = painter.fontMetrics().horizontalAdvance(label);
        painter.setPen(QColor(TEXT_COLOUR));
        painter.drawText(QRectF(x - width / 2.0, labels_top, width, line), Qt::AlignCenter, label);
    }
}

// One side: its line, broken where it was started afresh; a dotted hold from its last point to
// now; its markers on top.
void TrackingPlot::draw_side(QPainter& painter, const ChartFrame& frame,
                             const std::deque<TracePoint>& points, const QColor& colour) {
    if (points.empty()) {
        return;
    }
    const auto at = [&frame](const TracePoint& point) {
        return QPointF(frame.x_of(point.time), frame.y_of(static_cast<double>(point.offset_hz)));
    };
    ColumnPath path;
    for (std::size_t index = 0; index < points.size(); ++index) {
        // The first point held may come from the middle of a segment, because the trace drops its
        // oldest points; it has to open the path even without the flag.
        if (index == 0 || points[index].starts_segment) {
            path.move_to(at(points[index]));
        } else {
            path.line_to(at(points[index]));
        }
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, 1.5));
    painter.drawPath(path.finish());
    const QPointF last = at(points.back());
    painter.setPen(QPen(colour, 1, Qt::DotLine));
    // A record that repeats the frequency adds no point, so the last offset is carried on to the
    // right edge, which stands for now.
    painter.drawLine(last, QPointF(frame.chart.right(), last.y()));
    // A dot that would land within a pixel of the one before adds nothing to the picture.
    std::optional<QPointF> drawn;
    for (const TracePoint& point : points) {
        const QPointF here = at(point);
        // Measured from the last dot drawn, not the last point, so a slow drift still gets its
        // dots: at 0, 0.4, 0.8 and 1.2 px the first and the last are drawn. Manual points are
        // never skipped.
        if (point.kind == PointKind::Controller && drawn && std::abs(here.x() - drawn->x()) < 1.0 &&
            std::abs(here.y() - drawn->y()) < 1.0) {
            continue;
        }
        if (point.kind == PointKind::Controller) {
            drawn = here;
        }
        draw_marker(painter, here, colour, point.kind);
    }
}

// Puts now - 900 s on the left edge and now on the right, without clamping. On a chart 450 px wide
// a point 300 s old lies 600 / 900 * 450 = 300 px from the left.
double ChartFrame::x_of(double time) const {
    return chart.left() + (time - (now - TRACE_SPAN_SECONDS)) / TRACE_SPAN_SECONDS * chart.width();
}

// Subtracts from the bottom because y grows downwards on the screen. With a range of -1000 to 3000
// and a height of 200 px, offset 0 lies 50 px above the bottom.
double ChartFrame::y_of(double offset) const {
    return chart.bottom() - (offset - range.low) / (range.high - range.low) * chart.height();
}

}  // namespace rigmock
