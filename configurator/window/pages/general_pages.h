// The Station, Network and Mail Settings pages, and the copy between their widgets and the
// general settings form.
#pragma once

#include "configurator/window/pages/form_widgets.h"
#include "core/records/general_form.h"

class QWidget;

namespace kavrel::window::pages {

inline const QString CURRENT_IP_COLOUR = QStringLiteral("blue");
inline constexpr int CHOICE_CHARACTERS = 16;
inline const QString STATION_NOTE =
    QStringLiteral("This device language setting is sent to Kavrel by SAVE.");
inline const QString MAIL_NOTE =
    QStringLiteral("TEST MAIL uses the mail settings already saved on ESP32-S3.");

// Each builder fills `content` (a page's grid) with its rows, registers the fields in `widgets`
// and sets the keyboard order of the page.
void build_station_page(QWidget* content, GeneralWidgets& widgets);
// The DHCP box runs update_dhcp_state on every click.
void build_network_page(QWidget* content, GeneralWidgets& widgets);
void build_mail_page(QWidget* content, GeneralWidgets& widgets);

// What the general fields show now; entry texts as typed.
records::GeneralForm read_general(const GeneralWidgets& widgets);
// Shows `form`. Entries that `form` lacks keep their text, a disabled entry takes its text all
// the same, and the address entries keep their state until update_dhcp_state runs. The entries
// of form.cut_keys stay marked cut until they are typed in or set again.
void write_general(GeneralWidgets& widgets, const records::GeneralForm& form);
// Replaces the whole text of the entry of `key` (which is then no longer cut); a key without an
// entry is ignored.
void set_entry_value(GeneralWidgets& widgets, const QString& key, const QString& value);
// The entry's text, trimmed; empty for a key without an entry.
QString get_entry_value(const GeneralWidgets& widgets, const QString& key);
// The DHCP rule: IP Address and GW accept typing exactly when DHCP is off; their texts stay.
void update_dhcp_state(GeneralWidgets& widgets);

}  // namespace kavrel::window::pages
