// Work left until a window's first frame: it runs once, after that frame or before the first input
// or close that comes sooner, and never for a window destroyed before either.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "tests/support/qt_application.h"
#include "widgets/after_first_frame.h"

namespace kavrel::testing {
namespace {

TEST(AfterFirstFrame, RunsOnceJustAfterTheFirstPaint) {
    QWidget window;
    int runs = 0;
    widgets::after_first_frame(window, [&runs] { ++runs; });
    window.show();
    EXPECT_EQ(runs, 0) << "nothing runs before the window is drawn";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(runs, 1);
    window.repaint();
    QTest::keyClick(&window, Qt::Key_A);
    QApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

// Each kind of event that may reach the program before its first frame runs the work first.
TEST(AfterFirstFrame, InputOrCloseBeforeTheFirstPaintRunsTheWorkFirst) {
    const std::vector<std::pair<const char*, std::function<void(QLineEdit&)>>> events = {
        {"key", [](QLineEdit& field) { QTest::keyClick(&field, Qt::Key_B); }},
        {"mouse", [](QLineEdit& field) { QTest::mouseClick(&field, Qt::LeftButton); }},
        {"close", [](QLineEdit& field) { field.window()->close(); }},
    };
    for (const auto& [name, deliver] : events) {
        SCOPED_TRACE(name);
        QWidget window;
        auto* field = new QLineEdit(&window);
        bool ran = false;
        widgets::after_first_frame(window, [&ran] { ran = true; });
        // What the event's target sees: the work must be done by then.
        bool done_when_delivered = false;
        struct Observer final : QObject {
            bool& ran;
            bool& seen;
            Observer(bool& ran_flag, bool& seen_flag) : ran(ran_flag), seen(seen_flag) {}
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::KeyPress ||
                    event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Close) {
                    seen = ran;
                }
                return false;
            }
        } observer(ran, done_when_delivered);
        field->installEventFilter(&observer);
        window.installEventFilter(&observer);
        deliver(*field);
        EXPECT_TRUE(done_when_delivered);
    }
}

TEST(AfterFirstFrame, AWindowDestroyedFirstNeverRunsTheWork) {
    int runs = 0;
    {
        auto window = std::make_unique<QWidget>();
        widgets::after_first_frame(*window, [&runs] { ++runs; });
    }
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QTest::keyClick(&other, Qt::Key_C);
    QApplication::processEvents();
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace kavrel::testing
