// The Radio page's rules: list contents and states, notices, and model and interface choices.
#include "core/records/radio_view.h"

namespace kavrel::records {

namespace {

const QString NOTICE_SEPARATOR = QStringLiteral("\n");

// Pairs a condition with the source text shown while it holds. The text is a reference, so it must
// name a constant that lives as long as the table.
struct NoticeRule {
    bool (*applies)(const RadioProfiles&);
    const QString& text;
};

bool is_active(const RadioProfiles& radio, RadioModel model) {
    return radio.active_radio_model == model;
}

bool ts2000_active(const RadioProfiles& radio) {
    return is_active(radio, RadioModel::Ts2000);
}
bool ic9700_active(const RadioProfiles& radio) {
    return is_active(radio, RadioModel::Ic9700);
}
// The firmware drives IC-9700 only over COM and IC-820H only over USB.
bool interface_unsupported(const RadioProfiles& radio) {
    return (ic9700_active(radio) && radio.icom_connection == ICOM_CONNECTION_USB) ||
           (is_active(radio, RadioModel::Ic820h) && radio.icom_connection == ICOM_CONNECTION_COM);
}

// Table order is display order, and the rules do not exclude each other: IC-9700 on USB yields its
// own notice followed by the unsupported-interface one.
const std::array<NoticeRule, 3> NOTICE_RULES = {
    NoticeRule{ts2000_active, TS2000_NOTICE}, NoticeRule{ic9700_active, IC9700_NOTICE},
    NoticeRule{interface_unsupported, UNSUPPORTED_INTERFACE_NOTICE}};

QString shown_connection(const RadioProfiles& radio) {
    if (!is_icom(radio.active_radio_model)) {
        return RADIO_CONNECTIONS[ICOM_CONNECTION_COM];
    }
    // value() gives an empty text for a stored number outside the list, where operator[] would
    // require a valid index.
    return RADIO_CONNECTIONS.value(radio.icom_connection);
}

}  // namespace

RadioProfiles store_radio_profile(const RadioProfiles& radio, const RadioChoices& shown) {
    RadioProfiles stored = radio;
    // Goes into the profile of the model active in the copy, unchecked; a rate the model does not
    // offer is only refused when the save command is built.
    stored.active_profile().baud = shown.baud;
    if (!is_icom(radio.active_radio_model)) {
        return stored;
    }
    stored.active_profile().civ_address = shown.civ_address;
    // The position in the list is itself the stored interface number, so the order of
    // RADIO_CONNECTIONS must agree with the ICOM_CONNECTION constants. An unknown text gives -1,
    // which must not be stored.
    const qsizetype connection = RADIO_CONNECTIONS.indexOf(shown.connection);
    if (connection >= 0) {
        stored.icom_connection = static_cast<int>(connection);
    }
    return stored;
}

RadioView radio_view(const RadioProfiles& radio, bool busy) {
    const RadioModel model = radio.active_radio_model;
    const bool icom = is_icom(model);
    const bool enabled = !busy;
    RadioView view;
    view.model = {RADIO_DISPLAY_ORDER, radio_model_id(model), enabled};
    view.connection = {RADIO_CONNECTIONS, shown_connection(radio), icom && enabled};
    view.baud = {radio_baud_rates(model), radio.active_profile().baud, enabled};
    view.civ_address = {civ_address_choices(model),
                        icom ? radio.active_profile().civ_address : QString(), icom && enabled};
    for (const NoticeRule& rule : NOTICE_RULES) {
        if (rule.applies(radio)) {
            view.notices.append(rule.text);
        }
    }
    return view;
}

QString radio_notice_text(const QStringList& notices, const Translate& translate) {
    QStringList lines;
    lines.reserve(notices.size());
    for (const QString& notice : notices) {
        // Calling an empty std::function would throw, hence the test before each call.
        lines.append(translate ? translate(notice) : notice);
    }
    return lines.join(NOTICE_SEPARATOR);
}

std::optional<RadioProfiles> select_radio(const RadioProfiles& radio, const RadioChoices& shown,
                                          const QString& chosen, bool busy) {
    const std::optional<RadioModel> model = radio_model_from_id(chosen);
    if (!model || busy) {
        return std::nullopt;
    }
    // Store first, switch afterwards: store_radio_profile writes to the active model's profile. In
    // the other order, leaving FT-847 at 57600 would put that baud into the chosen model's
    // profile.
    RadioProfiles selected = store_radio_profile(radio, shown);
    selected.active_radio_model = *model;
    return selected;
}

// The shown choices must already contain the new interface text. For a model that is not Icom only
// the baud is stored and the interface stays. Unlike select_radio, this has no busy test of its
// own; radio_view disables the list during an exchange.
RadioProfiles select_radio_connection(const RadioProfiles& radio, const RadioChoices& shown) {
    return store_radio_profile(radio, shown);
}

}  // namespace kavrel::records
