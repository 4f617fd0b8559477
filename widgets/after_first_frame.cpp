// An application-wide event filter that waits for the window's first paint or the first input.
#include "widgets/after_first_frame.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace kavrel::widgets {
namespace {

// What a user can do to the program: every event that may read or change what the work fills.
bool is_input(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
        case QEvent::DragEnter:
        case QEvent::Drop:
        case QEvent::Close:  // a close writes what the window holds
            return true;
        default:
            return false;
    }
}

// Lives as a child of the window, so it goes with the window if the work never ran.
class FirstFrameWatch final : public QObject {
  public:
    FirstFrameWatch(QWidget& window, std::function<void()> work)
        : QObject(&window), window_(&window), work_(std::move(work)) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* target, QEvent* event) override {
        if (is_input(event->type())) {
            run();
        } else if (target == window_ && event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // The paint is on its way to the screen once this event's handling returns.
            QTimer::singleShot(0, this, [this] { run(); });
        }
        return false;
    }

  private:
    void run() {
        if (!work_) {
            return;
        }
        qApp->removeEventFilter(this);
        auto work = std::exchange(work_, nullptr);
        work();
        deleteLater();
    }

    QPointer<QWidget> window_;
    std::function<void()> work_;
    bool painted_ = false;
};

}  // namespace

void after_first_frame(QWidget& window, std::function<void()> work) {
    new FirstFrameWatch(window, std::move(work));
}

}  // namespace kavrel::widgets
