// The Control Settings page, built row by row, and the copy between its selectors and the form.
#include "configurator/window/pages/control_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <array>

#include "configurator/i18n_widgets/widget_walk.h"
#include "configurator/window/layout_helpers.h"
#include "configurator/window/pages/entry_rows.h"
#include "core/records/captions.h"
#include "core/records/general_form.h"

namespace kavrel::window::pages {
namespace {

// Lays out the settings rows in the page's grid and copies their values to and from a ControlForm.
// Each time selector is registered in ControlWidgets under the name clock_selector_name gives it,
// and read_control and write_control walk that map, so widget and form meet by key.
// update_control_clock_state reads the page, has the records apply the 24:00 rule and puts only
// the minutes back. The alert switch and lead time are registered in GeneralWidgets instead, so
// they travel with the general form.
constexpr int SELECTOR_MARGIN = 1;
constexpr int SEPARATOR_PAD = 10;
constexpr int CLOCK_COLUMN_SPAN = 2;
constexpr int FULL_ROW_SPAN = 3;
constexpr int ENABLE_COLUMN = 2;
// The same in both languages; the caption walk finds no translation for them.
const QString CLOCK_SEPARATOR = QStringLiteral(":");
const QString RANGE_SEPARATOR = QStringLiteral(" ~ ");
const QString LOCAL_SUFFIX = QStringLiteral(" LOCAL");

// Picks one of a row's four selectors by two flags: start or end, hour or minute.
// add_control_clock dereferences text_after without a test, so each entry has to point at a text.
struct ClockPart {
    bool ending;
    bool minute;
    const QString* text_after;  // the text that follows the selector in the row, if any
};

// Left to right as shown, which is also the creation order and hence the keyboard order. The
// number of entries tells build_control_page where the second range begins in clock_widgets.
const std::array<ClockPart, 4> CLOCK_PARTS = {{
    {false, false, &CLOCK_SEPARATOR},
    {false, true, &RANGE_SEPARATOR},
    {true, false, &CLOCK_SEPARATOR},
    {true, true, &LOCAL_SUFFIX},
}};

// Minutes are tested first, so both minute selectors share one limit whatever `ending` says; only
// the start hour's limit comes from the clock.
int selector_limit(const records::ControlClock& clock, const ClockPart& part) {
    if (part.minute) {
        return records::CLOCK_MINUTE_LIMIT;
    }
    return part.ending ? records::CLOCK_END_HOUR_LIMIT : clock.start_hour_limit;
}

// Yields null when the layout is not a grid, and the callers use the result untested: the page
// must arrive with its QGridLayout installed.
QGridLayout* grid_of(QWidget* content) {
    return qobject_cast<QGridLayout*>(content->layout());
}

void add_separator(QWidget* content, int row) {
    auto* line = new QFrame(content);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setContentsMargins(0, SEPARATOR_PAD, 0, SEPARATOR_PAD);
    grid_of(content)->addWidget(line, row, 0, 1, FULL_ROW_SPAN);
}

QLineEdit* add_min_elevation(QWidget* content, int row, ControlWidgets& control) {
    auto* entry = new QLineEdit(records::DEFAULT_MIN_ELEVATION, content);
    entry->setObjectName(QStringLiteral("min_elevation"));
    entry->setFixedWidth(characters_wide(entry, MIN_ELEVATION_CHARACTERS));
    // Its text is a value: the caption walk must never touch it.
    i18n::mark_live_value(entry);
    grid_of(content)->addWidget(entry, row, 1, Qt::AlignLeft);
    label(content, row, records::CAPTION_MIN_ELEVATION)->setBuddy(entry);
    control.min_elevation = entry;

    auto* enable = new QCheckBox(records::CAPTION_ENABLE, content);
    enable->setObjectName(QStringLiteral("min_elevation_enable"));
    grid_of(content)->addWidget(enable, row, ENABLE_COLUMN, Qt::AlignLeft);
    control.min_elevation_enable = enable;
    return entry;
}

}  // namespace

void add_control_clock(QWidget* parent, int row, const records::ControlClock& clock,
                       ControlWidgets& control) {
    // A layout, not a holder widget: the selectors stay siblings of the row's caption, which is
    // how screen readers find the caption of a chooser.
    QWidget* frame = parent;
    auto* line = new QHBoxLayout;
    line->setObjectName(clock.prefix + QStringLiteral("_clock"));
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    const records::ControlForm defaults;
    QComboBox* first = nullptr;
    for (const ClockPart& part : CLOCK_PARTS) {
        const QString name = records::clock_selector_name(clock.prefix, part.ending, part.minute);
        // Two-digit items: sized to them, without the room a list keeps for an icon.
        auto* selector =
            make_item_sized_choice(frame, records::clock_choices(selector_limit(clock, part)),
                                   CLOCK_CHARACTERS, name.toLatin1().constData());
        selector->setContentsMargins(SELECTOR_MARGIN, 0, SELECTOR_MARGIN, 0);
        selector->setCurrentText(defaults.clock_vars.value(name));
        line->addWidget(selector);
        line->addWidget(new QLabel(*part.text_after, frame));
        // `activated` reports a user's choice and not setCurrentText, so the rule can rewrite
        // minutes without calling itself again. The lambda holds a reference: `control` must stay
        // in place as long as the selectors can signal.
        QObject::connect(selector, &QComboBox::activated, selector,
                         [&control] { update_control_clock_state(control); });
        control.clock_vars.insert(name, selector);
        control.clock_widgets.append(selector);
        first = first != nullptr ? first : selector;
    }
    line->addStretch();
    grid_of(parent)->addLayout(line, row, 1, 1, CLOCK_COLUMN_SPAN, Qt::AlignLeft);
    label(parent, row, clock.title)->setBuddy(first);
}

// clock_widgets must be empty on entry, as the keyboard order below is cut out of it by position.
void build_control_page(QWidget* content, GeneralWidgets& general, ControlWidgets& control) {
    QList<QWidget*> order;
    label(content, 0, QStringLiteral("Automatic Control"));
    order.append(add_min_elevation(content, 1, control));
    order.append(control.min_elevation_enable);
    note(content, 2, ELEVATION_NOTE);
    add_control_clock(content, 3, records::CONTROL_CLOCKS[0], control);
    note(content, 4, TRACKING_NOTE);
    add_separator(content, 5);
    label(content, 6, QStringLiteral("Alert Settings"));
    general.alert_enable = add_check_row(content, 7, records::CAPTION_ALERT_ENABLE, "ALERT_ENABLE");
    add_entry(general.entries, content, 8, text_field(records::KEY_ALERT_MINUTES));
    add_control_clock(content, 9, records::CONTROL_CLOCKS[1], control);
    note(content, 10, CONTROL_NOTE);

    // With four parts to a range, positions 0 to 3 are the tracking selectors and 4 to 7 the mail
    // ones. They are split because the alert rows lie between the two ranges and Tab should follow
    // the rows.
    const auto track_selectors = control.clock_widgets.mid(0, CLOCK_PARTS.size());
    const auto mail_selectors = control.clock_widgets.mid(CLOCK_PARTS.size());
    for (QComboBox* selector : track_selectors) {
        order.append(selector);
    }
    order.append(general.alert_enable);
    order.append(general.entries.value(records::KEY_ALERT_MINUTES));
    for (QComboBox* selector : mail_selectors) {
        order.append(selector);
    }
    set_tab_order(order);
    update_control_clock_state(control);
}

void update_control_clock_state(ControlWidgets& control) {
    const records::ControlForm form = records::update_control_clock_state(read_control(control));
    for (const records::ControlClock& clock : records::CONTROL_CLOCKS) {
        for (const bool ending : {false, true}) {
            // Only minute names are asked for, so the hours stay as chosen. With an end hour of 24
            // and a minute of 30, the form comes back with "00" for the minute and the selector is
            // disabled; with an end hour of 23 it is enabled and keeps 30.
            const QString name = records::clock_selector_name(clock.prefix, ending, true);
            QComboBox* minute = control.clock_vars.value(name);
            if (minute == nullptr) {
                continue;
            }
            minute->setCurrentText(form.clock_vars.value(name));
            minute->setEnabled(!records::clock_minute_locked(form, clock.prefix, ending));
        }
    }
}

// Starts from the form's defaults, so a widget that does not exist yet leaves its default in
// place.
records::ControlForm read_control(const ControlWidgets& control) {
    records::ControlForm form;
    if (control.min_elevation != nullptr) {
        form.min_elevation = control.min_elevation->text();
    }
    if (control.min_elevation_enable != nullptr) {
        form.min_elevation_enable = control.min_elevation_enable->isChecked();
    }
    for (auto selector = control.clock_vars.constBegin(); selector != control.clock_vars.constEnd();
         ++selector) {
        form.clock_vars.insert(selector.key(), selector.value()->currentText());
    }
    return form;
}

void write_control(ControlWidgets& control, const records::ControlForm& form) {
    if (control.min_elevation != nullptr) {
        control.min_elevation->setText(form.min_elevation);
    }
    if (control.min_elevation_enable != nullptr) {
        control.min_elevation_enable->setChecked(form.min_elevation_enable);
    }
    for (auto selector = control.clock_vars.constBegin(); selector != control.clock_vars.constEnd();
         ++selector) {
        selector.value()->setCurrentText(form.clock_vars.value(selector.key()));
    }
    // Setting texts from code does not emit `activated`, so the rule is run by hand. Without it, a
    // page that showed 24 and now shows 22 would keep its minute locked.
    update_control_clock_state(control);
}

}  // namespace kavrel::window::pages
