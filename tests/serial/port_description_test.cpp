// What a port's tooltip and accessible description say.
#include "serial/port_description.h"

#include <gtest/gtest.h>

#include "tests/support/qstring_printer.h"

namespace kavrel::serial {
namespace {

// Compares the whole string, so one row fixes the order (description, manufacturer, serial number,
// USB ids), the separator and the left-out parts together. A text that is blank after trimming
// counts as absent: the manufacturer "  " leaves no empty slot between separators, and the result
// is "0001 — 1A86:7523".
TEST(PortDescription, KnownDetailsJoinedInOrderWithTheUsbIds) {
    // Each id prints as four upper-case hex digits, so 0x0403 gives "0403", and a vendor alone
    // prints without the colon. Fields a row does not name stay unset.
    const struct {
        const char* what;
        PortRecord port;
        QString text;
    } cases[] = {
        {"the device's own port",
         {.name = "/dev/ttyACM0",
          .description = "USB JTAG/serial debug unit",
          .manufacturer = "Espressif",
          .vendor_id = 0x303A,
          .product_id = 0x1001},
         "USB JTAG/serial debug unit — Espressif — 303A:1001"},
        {"every detail, ids padded and upper case",
         {.name = "COM5",
          .description = "FT232R USB UART",
          .manufacturer = "FTDI",
          .serial_number = "A50285BI",
          .vendor_id = 0x0403,
          .product_id = 0x6001},
         "FT232R USB UART — FTDI — A50285BI — 0403:6001"},
        {"empty and blank texts are left out",
         {.name = "/dev/ttyUSB0",
          .description = "",
          .manufacturer = "  ",
          .serial_number = "0001",
          .vendor_id = 0x1A86,
          .product_id = 0x7523},
         "0001 — 1A86:7523"},
        {"texts are trimmed",
         {.name = "COM1", .description = " Communications Port \n"},
         "Communications Port"},
        {"a vendor without a product", {.name = "COM2", .vendor_id = 0x10C4}, "10C4"},
        {"nothing known", {.name = "/dev/pts/3"}, PORT_WITHOUT_DETAILS},
        {"only blanks known",
         {.name = "/dev/ttyS0", .description = " ", .manufacturer = "\t"},
         PORT_WITHOUT_DETAILS},
    };
    for (const auto& c : cases) {
        // Names the row in a failure, as the rows share one EXPECT_EQ.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(describe_port(c.port), c.text);
    }
}

}  // namespace
}  // namespace kavrel::serial
