// The replies of the radio and control settings groups: a list of values closed by an end word,
// and the answer to a save line. Both groups speak the same shape with their own words.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include "core/common/device_connection.h"
#include "core/common/event_pump.h"
#include "core/link/line_masking.h"
#include "serial/clock.h"

namespace kavrel::link {

// The words and messages of one settings group.
struct GroupReplyWords {
    QString end_word;             // closes the values, e.g. "RADIO_END"
    QString ok_word;              // confirms a save line, e.g. "RADIO_OK"
    QString error_prefix;         // begins the group's own error lines, e.g. "RADIO_ERR"
    QStringList keys;             // the keys taken from the values, exactly as written before "="
    QString unsupported_message;  // an error reply to the values request
    QString timeout_message;      // no end word or answer in time
};

// Reads the values within LOAD_TIMEOUT_SECONDS: a "KEY=value" line whose KEY is one of the
// group's keys is taken (a later line for a key wins); other lines are passed over. Returns at the
// end word. Throws DeviceError(unsupported_message) for a line beginning with "UNKNOWN" or the
// error prefix, or equal to "ERR"; TimeoutError(timeout_message) when the time runs out.
QMap<QString, QString> read_group_values(DeviceConnection& connection, const serial::Clock& clock,
                                         const EventPump& pump, const GroupReplyWords& words);

// Waits within SAVE_TIMEOUT_SECONDS for the ok word after a save line, passing over other lines.
// Throws DeviceError(failed_message, a blank and the line) for a line beginning with the error
// prefix or "UNKNOWN", or equal to "ERR" or "FAIL"; TimeoutError(timeout_message) when none comes.
// The quoted line is masked by `masker` (the exchange's, else one that knows no password) and
// its control characters made visible.
void wait_group_save_result(DeviceConnection& connection, const serial::Clock& clock,
                            const EventPump& pump, const GroupReplyWords& words,
                            const QString& failed_message, LineMasker* masker = nullptr);

}  // namespace kavrel::link
