// Reading the device's answers to RADIOLOAD and RADIOSAVE.
#include "core/records/radio_replies.h"

#include "core/link/group_replies.h"

namespace kavrel::records {
namespace {

// Supplies the radio wording to the shared group-reply routines that receive the device's answers.
// The set is built on first use and then shared by loading and saving, so both recognize the same
// end, success and error replies.
const link::GroupReplyWords& radio_words() {
    static const link::GroupReplyWords words{RADIO_END_REPLY,           RADIO_OK_REPLY,
                                             RADIO_ERR_REPLY_PREFIX,    RADIO_VALUE_KEYS,
                                             RADIO_UNSUPPORTED_MESSAGE, RADIO_TIMEOUT_MESSAGE};
    return words;
}

}  // namespace

RadioValues read_radio_response(DeviceConnection& connection, const serial::Clock& clock,
                                const EventPump& pump) {
    RadioValues values = link::read_group_values(connection, clock, pump, radio_words());
    // Runs before the return, so a caller gets the values only after this check has let them
    // through.
    validate_radio_values(values);
    return values;
}

void wait_radio_save_result(DeviceConnection& connection, const serial::Clock& clock,
                            const EventPump& pump, const Translate& translate,
                            link::LineMasker* masker) {
    // An empty `translate` is allowed: the failure message then goes out in its stored wording.
    link::wait_group_save_result(
        connection, clock, pump, radio_words(),
        translate ? translate(RADIO_SAVE_FAILED_MESSAGE) : RADIO_SAVE_FAILED_MESSAGE, masker);
}

}  // namespace kavrel::records
