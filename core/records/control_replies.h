// Reading the device's replies to CONTROLLOAD and CONTROLSAVE.
#pragma once

#include <QString>

#include "core/common/device_connection.h"
#include "core/common/event_pump.h"
#include "core/link/line_masking.h"
#include "core/records/control_values.h"
#include "serial/clock.h"

namespace kavrel::records {

inline const QString CONTROL_END_WORD = QStringLiteral("CONTROL_END");
inline const QString CONTROL_OK_WORD = QStringLiteral("CONTROL_OK");

inline const QString MESSAGE_CONTROL_TIMEOUT = QStringLiteral("Control synchronization timed out.");
// Followed by one blank and the device's error line.
inline const QString MESSAGE_CONTROL_SAVE_FAILED =
    QStringLiteral("Could not save control settings.");

// Reads the reply to CONTROLLOAD within LOAD_TIMEOUT_SECONDS (lines do not extend it) and
// returns the validated control values. A line "KEY=value" whose KEY is exactly one of the nine
// control keys is collected, a later line winning; other lines are passed over. Throws
// DeviceError(MESSAGE_CONTROL_FIRMWARE) for an error reply, validate_control_values' ValueError
// at "CONTROL_END", TimeoutError(MESSAGE_CONTROL_TIMEOUT) when time runs out, and whatever the
// connection throws.
ControlValues read_control_response(DeviceConnection& connection, const serial::Clock& clock,
                                    const EventPump& pump);

// Waits within SAVE_TIMEOUT_SECONDS for "CONTROL_OK" after a CONTROLSAVE line, passing over
// other lines (a plain "OK" too). Throws DeviceError("Could not save control settings. <line>")
// for an error answer, TimeoutError(MESSAGE_CONTROL_TIMEOUT) when time runs out, and whatever
// the connection throws. The line is masked by `masker`, the exchange's when given.
void wait_control_save_result(DeviceConnection& connection, const serial::Clock& clock,
                              const EventPump& pump, link::LineMasker* masker = nullptr);

}  // namespace kavrel::records
