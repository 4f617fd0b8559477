// The replies of the radio and control settings groups.
#include "core/link/group_replies.h"

#include <optional>

#include "core/common/failures.h"
#include "core/link/protocol.h"
#include "core/link/reply_lines.h"

namespace kavrel::link {
namespace {

// Reads the device's answers for one settings group, whose words and messages the caller supplies.
// Both public functions take lines from a ReplyReader until the closing word returns, an error
// line throws DeviceError, or the reader has no line to give, which becomes TimeoutError.
const QChar KEY_VALUE_SEPARATOR = u'=';
const QString DETAIL_SEPARATOR = QStringLiteral(" ");

bool is_values_error(const QString& line, const GroupReplyWords& words) {
    return line.startsWith(REPLY_UNKNOWN) || line.startsWith(words.error_prefix) ||
           line == REPLY_ERR;
}

// FAIL is an error only after a save; while values are read, a bare FAIL is passed over.
bool is_save_error(const QString& line, const GroupReplyWords& words) {
    return is_values_error(line, words) || line == REPLY_FAIL;
}

}  // namespace

QMap<QString, QString> read_group_values(DeviceConnection& connection, const serial::Clock& clock,
                                         const EventPump& pump, const GroupReplyWords& words) {
    ReplyReader reader(connection, clock, pump, LOAD_TIMEOUT_SECONDS);
    QMap<QString, QString> values;
    while (const std::optional<QString> line = reader.next()) {
        if (*line == words.end_word) {
            return values;
        }
        if (is_values_error(*line, words)) {
            throw DeviceError(words.unsupported_message);
        }
        // The first "=" splits the line, so "KEY=a=b" gives the value "a=b". Keys that never came
        // are absent from the result: an immediate end word returns an empty map.
        const qsizetype separator = line->indexOf(KEY_VALUE_SEPARATOR);
        if (separator >= 0 && words.keys.contains(line->left(separator))) {
            values.insert(line->left(separator), line->mid(separator + 1));
        }
    }
    throw TimeoutError(words.timeout_message);
}

void wait_group_save_result(DeviceConnection& connection, const serial::Clock& clock,
                            const EventPump& pump, const GroupReplyWords& words,
                            const QString& failed_message, LineMasker* masker) {
    LineMasker plain;
    LineMasker& shown = masker ? *masker : plain;
    ReplyReader reader(connection, clock, pump, SAVE_TIMEOUT_SECONDS);
    while (const std::optional<QString> line = reader.next()) {
        // Every line goes through the masker, so it keeps its place in a line cut in pieces.
        const QString masked = shown.mask(*line, reader.line_starts(), reader.line_ends());
        // The words are matched on the raw line, as masking may alter it; only the masked text is
        // quoted in the error.
        if (*line == words.ok_word) {
            return;
        }
        if (is_save_error(*line, words)) {
            throw DeviceError(failed_message + DETAIL_SEPARATOR + show_controls(masked));
        }
    }
    throw TimeoutError(words.timeout_message);
}

}  // namespace kavrel::link
