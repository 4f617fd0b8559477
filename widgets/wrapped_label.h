// A word-wrapped label that always gets the height its text needs at the width it is given.
#pragma once

#include <QLabel>

namespace kavrel::widgets {

// Layouts ask a label for its height at their cell's width, even where the label's maximum
// width (its wrap length) keeps it narrower; a plain QLabel then answers for fewer lines than it
// shows and its last lines are cut off. This label answers for the width it really gets.
class WrappedLabel : public QLabel {
  public:
    explicit WrappedLabel(const QString& text = {}, QWidget* parent = nullptr);

    int heightForWidth(int width) const override;
};

}  // namespace kavrel::widgets
