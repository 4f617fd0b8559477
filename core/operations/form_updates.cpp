// Putting values the device reported into the form, and texts composed in the display language.
#include "core/operations/form_updates.h"

#include <QStringList>

#include "core/records/control_replies.h"
#include "core/records/radio_replies.h"

namespace kavrel::operations {

namespace {

// Failure texts that the device's own line completes after one blank.
const QStringList COMPOSED_FAILURE_PREFIXES = {records::RADIO_SAVE_FAILED_MESSAGE,
                                               records::MESSAGE_CONTROL_SAVE_FAILED};
const QString DETAIL_SEPARATOR = QStringLiteral(" ");

}  // namespace

void apply_radio_to_form(SettingsForm& form, const records::RadioValues& values) {
    // The new radio state is complete before set_radio runs, so a throw during validation leaves
    // the form untouched.
    form.set_radio(records::apply_received_radio(form.radio(), values));
}

void apply_control_to_form(SettingsForm& form, const records::ControlValues& values) {
    // Both forms are edited as copies and stored only after apply_received_control returns; a
    // throw there cannot leave one updated without the other.
    records::ControlForm control = form.control();
    records::GeneralForm general = form.general();
    records::apply_received_control(values, control, general);
    form.set_control(control);
    form.set_general(general);
}

QString render(const SettingsForm& form, const QString& source) {
    const records::Translate translate = form.translator();
    return translate ? translate(source) : source;
}

QString render_failure(const SettingsForm& form, const QString& message) {
    const QString whole = render(form, message);
    // An unchanged text counts as not found by the translator, so the search by prefix follows.
    if (whole != message) {
        return whole;
    }
    for (const QString& prefix : COMPOSED_FAILURE_PREFIXES) {
        if (message.startsWith(prefix + DETAIL_SEPARATOR)) {
            // `mid` starts at the blank, not after it, so the separator is kept: with a
            // 20-character prefix and the device line "ERR", " ERR" is appended to the rendered
            // prefix.
            return render(form, prefix) + message.mid(prefix.size());
        }
    }
    return message;
}

}  // namespace kavrel::operations
