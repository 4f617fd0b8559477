// Row builders shared by the pages: entries, "Show" boxes, check boxes and choice lists.
#include "configurator/window/pages/entry_rows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "configurator/i18n_widgets/widget_walk.h"
#include "configurator/window/layout_helpers.h"

namespace kavrel::window::pages {
namespace {

// An entry's caption sits closer to its field than the layout helpers' captions do.
constexpr int ENTRY_CAPTION_RIGHT_PAD = 8;
constexpr int ENTRY_CAPTION_VERTICAL_PAD = 3;
constexpr int UNIT_GAP = 5;
constexpr int SHOW_BOX_LEFT_PAD = 5;

// Gives a parent without a layout a new grid, which the QGridLayout constructor installs on it, so
// the first row built can create the page's grid. A parent must therefore have either no layout or
// a grid.
QGridLayout* grid_of(QWidget* parent) {
    auto* grid = qobject_cast<QGridLayout*>(parent->layout());
    if (grid == nullptr) {
        grid = new QGridLayout(parent);
    }
    return grid;
}

QLabel* entry_caption(QWidget* parent, int row, const QString& text) {
    auto* caption = new QLabel(text, parent);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption->setContentsMargins(0, ENTRY_CAPTION_VERTICAL_PAD, ENTRY_CAPTION_RIGHT_PAD,
                                ENTRY_CAPTION_VERTICAL_PAD);
    grid_of(parent)->addWidget(caption, row, 0, Qt::AlignLeft);
    return caption;
}

// Adding items to an empty list makes the first one current, so a caller wanting another choice
// sets it afterwards.
QComboBox* named_choice(QComboBox* choice, const QStringList& items, const char* name) {
    choice->setObjectName(QString::fromLatin1(name));
    choice->addItems(items);
    i18n::mark_live_value(choice);
    return choice;
}

}  // namespace

// Searches the table in order and returns a copy of the first match, so the caller may change or
// keep it freely.
records::GeneralTextField text_field(const QString& key) {
    for (const records::GeneralTextField& field : records::GENERAL_TEXT_FIELDS) {
        if (field.key == key) {
            return field;
        }
    }
    return {key, key, records::DEFAULT_ENTRY_WIDTH, {}, false};
}

QLineEdit* add_entry(QMap<QString, QLineEdit*>& entries, QWidget* parent, int row,
                     const records::GeneralTextField& field) {
    auto* caption = entry_caption(parent, row, field.label);
    auto* entry = new QLineEdit(parent);
    entry->setObjectName(field.key);
    // Width and length are separate limits: a text longer than field.width scrolls inside the
    // entry.
    entry->setFixedWidth(characters_wide(entry, field.width));
    // The form cuts longer device values to this length and marks them (records).
    entry->setMaxLength(static_cast<int>(records::MAX_ENTRY_LENGTH));
    // A masked entry starts hidden, which agrees with the Show box starting unchecked.
    if (field.masked) {
        entry->setStyleSheet(MASKED_ENTRY_STYLE);
        toggle_password(entry, false);
    }
    if (field.suffix.isEmpty()) {
        grid_of(parent)->addWidget(entry, row, 1, Qt::AlignLeft);
    } else {
        add_with_unit(parent, row, entry, field.suffix);
    }
    caption->setBuddy(entry);
    // Registered under its key, where add_show_checkbox, read_general and write_general look it
    // up; a second entry with the same key would take the place of the first.
    entries.insert(field.key, entry);
    return entry;
}

// Call it after add_entry for the same key. The entry is looked up once, here; without one the box
// is still placed but has nothing to switch.
QCheckBox* add_show_checkbox(QMap<QString, QLineEdit*>& entries, QWidget* parent, int row,
                             int column, const QString& entry_key) {
    auto* box = new QCheckBox(SHOW_CAPTION, parent);
    box->setObjectName(entry_key + QStringLiteral("_show"));
    box->setContentsMargins(SHOW_BOX_LEFT_PAD, 0, 0, 0);
    grid_of(parent)->addWidget(box, row, column, Qt::AlignLeft);
    QLineEdit* entry = entries.value(entry_key);
    if (entry != nullptr) {
        // The entry is the connection's context object, so Qt drops the connection when the entry
        // is destroyed and the captured pointer is not used after that.
        QObject::connect(box, &QCheckBox::toggled, entry,
                         [entry](bool show) { toggle_password(entry, show); });
    }
    return box;
}

void toggle_password(QLineEdit* entry, bool show) {
    // Only the display changes; text() returns the real text in either mode, so reading the form
    // does not depend on the Show box.
    entry->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
}

QCheckBox* add_check_row(QWidget* parent, int row, const QString& caption, const char* name) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    grid_of(parent)->addWidget(box, row, 1, Qt::AlignLeft);
    label(parent, row, caption)->setBuddy(box);
    return box;
}

QComboBox* make_choice(QWidget* parent, const QStringList& items, int characters,
                       const char* name) {
    return named_choice(character_wide_list(parent, characters), items, name);
}

QComboBox* make_item_sized_choice(QWidget* parent, const QStringList& items, int characters,
                                  const char* name) {
    // Qt's default sizing measures the items once, at first show, without building the popup.
    auto* choice = new QComboBox(parent);
    choice->setMinimumContentsLength(characters);
    return named_choice(choice, items, name);
}

QComboBox* add_choice_row(QWidget* parent, int row, const QString& caption,
                          const QStringList& items, int characters, const char* name) {
    auto* choice = make_choice(parent, items, characters, name);
    grid_of(parent)->addWidget(choice, row, 1, Qt::AlignLeft);
    label(parent, row, caption)->setBuddy(choice);
    return choice;
}

QLabel* add_with_unit(QWidget* parent, int row, QWidget* field, const QString& unit) {
    // A layout, not a holder widget: the field stays a sibling of its caption, which is how
    // screen readers find the caption of a chooser.
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(UNIT_GAP);
    // Makes the field a child of the page whatever parent it was created with, so caption and
    // field are siblings.
    field->setParent(parent);
    line->addWidget(field);
    auto* unit_label = new QLabel(unit, parent);
    line->addWidget(unit_label);
    line->addStretch();
    grid_of(parent)->addLayout(line, row, 1, Qt::AlignLeft);
    return unit_label;
}

// Chains neighbours front to back: for A, B, C it calls setTabOrder(A, B), then (B, C). The calls
// must run in this order, as each places its second widget directly after the first. A list of
// fewer than two fields does nothing.
void set_tab_order(const QList<QWidget*>& fields) {
    for (qsizetype index = 1; index < fields.size(); ++index) {
        QWidget::setTabOrder(fields[index - 1], fields[index]);
    }
}

}  // namespace kavrel::window::pages
