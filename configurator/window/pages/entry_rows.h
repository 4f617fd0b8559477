// The row builders the pages share: text entries with unit and mask, check boxes, choice lists.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "configurator/window/pages/form_widgets.h"
#include "core/records/general_form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace kavrel::window::pages {

inline const QString SHOW_CAPTION = QStringLiteral("Show");

// The text field of `key` as the records describe it; a key they lack gets its own name as the
// caption, the default width, no unit and no mask.
records::GeneralTextField text_field(const QString& key);

// A caption in column 0 and the field's entry in column 1 (inside a frame with the unit text
// when the field has one), sized to the field's width in characters and masked when the field
// is. The entry is registered in `entries` and is the caption's buddy.
QLineEdit* add_entry(QMap<QString, QLineEdit*>& entries, QWidget* parent, int row,
                     const records::GeneralTextField& field);

// A "Show" box at `row`, `column`, initially off, that unmasks the entry of `entry_key` only.
QCheckBox* add_show_checkbox(QMap<QString, QLineEdit*>& entries, QWidget* parent, int row,
                             int column, const QString& entry_key);

// Shows the entry's text in clear while `show` holds, masked otherwise.
void toggle_password(QLineEdit* entry, bool show);

// A row caption and, in column 1, a check box without text.
QCheckBox* add_check_row(QWidget* parent, int row, const QString& caption, const char* name);

// A read-only choice list `characters` wide; a live value, so the caption walk leaves it alone.
QComboBox* make_choice(QWidget* parent, const QStringList& items, int characters, const char* name);

// A read-only choice list of fixed `items`, sized to the widest of them but never narrower than
// `characters`; a live value like the lists above.
QComboBox* make_item_sized_choice(QWidget* parent, const QStringList& items, int characters,
                                  const char* name);

// A caption and, in column 1, a read-only choice list of `items`.
QComboBox* add_choice_row(QWidget* parent, int row, const QString& caption,
                          const QStringList& items, int characters, const char* name);

// Column 1 of `row`: a frame holding `field` and, a little to its right, a unit label.
QLabel* add_with_unit(QWidget* parent, int row, QWidget* field, const QString& unit);

// Sets the keyboard order of a page's fields to the order given (row order).
void set_tab_order(const QList<QWidget*>& fields);

}  // namespace kavrel::window::pages
