// Writing command lines and waiting for the device's result word.
#pragma once

#include <QString>
#include <QStringList>

#include "core/common/device_connection.h"
#include "core/common/event_pump.h"
#include "core/link/protocol.h"
#include "core/link/reply_lines.h"
#include "core/link/trace.h"
#include "serial/clock.h"

namespace kavrel::link {

inline const QString NO_REPLY_LINE = QStringLiteral("timeout");

// Writes `command` as one UTF-8 line ended by a line feed and waits until it is sent.
void send_line(DeviceConnection& connection, const QString& command);

enum class WaitOutcome { Success, Failure, Timeout };

struct WordWait {
    WaitOutcome outcome = WaitOutcome::Timeout;
    // The word that ended the wait, or the last line received (empty if none), masked by the
    // trace's masker: a dialog may quote it (after show_controls).
    QString line;
};

// Reads lines from `reader` until one equals a success or a failure word, or the reader's limit
// passes. Every line goes to the trace; other lines are passed over.
WordWait wait_for_words(ReplyReader& reader, ExchangeTrace& trace, const QStringList& success_words,
                        const QStringList& failure_words);

struct WaitResult {
    bool success = false;
    QString line;  // the result word, else the last line received (masked), else "timeout"
};

// Waits up to `limit_seconds` for one of `success_words`; "ERR", "UNKNOWN" and "FAIL" end it
// as failures. Raises nothing for a failure word or a time-out: the caller words the message.
WaitResult wait_for_result(DeviceConnection& connection, const serial::Clock& clock,
                           const EventPump& pump, ExchangeTrace& trace, double limit_seconds,
                           const QStringList& success_words = {REPLY_OK});

}  // namespace kavrel::link
