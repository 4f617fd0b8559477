// The two layout helpers every page uses, and widths measured in characters.
#pragma once

#include <QString>

class QComboBox;
class QLabel;
class QWidget;

namespace kavrel::window {

inline constexpr int NOTE_WRAP_PIXELS = 470;
inline const QString NOTE_COLOUR = QStringLiteral("#405060");
// Masked entries show "*" on every platform; the style sheet sets the mask character.
inline const QString MASKED_ENTRY_STYLE =
    QStringLiteral("QLineEdit { lineedit-password-character: 42; }");

// A caption in column 0 of `parent`'s grid layout. The caption is a source text; the widget
// walk translates it.
QLabel* label(QWidget* parent, int row, const QString& text);

// An explanatory wrapped note in column 0 of `parent`'s grid layout, spanning three columns.
QLabel* note(QWidget* parent, int row, const QString& text, int column_span = 3);

// The width in pixels of `characters` average characters of `widget`'s font.
int characters_wide(const QWidget* widget, int characters);

// An empty read-only list as wide as `characters` wide characters plus an icon's room, whatever
// its items: the size Qt gives a list with AdjustToMinimumContentsLengthWithIcon. Setting that
// policy builds the list's popup at once; this list builds it only when it first opens.
QComboBox* character_wide_list(QWidget* parent, int characters);

}  // namespace kavrel::window
