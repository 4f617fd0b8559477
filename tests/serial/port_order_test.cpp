// The order of port lists for both programs, and which port a fresh list selects.
#include "serial/port_order.h"

#include <gtest/gtest.h>

#include "serial/port_selection.h"
#include "tests/support/qstring_printer.h"

namespace kavrel::serial {
namespace {

// The vendor id decides the group: 0x303A counts as the device's own port, the other vendors used
// here as plain USB adapters. The product has a default because the grouping rows do not depend on
// it.
PortRecord usb(const QString& name, quint16 vendor, quint16 product = 0x0001) {
    return PortRecord{.name = name, .vendor_id = vendor, .product_id = product};
}

// Leaves both ids unset, so the port sorts last unless its name is also among the extras.
PortRecord plain(const QString& name, const QString& description = {}) {
    return PortRecord{.name = name, .description = description};
}

// One pair of inputs, system and extra, with the names expected from it for each program.
struct OrderCase {
    const char* what;
    QList<PortRecord> system;
    QStringList extra;
    QStringList configurator;
    QStringList rigmock;
};

// Configurator expects the device's ports, other USB ports, extras, then the remaining plain
// ports. Rigmock moves the device's ports behind the extras, still ahead of the plain ones.
TEST(PortOrder, GroupsInTheProgramsOrderKeepingTheSystemsOrderWithin) {
    // Being named as an extra moves only a port without a vendor id: /dev/ttyS1 leaves the last
    // group and stands between /tmp/b and /tmp/a, while /dev/ttyUSB0 and /dev/ttyACM0 stay in
    // their USB groups. Of repeated names the first place counts, so /dev/pts/2 appears once.
    const std::vector<OrderCase> cases{
        {"an on-board UART listed first goes last",
         {plain("/dev/ttyS0"), usb("/dev/ttyUSB0", 0x0403), usb("/dev/ttyACM0", 0x303A)},
         {"/dev/pts/3"},
         {"/dev/ttyACM0", "/dev/ttyUSB0", "/dev/pts/3", "/dev/ttyS0"},
         {"/dev/ttyUSB0", "/dev/pts/3", "/dev/ttyACM0", "/dev/ttyS0"}},
        {"the system's order within each group",
         {plain("/dev/ttyS1"), usb("/dev/ttyUSB1", 0x10C4), plain("/dev/ttyS0"),
          usb("/dev/ttyACM1", 0x303A), usb("/dev/ttyUSB0", 0x1A86), usb("/dev/ttyACM0", 0x303A)},
         {},
         {"/dev/ttyACM1", "/dev/ttyACM0", "/dev/ttyUSB1", "/dev/ttyUSB0", "/dev/ttyS1",
          "/dev/ttyS0"},
         {"/dev/ttyUSB1", "/dev/ttyUSB0", "/dev/ttyACM1", "/dev/ttyACM0", "/dev/ttyS1",
          "/dev/ttyS0"}},
        {"extra ports in their own order, an enumerated plain port among them",
         {plain("/dev/ttyS0"), plain("/dev/ttyS1")},
         {"/tmp/b", "/dev/ttyS1", "/tmp/a"},
         {"/tmp/b", "/dev/ttyS1", "/tmp/a", "/dev/ttyS0"},
         {"/tmp/b", "/dev/ttyS1", "/tmp/a", "/dev/ttyS0"}},
        {"no name twice: repeated records and extras, an extra naming a USB port",
         {usb("/dev/ttyUSB0", 0x0403), plain("/dev/ttyS0"), usb("/dev/ttyUSB0", 0x0403),
          plain("/dev/ttyS0")},
         {"/dev/pts/2", "/dev/ttyUSB0", "/dev/pts/2"},
         {"/dev/ttyUSB0", "/dev/pts/2", "/dev/ttyS0"},
         {"/dev/ttyUSB0", "/dev/pts/2", "/dev/ttyS0"}},
        {"an extra naming the device's own port stays in the device's group",
         {usb("/dev/ttyACM0", 0x303A)},
         {"/dev/pts/4", "/dev/ttyACM0"},
         {"/dev/ttyACM0", "/dev/pts/4"},
         {"/dev/pts/4", "/dev/ttyACM0"}},
        {"nameless records and empty extras are left out",
         {plain(""), usb("", 0x303A), plain("COM1")},
         {"", "COM7"},
         {"COM7", "COM1"},
         {"COM7", "COM1"}},
        {"nothing at all", {}, {}, {}, {}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(port_names(order_ports(c.system, c.extra, PortOrderFor::Configurator)),
                  c.configurator);
        EXPECT_EQ(port_names(order_ports(c.system, c.extra, PortOrderFor::Rigmock)), c.rigmock);
    }
}

// Compares whole records, where the table above sees names only. COM3 comes twice from the system
// and once as an extra, yet must keep the description "first"; COM9 is known only as an extra and
// gets a record with nothing but its name.
TEST(PortOrder, APortKeepsTheFirstRecordTheSystemGaveForIt) {
    const QList<PortRecord> ordered =
        order_ports({plain("COM3", "first"), plain("COM3", "second"), usb("COM4", 0x303A, 0x1001)},
                    {"COM3", "COM9"}, PortOrderFor::Configurator);
    // Fatal, because the indexing below needs three entries.
    ASSERT_EQ(ordered.size(), 3);
    EXPECT_EQ(ordered[0], usb("COM4", 0x303A, 0x1001));
    EXPECT_EQ(ordered[1], plain("COM3", "first"));
    EXPECT_EQ(ordered[2], plain("COM9"));
}

// A preferred name that is empty or not listed falls back to the first entry: /dev/ttyUSB9 is
// gone, so /dev/ttyACM0 is selected. An empty list gives an empty name even when a port is
// preferred.
TEST(PortSelection, ThePreferredPortWhenListedElseTheFirst) {
    const struct {
        const char* what;
        QStringList listed;
        QString preferred;
        QString selected;
    } cases[] = {
        {"saved port present, not first",
         {"/dev/ttyACM0", "/dev/pts/3"},
         "/dev/pts/3",
         "/dev/pts/3"},
        {"saved port gone", {"/dev/ttyACM0", "/dev/pts/3"}, "/dev/ttyUSB9", "/dev/ttyACM0"},
        {"nothing saved", {"/dev/pts/3", "/dev/ttyS0"}, "", "/dev/pts/3"},
        {"no port at all", {}, "/dev/pts/3", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(select_port(c.listed, c.preferred), c.selected);
    }
}

// A listed preferred port wins without passing the filter; otherwise the first port the filter
// accepts is taken, and an empty name is the answer when it accepts none.
TEST(PortSelection, TheDevicesPortIsNeverAnOnBoardUartUnasked) {
    const PortRecord on_board{.name = "/dev/ttyS0"};
    const PortRecord kavrel{.name = "/dev/ttyACM0", .vendor_id = KAVREL_USB_VENDOR_ID};
    const PortRecord adapter{.name = "/dev/ttyUSB0", .vendor_id = 0x0403};
    // Has no vendor id, just like on_board; its entry in extra is the only thing that makes the
    // filter accept it.
    const PortRecord named{.name = "/dev/pts/3"};
    const QStringList extra{"/dev/pts/3"};
    // Holds extra by reference, so extra must outlive the filter and the copies of it in the
    // table.
    const DevicePortFilter may_be_device = [&extra](const PortRecord& port) {
        return may_be_device_port(port, extra);
    };
    // For the row preferring /dev/gone, that name is not listed, on_board is refused and named is
    // accepted, giving /dev/pts/3. A null filter means no rule, so even an on-board UART may come
    // first.
    const struct {
        const char* what;
        QList<PortRecord> listed;
        QString preferred;
        DevicePortFilter filter;
        QString selected;
    } cases[] = {
        {"only an on-board UART", {on_board}, "", may_be_device, ""},
        {"an on-board UART the user chose", {on_board}, "/dev/ttyS0", may_be_device, "/dev/ttyS0"},
        {"the unit", {kavrel, on_board}, "", may_be_device, "/dev/ttyACM0"},
        {"a USB adapter", {on_board, adapter}, "", may_be_device, "/dev/ttyUSB0"},
        {"a named port", {on_board, named}, "/dev/gone", may_be_device, "/dev/pts/3"},
        {"preferred before the rule", {kavrel, named}, "/dev/pts/3", may_be_device, "/dev/pts/3"},
        {"no rule: the first port", {on_board, kavrel}, "", nullptr, "/dev/ttyS0"},
        {"nothing listed", {}, "/dev/ttyS0", may_be_device, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(select_device_port(c.listed, c.preferred, c.filter), c.selected);
    }
}

}  // namespace
}  // namespace kavrel::serial
