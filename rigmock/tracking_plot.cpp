// The tracking plot: a coalescing repaint timer and the drawing of legend, axes and traces.
#include "rigmock/tracking_plot.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <limits>

#include "rigmock/frequency_text.h"
#include "rigmock/plot_axes.h"

namespace rigmock {

namespace {

constexpr char ACCESSIBLE_NAME[] = "Tracking plot / 追尾グラフ";
constexpr char MANUAL_LEGEND[] = "Manual change / 手動変更";
constexpr char BASE_PREFIX[] = "0 = ";
constexpr char EMPTY_HINT[] =
    "The controller's frequency changes appear here / "
    "コントローラーの周波数変更がここに表示されます";
constexpr int MIN_WIDTH = 300;
constexpr int MIN_HEIGHT = 180;
constexpr int PAD = 6;
constexpr int MARKER_RADIUS = 2;
constexpr int MANUAL_MARKER_RADIUS = 5;
constexpr int SWATCH_WIDTH = 18;
constexpr int LEGEND_GAP = 14;
constexpr int OFFSET_TICKS = 6;
constexpr int MIN_TIME_TICK_PX = 60;
constexpr std::array<QRgb, 2> SIDE_COLOURS{0x1f5fbf, 0xd0501a};
constexpr QRgb GRID_COLOUR = 0xe4e4e4;
constexpr QRgb ZERO_COLOUR = 0xa0a0a0;
constexpr QRgb TEXT_COLOUR = 0x303030;

struct LegendEntry {
    QString text;
    QColor colour;
    bool manual = false;
};

void draw_marker(QPainter& painter, QPointF at, const QColor& colour, PointKind kind) {
    if (kind == PointKind::Manual) {
        const double r = MANUAL_MARKER_RADIUS;
        const QPointF diamond[4] = {at + QPointF(0, -r), at + QPointF(r, 0), at + QPointF(0, r),
                                    at + QPointF(-r, 0)};
        painter.setPen(QPen(Qt::black, 1.5));
        painter.setBrush(Qt::white);
        painter.drawPolygon(diamond, 4);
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
        x += width + LEGEND_GAP;
    }
    return y + line_height - area.top();
}

}  // namespace

TrackingPlot::TrackingPlot(const kavrel::serial::Clock& clock, QWidget* parent)
    : QWidget(parent), clock_(clock) {
    setObjectName(QStringLiteral("tracking_plot"));
    setAccessibleName(QString::fromUtf8(ACCESSIBLE_NAME));
    setMinimumSize(MIN_WIDTH, MIN_HEIGHT);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    repaint_timer_.setSingleShot(true);
    repaint_timer_.setInterval(PLOT_REPAINT_MS);
    QObject::connect(&repaint_timer_, &QTimer::timeout, this, [this] { update(); });
}

void TrackingPlot::set_side_names(const QString& first, const QString& second) {
    names_ = {first, second};
    request_repaint();
}

void TrackingPlot::take(const std::array<std::int64_t, 2>& frequencies, PointKind kind) {
    const std::size_t before = trace_.points(0).size() + trace_.points(1).size();
    trace_.take(frequencies, clock_.now(), kind);
    if (trace_.points(0).size() + trace_.points(1).size() != before) {
        request_repaint();
    }
}

void TrackingPlot::restart() {
    trace_.restart();
}

void TrackingPlot::clear() {
    trace_.clear();
    request_repaint();
}

void TrackingPlot::advance() {
    const double now = clock_.now();
    trace_.drop_old(now);
    if (now - painted_at_ >= PLOT_SCROLL_SECONDS) {
        request_repaint();
    }
}

// The first request starts the timer; the ones that come while it runs ride on it.
void TrackingPlot::request_repaint() {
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

    std::vector<LegendEntry> legend;
    for (int side = 0; side < 2; ++side) {
        QString text = names_[static_cast<std::size_t>(side)];
        if (const auto base = trace_.base(side)) {
            text += QStringLiteral(" (") + QLatin1String(BASE_PREFIX) +
                    QString::fromStdString(grouped_frequency(*base)) + QStringLiteral(" Hz)");
        }
        legend.push_back({text, QColor(SIDE_COLOURS[static_cast<std::size_t>(side)]), false});
    }
    legend.push_back({QString::fromUtf8(MANUAL_LEGEND), QColor(TEXT_COLOUR), true});
    const QRect inside = rect().adjusted(PAD, PAD, -PAD, -PAD);
    const int legend_height = draw_legend(painter, inside, legend);

    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    for (int side = 0; side < 2; ++side) {
        for (const TracePoint& point : trace_.points(side)) {
            low = std::min(low, static_cast<double>(point.offset_hz));
            high = std::max(high, static_cast<double>(point.offset_hz));
        }
    }
    const bool empty = low > high;
    const AxisRange range = offset_range(empty ? 0.0 : low, empty ? 0.0 : high, OFFSET_TICKS);
    const double step = tick_step(range.high - range.low, OFFSET_TICKS);
    const std::vector<double> offset_ticks = ticks(range, step);
    const QFontMetrics metrics = painter.fontMetrics();
    int label_width = 0;
    for (const double tick : offset_ticks) {
        label_width = std::max(label_width, metrics.horizontalAdvance(offset_label(tick, step)));
    }
    const QString widest_time = time_label(TRACE_SPAN_SECONDS);
    const QRectF chart(
        inside.left() + label_width + PAD, inside.top() + legend_height + PAD,
        inside.width() - label_width - PAD - metrics.horizontalAdvance(widest_time) / 2,
        inside.height() - legend_height - 2 * PAD - metrics.height());
    if (chart.width() < 1 || chart.height() < 1) {
        return;
    }
    const auto x_of = [&](double time) {
        return chart.left() +
               (time - (now - TRACE_SPAN_SECONDS)) / TRACE_SPAN_SECONDS * chart.width();
    };
    const auto y_of = [&](double offset) {
        return chart.bottom() - (offset - range.low) / (range.high - range.low) * chart.height();
    };

    for (const double tick : offset_ticks) {
        const double y = y_of(tick);
        painter.setPen(QColor(tick == 0.0 ? ZERO_COLOUR : GRID_COLOUR));
        painter.drawLine(QPointF(chart.left(), y), QPointF(chart.right(), y));
        painter.setPen(QColor(TEXT_COLOUR));
        painter.drawText(
            QRectF(inside.left(), y - metrics.height() / 2.0, label_width, metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, offset_label(tick, step));
    }
    const int max_time_ticks =
        std::max(1, static_cast<int>(chart.width()) /
                        std::max(MIN_TIME_TICK_PX, metrics.horizontalAdvance(widest_time) + PAD));
    const double seconds_step = time_step(TRACE_SPAN_SECONDS, max_time_ticks);
    for (double before = 0.0; before <= TRACE_SPAN_SECONDS; before += seconds_step) {
        const double x = x_of(now - before);
        painter.setPen(QColor(GRID_COLOUR));
        painter.drawLine(QPointF(x, chart.top()), QPointF(x, chart.bottom()));
        const QString label = time_label(before);
        const double width = metrics.horizontalAdvance(label);
        painter.setPen(QColor(TEXT_COLOUR));
        painter.drawText(QRectF(x - width / 2.0, chart.bottom() + 2, width, metrics.height()),
                         Qt::AlignCenter, label);
    }

    if (empty) {
        painter.setPen(QColor(TEXT_COLOUR));
        painter.drawText(chart.adjusted(PAD, PAD, -PAD, -PAD), Qt::AlignCenter | Qt::TextWordWrap,
                         QString::fromUtf8(EMPTY_HINT));
        return;
    }
    painter.setClipRect(chart.adjusted(-MANUAL_MARKER_RADIUS, -MANUAL_MARKER_RADIUS,
                                       MANUAL_MARKER_RADIUS, MANUAL_MARKER_RADIUS));
    for (int side = 0; side < 2; ++side) {
        const QColor colour(SIDE_COLOURS[static_cast<std::size_t>(side)]);
        const std::deque<TracePoint>& points = trace_.points(side);
        if (points.empty()) {
            continue;
        }
        QPainterPath path;
        for (std::size_t at = 0; at < points.size(); ++at) {
            const QPointF p(x_of(points[at].time), y_of(static_cast<double>(points[at].offset_hz)));
            if (at == 0 || points[at].starts_segment) {
                path.moveTo(p);
            } else {
                path.lineTo(p);
            }
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colour, 1.5));
        painter.drawPath(path);
        // Where the side stands now: held since its last point.
        const double last_y = y_of(static_cast<double>(points.back().offset_hz));
        painter.setPen(QPen(colour, 1, Qt::DotLine));
        painter.drawLine(QPointF(x_of(points.back().time), last_y), QPointF(chart.right(), last_y));
        for (const TracePoint& point : points) {
            draw_marker(painter,
                        QPointF(x_of(point.time), y_of(static_cast<double>(point.offset_hz))),
                        colour, point.kind);
        }
    }
}

}  // namespace rigmock
