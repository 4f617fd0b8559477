// Reply lines from the device: decoding, and the one reading rule every reply loop follows.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "configurator/common/device_connection.h"
#include "configurator/common/event_pump.h"
#include "serial/clock.h"

namespace kavrel::link {

// The raw bytes of one read as a reply line: UTF-8 with undecodable bytes dropped, trimmed of
// white space at both ends. Empty means nothing was received.
QString normalize_received_line(const QByteArray& raw);

// Reads reply lines within a time limit counted from construction. Each call of `next` reads
// until a non-empty line comes (pumping the window's events after every empty read) and returns
// it, or returns nothing once the limit has passed. The limit is checked before every read.
class ReplyReader {
  public:
    ReplyReader(DeviceConnection& connection, const serial::Clock& clock, EventPump pump,
                double limit_seconds);

    std::optional<QString> next();

  private:
    DeviceConnection& connection_;
    const serial::Clock& clock_;
    EventPump pump_;
    double started_;
    double limit_;
};

}  // namespace kavrel::link
