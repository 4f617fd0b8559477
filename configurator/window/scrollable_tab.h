// A notebook page whose content scrolls, by its scroll bar and by the wheel over any widget on it.
#pragma once

#include <QScrollArea>

class QGridLayout;

namespace kavrel::window {

class ScrollableTab final : public QScrollArea {
    Q_OBJECT
  public:
    // Pixels the page moves for one wheel notch.
    static constexpr int SCROLL_UNIT_PIXELS = 20;
    static constexpr int WHEEL_NOTCH = 120;
    static constexpr int CONTENT_PADDING = 12;

    explicit ScrollableTab(QWidget* parent = nullptr);

    // The frame the page's builder fills: a grid, captions in column 0, fields in column 1.
    QWidget* content() const { return content_; }
    QGridLayout* grid() const { return grid_; }

    // Makes the wheel over `widget` and everything below it scroll this page. Widgets added
    // below it later are bound as they arrive.
    void bind_wheel(QWidget* widget);

    // The notebook's cell takes all the window's spare room, so a page's preferred size never
    // decides its geometry; asking the content for one would lay out every hidden page at
    // start-up, text and all, long before the user opens it.
    QSize sizeHint() const override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void scroll_by_wheel(int delta);

    QWidget* content_;
    QGridLayout* grid_;
    int pending_delta_ = 0;  // a partial notch, kept until the rest of it arrives
};

}  // namespace kavrel::window
