// Reading the device's replies to CONTROLLOAD and CONTROLSAVE.
#include "core/records/control_replies.h"

#include "core/link/group_replies.h"

namespace kavrel::records {
namespace {

// Built at the first call and then shared by the load and the save wait, so both use the same
// words, keys and time-out text.
const link::GroupReplyWords& control_words() {
    static const link::GroupReplyWords words{
        CONTROL_END_WORD,  CONTROL_OK_WORD,          QStringLiteral("CONTROL_ERR"),
        CONTROL_WIRE_KEYS, MESSAGE_CONTROL_FIRMWARE, MESSAGE_CONTROL_TIMEOUT};
    return words;
}

}  // namespace

ControlValues read_control_response(DeviceConnection& connection, const serial::Clock& clock,
                                    const EventPump& pump) {
    ControlValues values = link::read_group_values(connection, clock, pump, control_words());
    // Called only for its exceptions: the parsed numbers are dropped and the caller gets the texts
    // as received, which is why apply_received_control validates them again.
    validate_control_values(values);
    return values;
}

void wait_control_save_result(DeviceConnection& connection, const serial::Clock& clock,
                              const EventPump& pump, link::LineMasker* masker) {
    link::wait_group_save_result(connection, clock, pump, control_words(),
                                 MESSAGE_CONTROL_SAVE_FAILED, masker);
}

}  // namespace kavrel::records
