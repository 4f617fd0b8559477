// Reading the device's replies to CONTROLLOAD and CONTROLSAVE.
#include "configurator/records/control_replies.h"

#include <QStringList>
#include <optional>

#include "configurator/common/failures.h"
#include "configurator/link/reply_lines.h"
#include "configurator/link/timeouts.h"

namespace kavrel::records {
namespace {

// Reads reply lines through a ReplyReader until a closing word, an error reply or the end of the
// reader's lines. The load side gathers known settings on the way and validates them at the end
// word; the save side looks only for the OK word or an error. Success returns, an error reply
// throws DeviceError, and a reader that yields nothing more leads to TimeoutError.
const QString KEY_VALUE_SEPARATOR = QStringLiteral("=");
const QString ERROR_WORD = QStringLiteral("ERR");
const QString FAIL_WORD = QStringLiteral("FAIL");
const QString UNKNOWN_PREFIX = QStringLiteral("UNKNOWN");
const QString CONTROL_ERROR_PREFIX = QStringLiteral("CONTROL_ERR");
const QString DETAIL_SEPARATOR = QStringLiteral(" ");

// The error replies: lines beginning with one of `prefixes`, or equal to one of `words`.
struct ErrorReplies {
    QStringList prefixes;
    QStringList words;

    bool matches(const QString& line) const {
        for (const QString& prefix : prefixes) {
            if (line.startsWith(prefix)) {
                return true;
            }
        }
        return words.contains(line);
    }
};

// FAIL is an error only for a save: a load finds no "=" in it and collect_control_line drops it.
// Both objects copy the strings above and must stay below them, because namespace objects of one
// file are initialised in order of definition.
const ErrorReplies LOAD_ERRORS{{UNKNOWN_PREFIX, CONTROL_ERROR_PREFIX}, {ERROR_WORD}};
const ErrorReplies SAVE_ERRORS{{CONTROL_ERROR_PREFIX, UNKNOWN_PREFIX}, {ERROR_WORD, FAIL_WORD}};

// Stores a "KEY=value" line when KEY, untrimmed, is one of the control keys.
void collect_control_line(ControlValues& values, const QString& line) {
    const qsizetype separator = line.indexOf(KEY_VALUE_SEPARATOR);
    if (separator < 0) {
        return;
    }
    const QString key = line.left(separator);
    if (!CONTROL_WIRE_KEYS.contains(key)) {
        return;
    }
    // Only the first "=" separates, so a value may contain others: for a control key KEY,
    // "KEY=a=b" stores "a=b".
    values.insert(key, line.mid(separator + KEY_VALUE_SEPARATOR.size()));
}

}  // namespace

ControlValues read_control_response(DeviceConnection& connection, const Clock& clock,
                                    const EventPump& pump) {
    link::ReplyReader reader(connection, clock, pump, link::LOAD_TIMEOUT_SECONDS);
    ControlValues values;
    while (const std::optional<QString> line = reader.next()) {
        if (*line == CONTROL_END_WORD) {
            validate_control_values(values);
            return values;
        }
        // Tested before collecting, so a line such as "UNKNOWN=1" ends the load instead of being
        // passed over as a foreign setting.
        if (LOAD_ERRORS.matches(*line)) {
            throw DeviceError(MESSAGE_CONTROL_FIRMWARE);
        }
        collect_control_line(values, *line);
    }
    throw TimeoutError(MESSAGE_CONTROL_TIMEOUT);
}

void wait_control_save_result(DeviceConnection& connection, const Clock& clock,
                              const EventPump& pump) {
    link::ReplyReader reader(connection, clock, pump, link::SAVE_TIMEOUT_SECONDS);
    while (const std::optional<QString> line = reader.next()) {
        if (*line == CONTROL_OK_WORD) {
            return;
        }
        if (SAVE_ERRORS.matches(*line)) {
            throw DeviceError(MESSAGE_CONTROL_SAVE_FAILED + DETAIL_SEPARATOR + *line);
        }
    }
    throw TimeoutError(MESSAGE_CONTROL_TIMEOUT);
}

}  // namespace kavrel::records
