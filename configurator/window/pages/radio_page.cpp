// The Radio page: its rows, the handlers of its four lists, and its part in every settings.ini
// write.
#include "configurator/window/pages/radio_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <array>
#include <exception>

#include "configurator/i18n_widgets/widget_walk.h"
#include "configurator/i18n_widgets/window_dialogs.h"
#include "configurator/i18n_widgets/window_texts.h"
#include "configurator/window/layout_helpers.h"
#include "configurator/window/main_window.h"
#include "configurator/window/pages/entry_rows.h"
#include "configurator/window/program_state.h"
#include "configurator/window/scrollable_tab.h"
#include "core/common/failures.h"
#include "core/records/captions.h"
#include "widgets/wrapped_label.h"

namespace kavrel::window::pages {
namespace {

constexpr int NOTICE_TOP_PAD = 8;
constexpr int FULL_ROW_SPAN = 3;
const QString SELECT_NOTE = QStringLiteral("Select a radio and its CAT/CI-V settings.");
const QString BAUD_UNIT = QStringLiteral("bps");
// The notes under the notice, from row 6 down.
const std::array<QString, 4> RADIO_NOTES = {
    QStringLiteral("LOAD reads radio settings from Kavrel; SAVE writes them to the same storage as "
                   "the Web page."),
    QStringLiteral("CAT/CI-V connects ESP32-S3 to the radio, not the PC COM port."),
    QStringLiteral("FT-847 CAT interval: 300 ms. CI-V address is not used."),
    QStringLiteral("Updated firmware reconnects automatically after radio settings are saved. "
                   "Match the radio baud rate."),
};
// Rows 0 to 5 hold the opening note, the four lists and the notice, so the four notes land in rows
// 6 to 9. A row added above them has to move this number as well.
constexpr int FIRST_NOTE_ROW = 6;

// Places an empty notice; its text first arrives with the render at the end of the constructor.
// The content's layout must be a QGridLayout, as ScrollableTab makes it.
QLabel* add_notice(QWidget* content, int row) {
    auto* notice = new widgets::WrappedLabel({}, content);
    notice->setObjectName(QStringLiteral("radio_notice"));
    notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    notice->setMaximumWidth(RADIO_NOTICE_WRAP_PIXELS);
    notice->setStyleSheet(QStringLiteral("color: %1;").arg(RADIO_NOTICE_COLOUR));
    notice->setContentsMargins(0, NOTICE_TOP_PAD, 0, 0);
    // Its text is rendered here in the display language, not by the caption walk.
    i18n::mark_live_value(notice);
    qobject_cast<QGridLayout*>(content->layout())->addWidget(notice, row, 0, 1, FULL_ROW_SPAN);
    return notice;
}

// Shows a list's items and current text; an empty or unknown current text shows nothing.
void show_list(QComboBox* list, const records::RadioListView& view) {
    QStringList items;
    items.reserve(list->count());
    for (int index = 0; index < list->count(); ++index) {
        items.append(list->itemText(index));
    }
    // The list is refilled only when its choices differ, so a render after each choice leaves
    // unchanged items in place.
    if (items != view.choices) {
        list->clear();
        list->addItems(view.choices);
    }
    // With choices A and B, a current text of B gives index 1, while C gives -1, which deselects.
    // Setting the index from code doesn't emit activated, so showing a view never runs the choice
    // handlers.
    list->setCurrentIndex(static_cast<int>(view.choices.indexOf(view.current)));
}

}  // namespace

// The window's config must already hold settings.ini, because the profiles are read from it here.
// The lists start without items and are filled by the render on the last line, once all the
// widgets it touches exist.
RadioPage::RadioPage(ScrollableTab& page, MainWindow& window) : window_(window) {
    QWidget* content = page.content();
    note(content, 0, SELECT_NOTE);
    radio_ = records::read_local_radio_profiles(window_.state().config);

    model_combo_ = add_choice_row(content, 1, records::CAPTION_RADIO_MODEL, {},
                                  RADIO_MODEL_CHARACTERS, "radio_model_combo");
    connection_combo_ = add_choice_row(content, 2, records::CAPTION_RADIO_INTERFACE, {},
                                       RADIO_CONNECTION_CHARACTERS, "radio_connection_combo");
    baud_combo_ = make_choice(content, {}, RADIO_SETTING_CHARACTERS, "radio_baud_combo");
    add_with_unit(content, 3, baud_combo_, BAUD_UNIT);
    // The baud list carries a unit, so it is placed separately from its caption and the two are
    // tied together here.
    label(content, 3, records::CAPTION_BAUD_RATE)->setBuddy(baud_combo_);
    address_combo_ = add_choice_row(content, 4, records::CAPTION_CIV_ADDRESS, {},
                                    RADIO_SETTING_CHARACTERS, "radio_address_combo");
    notice_ = add_notice(content, 5);
    for (std::size_t index = 0; index < RADIO_NOTES.size(); ++index) {
        note(content, FIRST_NOTE_ROW + static_cast<int>(index), RADIO_NOTES[index]);
    }
    set_tab_order({model_combo_, connection_combo_, baud_combo_, address_combo_});

    // The activated signal comes from the user's choices only. With currentIndexChanged, each
    // render would count as a choice and write settings.ini again.
    QObject::connect(model_combo_, &QComboBox::activated, model_combo_,
                     [this](int index) { select_radio(model_combo_->itemText(index)); });
    QObject::connect(connection_combo_, &QComboBox::activated, connection_combo_,
                     [this] { select_radio_connection(); });
    // Baud rate and address go straight to the save without a render; store_settings picks them up
    // from the lists.
    for (QComboBox* list : {baud_combo_, address_combo_}) {
        QObject::connect(list, &QComboBox::activated, list, [this] { save_radio_choice(); });
    }
    render_radio_interface();
}

// Replaces the profiles whole, without first storing what the lists show, so the render overwrites
// any shown choice that radio_ does not hold.
void RadioPage::set_radio(const records::RadioProfiles& radio) {
    radio_ = radio;
    render_radio_interface();
}

// The values are given by position: model, interface, baud rate, address. A list with nothing
// selected contributes an empty string.
records::RadioChoices RadioPage::shown_choices() const {
    return {model_combo_->currentText(), connection_combo_->currentText(),
            baud_combo_->currentText(), address_combo_->currentText()};
}

// Works on a copy, so asking for the profiles leaves radio_ unchanged; store_radio_profile does
// the same merge and keeps the result.
records::RadioProfiles RadioPage::shown_radio() const {
    return records::store_radio_profile(radio_, shown_choices());
}

void RadioPage::store_radio_profile() {
    radio_ = records::store_radio_profile(radio_, shown_choices());
}

// Everything shown is derived from radio_ and the busy state, never from the lists themselves. A
// choice that must survive has to be stored in radio_ before this runs.
void RadioPage::render_radio_interface() {
    const QString& language = window_.state().display_language;
    const records::RadioView view = records::radio_view(radio_, window_.busy());
    show_list(model_combo_, view.model);
    show_list(connection_combo_, view.connection);
    show_list(baud_combo_, view.baud);
    show_list(address_combo_, view.civ_address);
    apply_states(view);
    notice_->setText(records::radio_notice_text(view.notices, [&language](const QString& source) {
        return i18n::window_translate(source, language);
    }));
}

void RadioPage::apply_states(const records::RadioView& view) {
    model_combo_->setEnabled(view.model.enabled);
    connection_combo_->setEnabled(view.connection.enabled);
    baud_combo_->setEnabled(view.baud.enabled);
    address_combo_->setEnabled(view.civ_address.enabled);
}

// By now the model list already shows the new choice, while radio_ still has the previous radio
// active. An empty result means the choice was refused: radio_ stays as it was and the list goes
// back to the active model.
void RadioPage::select_radio(const QString& chosen) {
    const auto selected = records::select_radio(radio_, shown_choices(), chosen, window_.busy());
    if (!selected) {
        model_combo_->setCurrentText(records::radio_model_id(radio_.active_radio_model));
        return;
    }
    // The order matters. The save copies the shown lists into the active profile, so without the
    // render before it the previous radio's baud rate and address would end up in the new radio's
    // profile.
    radio_ = *selected;
    render_radio_interface();
    save_radio_choice();
}

// The shown choices already contain the new interface, so it needs no argument. The render comes
// before the save for the same reason as in select_radio.
void RadioPage::select_radio_connection() {
    radio_ = records::select_radio_connection(radio_, shown_choices());
    render_radio_interface();
    save_radio_choice();
}

// The handlers end here, so a failed write is caught and shown instead of being thrown into Qt's
// event loop. Neither radio_ nor the lists are rolled back.
void RadioPage::save_radio_choice() {
    try {
        window_.write_settings_ini();
    } catch (const std::exception& failure) {
        window_.dialogs().error(RADIO_SAVE_ERROR_TITLE, failure_text(failure), &window_);
    }
}

// The busy state comes from the argument, not from the window. Only the enabled states change; the
// shown texts and the notice stay. Enabling does not force all four lists on: the view still
// decides for each one.
void RadioPage::set_exchange_controls_enabled(bool enabled) {
    apply_states(records::radio_view(radio_, !enabled));
}

// The lists are taken in first, so the store receives what the user sees, including a baud rate or
// address that no handler has put into radio_.
void RadioPage::store_settings(store::IniStore& config) {
    store_radio_profile();
    records::write_radio_profiles(config, radio_);
}

// The argument is unused because the render reads the language from the program state, which must
// therefore be updated before this call. Only the notice text depends on it.
void RadioPage::apply_language(const QString& /*display_language*/) {
    render_radio_interface();
}

}  // namespace kavrel::window::pages
