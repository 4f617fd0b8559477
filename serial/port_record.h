// What the system tells about one serial port, as plain values the ordering and describing use.
#pragma once

#include <QString>
#include <optional>

namespace kavrel::serial {

struct PortRecord {
    // The name a user knows the port by and settings store: "COM3" on Windows, the device path
    // ("/dev/ttyUSB0") elsewhere.
    QString name = {};
    QString description = {};
    QString manufacturer = {};
    QString serial_number = {};
    // Present for USB ports only.
    std::optional<quint16> vendor_id = {};
    std::optional<quint16> product_id = {};

    friend bool operator==(const PortRecord&, const PortRecord&) = default;
};

}  // namespace kavrel::serial
