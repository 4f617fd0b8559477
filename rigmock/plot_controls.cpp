// The tracking plot's controls: a switch that shows or hides it and a button that clears it.
#include "rigmock/plot_controls.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "rigmock/tracking_plot.h"

namespace rigmock {

namespace {

// Builds one row with a check box and a push button and connects each to the TrackingPlot passed
// in, which this widget uses but does not own.
constexpr char SHOW_SWITCH[] = "Tracking plot / 追尾グラフ";
constexpr char CLEAR_BUTTON[] = "Clear plot / グラフ消去";

}  // namespace

PlotControls::PlotControls(TrackingPlot& plot, QWidget* parent) : QWidget(parent) {
    show_ = new QCheckBox(QString::fromUtf8(SHOW_SWITCH));
    show_->setObjectName(QStringLiteral("plot_switch"));
    show_->setAccessibleName(show_->text());
    // Set before the toggled signal is connected below, so building the row makes no setVisible
    // call on the plot.
    show_->setChecked(true);
    clear_ = new QPushButton(QString::fromUtf8(CLEAR_BUTTON));
    clear_->setObjectName(QStringLiteral("plot_clear"));
    clear_->setAccessibleName(clear_->text());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(show_);
    row->addSpacing(10);
    row->addWidget(clear_);
    // The plot is the context object, so Qt drops the connection when the plot is destroyed and
    // the captured reference is not used afterwards.
    QObject::connect(show_, &QCheckBox::toggled, &plot,
                     [&plot](bool shown) { plot.setVisible(shown); });
    QObject::connect(clear_, &QPushButton::clicked, &plot, [&plot] { plot.clear(); });
}

}  // namespace rigmock
