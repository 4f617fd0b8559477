// The Station, Network and Mail Settings pages, built row by row, and their form copy.
#include "configurator/window/pages/general_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "configurator/i18n_widgets/widget_walk.h"
#include "configurator/window/layout_helpers.h"
#include "configurator/window/pages/entry_rows.h"
#include "core/records/captions.h"

namespace kavrel::window::pages {
namespace {

// Builds three pages of fields and copies their values to and from a GeneralForm through the
// shared GeneralWidgets. Entries are found by wire key in one map, while boxes and lists have a
// pointer each that stays null until its page is built; both copy directions allow for that. A cut
// value is tracked by two things together, the key in cut_keys and the entry's modified flag.
// Writing a form leaves the address entries' enabled state alone, so update_dhcp_state has to
// follow when DHCP may have changed.
constexpr int SHOW_COLUMN = 2;

// Keeps the table's order. The lists show labels, and read_general takes the label shown, so the
// form holds labels rather than wire values.
QStringList labels_of(const QList<records::LabelledWireValue>& table) {
    QStringList labels;
    for (const auto& item : table) {
        labels.append(item.label);
    }
    return labels;
}

QLineEdit* entry_row(GeneralWidgets& widgets, QWidget* content, int row, const QString& key) {
    return add_entry(widgets.entries, content, row, text_field(key));
}

// A masked entry and its own "Show" box; both join the keyboard order.
void password_row(GeneralWidgets& widgets, QWidget* content, int row, const QString& key,
                  QList<QWidget*>& order) {
    // The entry comes first because add_show_checkbox looks it up in widgets.entries; the other
    // way round the box would find nothing to unmask.
    order.append(entry_row(widgets, content, row, key));
    order.append(add_show_checkbox(widgets.entries, content, row, SHOW_COLUMN, key));
}

QLabel* current_ip_row(QWidget* content, int row) {
    auto* shown = new QLabel(content);
    shown->setObjectName(QStringLiteral("current_ip"));
    shown->setStyleSheet(QStringLiteral("color: %1;").arg(CURRENT_IP_COLOUR));
    // Selectable, so the address can be copied and the field is reached by keyboard.
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Setting the interaction flags resets a QLabel's focus policy, to click focus for selectable
    // text, so this line has to come after it; otherwise Tab would skip the address.
    shown->setFocusPolicy(Qt::StrongFocus);
    i18n::mark_live_value(shown);
    // The cast is used untested, so the content's layout must already be a grid.
    qobject_cast<QGridLayout*>(content->layout())->addWidget(shown, row, 1, Qt::AlignLeft);
    label(content, row, records::CAPTION_CURRENT_IP)->setBuddy(shown);
    return shown;
}

// A box whose page is not built is skipped. setChecked does not emit `clicked`, so writing a form
// does not run the DHCP rule.
void set_checked(QCheckBox* box, bool on) {
    if (box != nullptr) {
        box->setChecked(on);
    }
}

// These lists are not editable, so a text that matches no item leaves the current choice as it is.
void set_choice(QComboBox* choice, const QString& text) {
    if (choice != nullptr) {
        choice->setCurrentText(text);
    }
}

}  // namespace

void build_station_page(QWidget* content, GeneralWidgets& widgets) {
    QList<QWidget*> order;
    order.append(entry_row(widgets, content, 0, records::KEY_STATION_NAME));
    order.append(entry_row(widgets, content, 1, records::KEY_LATITUDE));
    order.append(entry_row(widgets, content, 2, records::KEY_LONGITUDE));
    order.append(entry_row(widgets, content, 3, records::KEY_ALTITUDE));
    order.append(entry_row(widgets, content, 4, records::KEY_TIMEZONE));
    widgets.dst = add_check_row(content, 5, records::CAPTION_SUMMER_TIME, "DST");
    order.append(widgets.dst);
    widgets.language =
        add_choice_row(content, 6, records::CAPTION_KAVREL_LANGUAGE,
                       labels_of(records::LANGUAGE_MODES), CHOICE_CHARACTERS, "LANGUAGE");
    widgets.language->setCurrentText(records::LANGUAGE_ENGLISH);
    order.append(widgets.language);
    order.append(entry_row(widgets, content, 7, records::KEY_LOCATOR));
    note(content, 8, STATION_NOTE);
    set_tab_order(order);
}

void build_network_page(QWidget* content, GeneralWidgets& widgets) {
    QList<QWidget*> order;
    order.append(entry_row(widgets, content, 0, records::KEY_HOSTNAME));
    widgets.dhcp = add_check_row(content, 1, records::CAPTION_DHCP, "DHCP");
    // Checks the box only; the address entries are not disabled until update_dhcp_state runs, on a
    // click or, for instance, from PagesForm::set_default_values.
    widgets.dhcp->setChecked(true);
    // The lambda keeps a reference to `widgets`, which must outlive the box's signals and stay at
    // its address.
    QObject::connect(widgets.dhcp, &QCheckBox::clicked, widgets.dhcp,
                     [&widgets] { update_dhcp_state(widgets); });
    order.append(widgets.dhcp);
    order.append(entry_row(widgets, content, 2, records::KEY_LOCAL_IP));
    order.append(entry_row(widgets, content, 3, records::KEY_GATEWAY));
    order.append(entry_row(widgets, content, 4, records::KEY_SSID));
    password_row(widgets, content, 5, records::KEY_PASS, order);
    widgets.debug = add_choice_row(content, 6, records::CAPTION_DEBUG,
                                   labels_of(records::DEBUG_MODES), CHOICE_CHARACTERS, "DEBUG");
    widgets.debug->setCurrentText(records::DEFAULT_DEBUG_LABEL);
    order.append(widgets.debug);
    widgets.current_ip = current_ip_row(content, 7);
    order.append(widgets.current_ip);
    set_tab_order(order);
}

void build_mail_page(QWidget* content, GeneralWidgets& widgets) {
    QList<QWidget*> order;
    widgets.mail_enable = add_check_row(content, 0, records::CAPTION_MAIL_ENABLE, "MAIL_ENABLE");
    order.append(widgets.mail_enable);
    order.append(entry_row(widgets, content, 1, records::KEY_MAIL_ADDRESS));
    order.append(entry_row(widgets, content, 2, records::KEY_SMTP_SERVER));
    order.append(entry_row(widgets, content, 3, records::KEY_SMTP_PORT));
    order.append(entry_row(widgets, content, 4, records::KEY_SMTP_USER));
    password_row(widgets, content, 5, records::KEY_SMTP_PASSWORD, order);
    order.append(entry_row(widgets, content, 6, records::KEY_SMTP_SENDER));
    note(content, 7, MAIL_NOTE);
    set_tab_order(order);
}

// Starts from a default form, and a widget that is not there leaves its default standing.
records::GeneralForm read_general(const GeneralWidgets& widgets) {
    records::GeneralForm form;
    for (auto entry = widgets.entries.constBegin(); entry != widgets.entries.constEnd(); ++entry) {
        form.entries.insert(entry.key(), entry.value()->text());
    }
    const auto checked = [](const QCheckBox* box, bool fallback) {
        return box != nullptr ? box->isChecked() : fallback;
    };
    const auto chosen = [](const QComboBox* choice, const QString& fallback) {
        return choice != nullptr ? choice->currentText() : fallback;
    };
    form.dhcp = checked(widgets.dhcp, form.dhcp);
    form.dst = checked(widgets.dst, form.dst);
    form.alert_enable = checked(widgets.alert_enable, form.alert_enable);
    form.mail_enable = checked(widgets.mail_enable, form.mail_enable);
    form.language = chosen(widgets.language, form.language);
    form.debug = chosen(widgets.debug, form.debug);
    if (widgets.current_ip != nullptr) {
        form.current_ip = widgets.current_ip->text();
    }
    // A mark counts while its entry is unmodified. With cut_keys holding A and B and the user
    // having typed in B, the form reports A alone; widgets.cut_keys itself still holds both.
    for (const QString& key : widgets.cut_keys) {
        const QLineEdit* entry = widgets.entries.value(key);
        if (entry != nullptr && !entry->isModified()) {
            form.cut_keys.append(key);
        }
    }
    return form;
}

void write_general(GeneralWidgets& widgets, const records::GeneralForm& form) {
    for (auto entry = form.entries.constBegin(); entry != form.entries.constEnd(); ++entry) {
        // Setting a text clears the entry's modified flag, so a mark set here lasts until typing.
        set_entry_value(widgets, entry.key(), entry.value());
        // set_entry_value has just removed the key of an existing entry, so appending it here does
        // not list it twice. In the opposite order the new mark would be wiped at once.
        if (form.cut_keys.contains(entry.key())) {
            widgets.cut_keys.append(entry.key());
        }
    }
    set_checked(widgets.dhcp, form.dhcp);
    set_checked(widgets.dst, form.dst);
    set_checked(widgets.alert_enable, form.alert_enable);
    set_checked(widgets.mail_enable, form.mail_enable);
    set_choice(widgets.language, form.language);
    set_choice(widgets.debug, form.debug);
    if (widgets.current_ip != nullptr) {
        widgets.current_ip->setText(form.current_ip);
    }
}

void set_entry_value(GeneralWidgets& widgets, const QString& key, const QString& value) {
    QLineEdit* entry = widgets.entries.value(key);
    if (entry == nullptr) {
        return;
    }
    // A disabled entry takes a new text like any other; only typing is refused.
    entry->setText(value);
    widgets.cut_keys.removeAll(key);
}

QString get_entry_value(const GeneralWidgets& widgets, const QString& key) {
    const QLineEdit* entry = widgets.entries.value(key);
    // Trims a copy; the entry keeps its spaces and read_general returns them.
    return entry != nullptr ? entry->text().trimmed() : QString();
}

void update_dhcp_state(GeneralWidgets& widgets) {
    records::GeneralForm form;
    // The rule itself lies in records::entry_enabled, which is given a form that can differ from
    // the defaults in the DHCP flag alone. A missing box counts as DHCP on, so the address entries
    // are then locked.
    form.dhcp = widgets.dhcp == nullptr || widgets.dhcp->isChecked();
    for (const QString& key : records::DHCP_DISABLED_KEYS) {
        if (QLineEdit* entry = widgets.entries.value(key)) {
            entry->setEnabled(records::entry_enabled(form, key));
        }
    }
}

}  // namespace kavrel::window::pages
