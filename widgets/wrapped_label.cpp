// A word-wrapped label that always gets the height its text needs at the width it is given.
#include "widgets/wrapped_label.h"

#include <algorithm>

namespace kavrel::widgets {

WrappedLabel::WrappedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setWordWrap(true);
}

int WrappedLabel::heightForWidth(int width) const {
    return QLabel::heightForWidth(std::min(width, maximumWidth()));
}

}  // namespace kavrel::widgets
