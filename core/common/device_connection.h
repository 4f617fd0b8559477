// The device connection seam: one open serial link to the Kavrel device for one exchange.
#pragma once

#include <QByteArray>

#include "core/common/event_pump.h"

namespace kavrel {

class DeviceConnection {
  public:
    virtual ~DeviceConnection() = default;

    // Writes every byte and waits until they are sent; throws DeviceError on failure or when the
    // write time-out passes.
    virtual void write(const QByteArray& bytes) = 0;

    // One read of a line with the read time-out: the bytes of one line (with its line feed), or
    // empty when none came in time. A partial line stays buffered for the next read. While it
    // waits it may call `while_waiting` after each short wait, whether bytes came or not; the
    // caller decides whether the window's events are due.
    // Throws DeviceError when the link is gone.
    virtual QByteArray read_line(const EventPump& while_waiting) = 0;

    virtual bool is_open() const = 0;
    virtual void close() = 0;
};

}  // namespace kavrel
