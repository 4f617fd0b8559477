// The Radio page's rules as plain functions: what its four lists and its notice show, and how a
// choice on the page changes the radio profiles.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/records/radio_profiles.h"
#include "core/records/radio_text.h"

namespace kavrel::records {

// Notices under the Radio page's lists, in their source language.
inline const QString TS2000_NOTICE = QStringLiteral(
    "TS-2000 / TS-2000X: model and baud synchronize with Web settings through device storage. "
    "CAT is experimental and has not been tested on a real TS-2000.");
inline const QString IC9700_NOTICE = QStringLiteral(
    "IC-9700: hardware unverified. COM uses CT-17 and REMOTE; use 4800/9600/19200 bps. USB CAT is "
    "not implemented.");
inline const QString UNSUPPORTED_INTERFACE_NOTICE =
    QStringLiteral("CAT is not implemented for this model/interface combination.");

// The texts the Radio page's four lists show at the moment.
struct RadioChoices {
    QString model;
    QString connection;
    QString baud;
    QString civ_address;
    bool operator==(const RadioChoices&) const = default;
};

// One read-only choice list: its items, the text shown and whether the user may choose.
struct RadioListView {
    QStringList choices;
    QString current;
    bool enabled = false;
    bool operator==(const RadioListView&) const = default;
};

struct RadioView {
    RadioListView model;
    RadioListView connection;
    RadioListView baud;
    RadioListView civ_address;
    // Source texts in display order; the page translates each (see radio_notice_text).
    QStringList notices;
};

// The active profile with the page's shown choices taken in: always the baud; for an Icom model
// also the address, and the interface becomes the position of the shown interface text (kept as
// it was when the text is none of the choices).
RadioProfiles store_radio_profile(const RadioProfiles& radio, const RadioChoices& shown);

// What the page shows for the profiles. While an exchange runs (`busy`) every list is disabled;
// otherwise the model and baud lists are selectable, the interface and address lists only for an
// Icom model. Non-Icom models show the interface "COM (RS-232C / CT-17)" and no address; showing
// it does not change the stored interface.
RadioView radio_view(const RadioProfiles& radio, bool busy);

// The notice label's text: each notice through `translate`, one per line; empty without notices.
QString radio_notice_text(const QStringList& notices, const Translate& translate);

// A choice in the model list. Nothing when the change is refused (SA818S or any other text that
// is no model, or an exchange running): the page then shows the active model again and says
// nothing. Otherwise the profiles with the shown choices stored into the model being left and
// the chosen model active; the page renders them and writes settings.ini.
std::optional<RadioProfiles> select_radio(const RadioProfiles& radio, const RadioChoices& shown,
                                          const QString& chosen, bool busy);

// A choice in the interface list: the shown choices stored, the new interface among them.
RadioProfiles select_radio_connection(const RadioProfiles& radio, const RadioChoices& shown);

}  // namespace kavrel::records
