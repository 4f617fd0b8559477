// Writing command lines and waiting for the device's result word.
#include "core/link/reply_wait.h"

namespace kavrel::link {

namespace {

// Sends commands and reduces the device's replies to a success, a failure or a time-out.
// wait_for_result creates the reader, which starts the time limit, and wait_for_words takes lines
// from it until a result word comes or the limit passes.
const QStringList RESULT_FAILURE_WORDS = {REPLY_ERR, REPLY_UNKNOWN, REPLY_FAIL};

}  // namespace

void send_line(DeviceConnection& connection, const QString& command) {
    connection.write(command.toUtf8() + '\n');
}

WordWait wait_for_words(ReplyReader& reader, ExchangeTrace& trace, const QStringList& success_words,
                        const QStringList& failure_words) {
    QString last_line;
    while (const std::optional<QString> line = reader.next()) {
        // The masked text is kept for the caller, but the words are compared with the unmasked
        // line, so masking cannot hide a result. The whole line must match: "OK 1" does not count
        // as "OK".
        last_line = trace.received(*line, reader);
        if (success_words.contains(*line)) {
            return {WaitOutcome::Success, last_line};
        }
        if (failure_words.contains(*line)) {
            return {WaitOutcome::Failure, last_line};
        }
    }
    return {WaitOutcome::Timeout, last_line};
}

WaitResult wait_for_result(DeviceConnection& connection, const serial::Clock& clock,
                           const EventPump& pump, ExchangeTrace& trace, double limit_seconds,
                           const QStringList& success_words) {
    ReplyReader reader(connection, clock, pump, limit_seconds);
    const WordWait wait = wait_for_words(reader, trace, success_words, RESULT_FAILURE_WORDS);
    // A time-out after other lines reports the last of them instead.
    if (wait.outcome == WaitOutcome::Timeout && wait.line.isEmpty()) {
        return {false, NO_REPLY_LINE};
    }
    return {wait.outcome == WaitOutcome::Success, wait.line};
}

}  // namespace kavrel::link
