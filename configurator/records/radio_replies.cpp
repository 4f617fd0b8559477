// Reading the device's answers to RADIOLOAD and RADIOSAVE.
#include "configurator/records/radio_replies.h"

#include "configurator/common/failures.h"
#include "configurator/link/reply_lines.h"
#include "configurator/link/timeouts.h"

namespace kavrel::records {

namespace {

// Follows the device's answer to a radio command line by line until it is decided. A load collects
// the known radio keys and returns them once the end reply has come and validation has passed; a
// save carries no values and returns at the OK reply. Lines that are neither final, an error nor a
// known setting are skipped, and running out of lines throws TimeoutError.
const QChar KEY_VALUE_SEPARATOR = u'=';
const QString BLANK = QStringLiteral(" ");
// Failure words every exchange may meet.
const QString UNKNOWN_REPLY_PREFIX = QStringLiteral("UNKNOWN");
const QString ERR_REPLY = QStringLiteral("ERR");
const QString FAIL_REPLY = QStringLiteral("FAIL");

// The bare failure word must be the whole line: "ERR" stops a load, while "ERR 5" does so only if
// it begins with one of the two prefixes.
bool is_radio_load_error(const QString& line) {
    return line.startsWith(UNKNOWN_REPLY_PREFIX) || line.startsWith(RADIO_ERR_REPLY_PREFIX) ||
           line == ERR_REPLY;
}

bool is_radio_save_error(const QString& line) {
    return line.startsWith(RADIO_ERR_REPLY_PREFIX) || line.startsWith(UNKNOWN_REPLY_PREFIX) ||
           line == ERR_REPLY || line == FAIL_REPLY;
}

// Takes a setting line into the values when its key, unchanged, is a radio key.
void collect_setting(const QString& line, RadioValues& values) {
    const qsizetype separator = line.indexOf(KEY_VALUE_SEPARATOR);
    if (separator < 0) {
        return;
    }
    const QString key = line.left(separator);
    if (RADIO_VALUE_KEYS.contains(key)) {
        values.insert(key, line.mid(separator + 1));
    }
}

}  // namespace

RadioValues read_radio_response(DeviceConnection& connection, const Clock& clock,
                                const EventPump& pump) {
    link::ReplyReader reader(connection, clock, pump, link::LOAD_TIMEOUT_SECONDS);
    RadioValues values;
    while (const std::optional<QString> line = reader.next()) {
        // Values are validated and handed over only here, so an answer that breaks off before the
        // end reply gives a timeout and its collected values are dropped.
        if (*line == RADIO_END_REPLY) {
            validate_radio_values(values);
            return values;
        }
        if (is_radio_load_error(*line)) {
            throw DeviceError(RADIO_UNSUPPORTED_MESSAGE);
        }
        collect_setting(*line, values);
    }
    throw TimeoutError(RADIO_TIMEOUT_MESSAGE);
}

void wait_radio_save_result(DeviceConnection& connection, const Clock& clock, const EventPump& pump,
                            const Translate& translate) {
    link::ReplyReader reader(connection, clock, pump, link::SAVE_TIMEOUT_SECONDS);
    while (const std::optional<QString> line = reader.next()) {
        if (*line == RADIO_OK_REPLY) {
            return;
        }
        if (is_radio_save_error(*line)) {
            // An empty `translate` is allowed and leaves the source text. Only this prefix is
            // translated; the device's line follows as received, so its error code stays readable.
            const QString prefix =
                translate ? translate(RADIO_SAVE_FAILED_MESSAGE) : RADIO_SAVE_FAILED_MESSAGE;
            throw DeviceError(prefix + BLANK + *line);
        }
    }
    throw TimeoutError(RADIO_TIMEOUT_MESSAGE);
}

}  // namespace kavrel::records
