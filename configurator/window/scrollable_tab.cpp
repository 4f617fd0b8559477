// The scrolling page: content in a grid, the wheel routed to the page's scroll bar.
#include "configurator/window/scrollable_tab.h"

#include <QAbstractSpinBox>
#include <QChildEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace kavrel::window {
namespace {

// Lists and spin boxes change value on a wheel turn; on a page they must only take focus by
// click or keyboard, so the wheel can never change a value unseen.
void keep_wheel_from_focusing(QWidget* widget) {
    if (qobject_cast<QComboBox*>(widget) != nullptr ||
        qobject_cast<QAbstractSpinBox*>(widget) != nullptr) {
        widget->setFocusPolicy(Qt::StrongFocus);
    }
}

// What a scroll area without content prefers, in lines of text.
constexpr int PREFERRED_WIDTH_LINES = 12;
constexpr int PREFERRED_HEIGHT_LINES = 8;

}  // namespace

ScrollableTab::ScrollableTab(QWidget* parent)
    : QScrollArea(parent), content_(new QWidget), grid_(new QGridLayout(content_)) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);  // the frame takes the page's width and scrolls vertically
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(SCROLL_UNIT_PIXELS);
    grid_->setContentsMargins(CONTENT_PADDING, CONTENT_PADDING, CONTENT_PADDING, CONTENT_PADDING);
    grid_->setColumnStretch(0, 0);
    grid_->setColumnStretch(1, 0);
    content_->setObjectName(QStringLiteral("content"));

    // The content keeps to the top left, at its preferred width, by stretches beside and below
    // it. Aligning the grid itself would do the same, but a layout's height for a width ignores
    // its alignment: wrapped notes would get the height of fewer lines than they show.
    auto* frame = new QWidget;
    auto* rows = new QVBoxLayout(frame);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(0);
    columns->addWidget(content_);
    columns->addStretch(1);
    rows->addLayout(columns);
    rows->addStretch(1);
    setWidget(frame);
    bind_wheel(frame);
}

void ScrollableTab::bind_wheel(QWidget* widget) {
    widget->installEventFilter(this);  // installing twice keeps one filter
    keep_wheel_from_focusing(widget);
    for (auto* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        bind_wheel(child);
    }
}

QSize ScrollableTab::sizeHint() const {
    const int line = fontMetrics().height();
    return {PREFERRED_WIDTH_LINES * line, PREFERRED_HEIGHT_LINES * line};
}

bool ScrollableTab::eventFilter(QObject* watched, QEvent* event) {
    // A child announces itself before its own constructor has finished, so the filter goes on
    // at once and the focus rule, which needs the finished widget, when it is polished.
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) {
        auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
        if (child != nullptr && !child->isWindow()) {
            bind_wheel(child);
        }
        return false;
    }
    if (event->type() != QEvent::Wheel) {
        return QScrollArea::eventFilter(watched, event);
    }
    scroll_by_wheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
    return true;  // no widget on the page sees the wheel
}

void ScrollableTab::scroll_by_wheel(int delta) {
    pending_delta_ += delta;
    const int notches = pending_delta_ / WHEEL_NOTCH;  // truncated toward zero
    pending_delta_ -= notches * WHEEL_NOTCH;
    auto* bar = verticalScrollBar();
    bar->setValue(bar->value() - notches * bar->singleStep());
}

}  // namespace kavrel::window
