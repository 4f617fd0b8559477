// The caption and note helpers of the pages, laid out on a grid as the pages expect.
#include "configurator/window/layout_helpers.h"

#include <QColor>
#include <QComboBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <cmath>

#include "widgets/wrapped_label.h"

namespace kavrel::window {
namespace {

constexpr int CAPTION_RIGHT_PAD = 12;
constexpr int CAPTION_VERTICAL_PAD = 6;
constexpr int NOTE_TOP_PAD = 12;
constexpr int NOTE_BOTTOM_PAD = 6;
// Qt's own measures for a list's text line and the gap between an icon and the text.
constexpr int LIST_MIN_TEXT_HEIGHT = 14;
constexpr int LIST_TEXT_MARGIN = 2;
constexpr int LIST_ICON_GAP = 4;
// The frame a button or list draws around its text, beyond the characters themselves.
constexpr int CHARACTER_BOX_PADDING = 12;

QGridLayout* grid_of(QWidget* parent) {
    auto* grid = qobject_cast<QGridLayout*>(parent->layout());
    if (grid == nullptr) {
        grid = new QGridLayout(parent);
    }
    return grid;
}

// Padding around a cell: a wrapper layout would change the grid, so the label carries it.
void pad(QLabel* widget, int left, int top, int right, int bottom) {
    widget->setContentsMargins(left, top, right, bottom);
}

class CharacterWideList final : public QComboBox {
  public:
    using QComboBox::QComboBox;

    QSize sizeHint() const override { return wide_size(); }
    QSize minimumSizeHint() const override { return wide_size(); }

  private:
    QSize wide_size() const {
        const QFontMetrics metrics = fontMetrics();
        const QSize icon = iconSize();
        QSize text(minimumContentsLength() * metrics.horizontalAdvance(QLatin1Char('X')) +
                       icon.width() + LIST_ICON_GAP,
                   std::max(static_cast<int>(std::ceil(QFontMetricsF(metrics).height())),
                            LIST_MIN_TEXT_HEIGHT) +
                       LIST_TEXT_MARGIN);
        text.setHeight(std::max(text.height(), icon.height() + LIST_TEXT_MARGIN));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        return style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this);
    }
};

}  // namespace

QLabel* label(QWidget* parent, int row, const QString& text) {
    auto* caption = new QLabel(text, parent);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pad(caption, 0, CAPTION_VERTICAL_PAD, CAPTION_RIGHT_PAD, CAPTION_VERTICAL_PAD);
    grid_of(parent)->addWidget(caption, row, 0, Qt::AlignLeft);
    return caption;
}

QLabel* note(QWidget* parent, int row, const QString& text, int column_span) {
    auto* explanation = new widgets::WrappedLabel(text, parent);
    explanation->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    explanation->setMaximumWidth(NOTE_WRAP_PIXELS);
    // Through the palette: a style sheet would give each note a style of its own to build.
    QPalette colours = explanation->palette();
    colours.setColor(QPalette::WindowText, QColor(NOTE_COLOUR));
    explanation->setPalette(colours);
    pad(explanation, 0, NOTE_TOP_PAD, 0, NOTE_BOTTOM_PAD);
    grid_of(parent)->addWidget(explanation, row, 0, 1, column_span);
    return explanation;
}

int characters_wide(const QWidget* widget, int characters) {
    return QFontMetrics(widget->font()).averageCharWidth() * characters + CHARACTER_BOX_PADDING;
}

}  // namespace kavrel::window

namespace kavrel::window {

QComboBox* character_wide_list(QWidget* parent, int characters) {
    auto* list = new CharacterWideList(parent);
    list->setMinimumContentsLength(characters);
    return list;
}

}  // namespace kavrel::window
