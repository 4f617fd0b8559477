// Reading the device's answers to RADIOLOAD and RADIOSAVE.
#pragma once

#include <QString>

#include "core/common/device_connection.h"
#include "core/common/event_pump.h"
#include "core/link/line_masking.h"
#include "core/records/radio_text.h"
#include "core/records/radio_values.h"
#include "serial/clock.h"

namespace kavrel::records {

inline const QString RADIO_LOAD_COMMAND = QStringLiteral("RADIOLOAD");

// Reply words of the radio exchanges.
inline const QString RADIO_END_REPLY = QStringLiteral("RADIO_END");
inline const QString RADIO_OK_REPLY = QStringLiteral("RADIO_OK");
inline const QString RADIO_ERR_REPLY_PREFIX = QStringLiteral("RADIO_ERR");

// Failure texts, in their source language.
inline const QString RADIO_UNSUPPORTED_MESSAGE = QStringLiteral(
    "Firmware does not support radio synchronization. Update Kavrel firmware; local radio "
    "settings were kept.");
inline const QString RADIO_TIMEOUT_MESSAGE =
    QStringLiteral("Radio synchronization timed out. Check the Kavrel firmware version.");
// Followed by one blank and the device's error line.
inline const QString RADIO_SAVE_FAILED_MESSAGE =
    QStringLiteral("Could not save radio settings on Kavrel.");

// Reads the reply to RADIOLOAD (already sent) until "RADIO_END" and returns the radio values,
// validated. Only the nine radio keys are taken, exactly as written before the first "="; a
// later line for a key wins. Throws DeviceError with RADIO_UNSUPPORTED_MESSAGE for an error
// reply, what validate_radio_values throws, and TimeoutError with RADIO_TIMEOUT_MESSAGE when no
// "RADIO_END" comes within LOAD_TIMEOUT_SECONDS of the call, however many other lines come.
RadioValues read_radio_response(DeviceConnection& connection, const serial::Clock& clock,
                                const EventPump& pump);

// Waits for the answer to a RADIOSAVE line (already sent): returns at "RADIO_OK". Throws
// DeviceError with RADIO_SAVE_FAILED_MESSAGE, a blank and the line for an error answer, and
// TimeoutError with RADIO_TIMEOUT_MESSAGE when none comes within SAVE_TIMEOUT_SECONDS.
// The error answer's message is composed with the device's line, so no whole-text lookup can
// translate it when shown: `translate` renders its fixed part when it is raised. The line is
// masked by `masker`, the exchange's when given.
void wait_radio_save_result(DeviceConnection& connection, const serial::Clock& clock,
                            const EventPump& pump, const Translate& translate = {},
                            link::LineMasker* masker = nullptr);

}  // namespace kavrel::records
