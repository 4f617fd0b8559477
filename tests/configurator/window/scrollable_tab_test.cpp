// The scrolling page: the wheel over any widget scrolls the page and changes no value.
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QWheelEvent>

#include "configurator/window/layout_helpers.h"
#include "configurator/window/scrollable_tab.h"
#include "tests/configurator/window/window_fixture.h"

namespace kavrel::testing {
namespace {

// Sends wheel events straight to widgets inside a small scrolling page and compares the scroll
// bar's position with whole scroll units. Forty rows of captions make the content taller than the
// 200-pixel page, so there is room to scroll. The list and the spin box start away from the ends
// of their ranges, so a wheel step they wrongly took would show as a changed value. Both belong to
// the page's content, which deletes them.
class ScrollableTabTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int row = 0; row < 40; ++row) {
            window::label(page.content(), row, QStringLiteral("Caption %1").arg(row));
        }
        combo = new QComboBox(page.content());
        combo->addItems({"a", "b", "c"});
        combo->setCurrentIndex(1);
        page.grid()->addWidget(combo, 5, 1);
        page.resize(300, 200);
        page.show();
        // A widget added after the page is on screen is bound too.
        spin = new QSpinBox(page.content());
        spin->setValue(5);
        page.grid()->addWidget(spin, 6, 1);
        spin->show();
        QApplication::processEvents();
    }

    // A delta of 120 is one wheel notch, and a negative one scrolls down. sendEvent returns only
    // after delivery, so callers can check the position at once.
    void wheel(QWidget* target, int delta) {
        const QPointF at(2, 2);
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }

    int scrolled() const { return page.verticalScrollBar()->value(); }

    window::ScrollableTab page;
    QComboBox* combo = nullptr;
    QSpinBox* spin = nullptr;
};

TEST_F(ScrollableTabTest, WheelOverListsAndSpinBoxesScrollsThePageOnly) {
    wheel(combo, -120);
    EXPECT_EQ(scrolled(), window::ScrollableTab::SCROLL_UNIT_PIXELS);
    EXPECT_EQ(combo->currentIndex(), 1);
    // Positions add up: one notch from the list plus two here makes three units, and one notch
    // back up leaves two.
    wheel(spin, -240);
    EXPECT_EQ(scrolled(), 3 * window::ScrollableTab::SCROLL_UNIT_PIXELS);
    EXPECT_EQ(spin->value(), 5);
    wheel(page.content(), 120);
    EXPECT_EQ(scrolled(), 2 * window::ScrollableTab::SCROLL_UNIT_PIXELS);
}

// Two half notches, -60 and -60, must add up to one full step of -120.
TEST_F(ScrollableTabTest, LessThanANotchScrollsNothingUntilTheNotchIsComplete) {
    auto* caption = page.content()->findChild<QLabel*>();
    wheel(caption, -60);
    EXPECT_EQ(scrolled(), 0);
    wheel(caption, -60);
    EXPECT_EQ(scrolled(), window::ScrollableTab::SCROLL_UNIT_PIXELS);
}

}  // namespace
}  // namespace kavrel::testing
