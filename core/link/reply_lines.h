// Reply lines from the device: decoding, and the one reading rule every reply loop follows.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "core/common/device_connection.h"
#include "core/common/event_pump.h"
#include "serial/clock.h"

namespace kavrel::link {

// The raw bytes of one read as a reply line: UTF-8 with undecodable bytes dropped, trimmed of
// white space at both ends. Empty means nothing was received.
QString normalize_received_line(const QByteArray& raw);

// Reads reply lines within a time limit counted from construction. Each call of `next` reads
// until a non-empty line comes and returns it, or returns nothing once the limit has passed. The
// limit is checked before every read. The window's events are pumped after every empty read and
// at least every PUMP_INTERVAL however fast lines come.
class ReplyReader {
  public:
    ReplyReader(DeviceConnection& connection, const serial::Clock& clock, EventPump pump,
                double limit_seconds);

    std::optional<QString> next();

    // Whether the line `next` returned last begins a line, and whether it ends with its line
    // feed: a line longer than the link's read limit comes in pieces.
    bool line_starts() const { return line_starts_; }
    bool line_ends() const { return line_ends_; }

  private:
    void pump();
    void pump_if_due();

    DeviceConnection& connection_;
    const serial::Clock& clock_;
    EventPump pump_;
    double started_;
    double limit_;
    double last_pump_;
    bool previous_ended_ = true;
    bool line_starts_ = true;
    bool line_ends_ = true;
};

}  // namespace kavrel::link
