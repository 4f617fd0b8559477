// The live listing: KAVREL_EXTRA_PORTS parsing, and the named ports ahead of the on-board UARTs.
#include "serial/system_ports.h"

#include <gtest/gtest.h>
#include <QDir>

#include "tests/support/qstring_printer.h"

namespace kavrel::serial {
namespace {

QString joined(const QStringList& names) {
    return names.join(QDir::listSeparator());
}

TEST(ExtraPorts, EntriesSplitAtThePlatformsSeparatorTrimmedWithoutEmptyOnes) {
    const struct {
        QString value;
        QStringList names;
    } cases[] = {
        {joined({"/dev/pts/3"}), {"/dev/pts/3"}},
        {joined({"", " /dev/pts/7 ", "", "/tmp/b", "\t"}), {"/dev/pts/7", "/tmp/b"}},
        {joined({"/tmp/b", "/tmp/a", "/tmp/b"}), {"/tmp/b", "/tmp/a", "/tmp/b"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(parse_extra_ports(c.value), c.names);
    }
}

// Whatever this machine enumerates (often only /dev/ttyS0), the named ports come before every
// port without a USB identity, in both programs, and go again with the variable.
TEST(ExtraPorts, NamedPortsComeBeforeThePortsWithoutUsbIdentity) {
    const QStringList named{"/tmp/kavrel-b", "/tmp/kavrel-a"};
    qputenv(EXTRA_PORTS_VARIABLE, joined(named).toUtf8());
    const QList<PortRecord> configurator = list_ports(PortOrderFor::Configurator);
    const QList<PortRecord> rigmock = list_ports(PortOrderFor::Rigmock);
    qunsetenv(EXTRA_PORTS_VARIABLE);

    QStringList without_usb;
    for (const PortRecord& port : enumerated_ports()) {
        if (!port.vendor_id) {
            without_usb.append(port.name);
        }
    }
    for (const QList<PortRecord>& ports : {configurator, rigmock}) {
        const QStringList names = port_names(ports);
        const qsizetype first = names.indexOf(named[0]);
        ASSERT_GE(first, 0) << names.join(' ').toStdString();
        EXPECT_GT(names.indexOf(named[1]), first);
        for (const QString& name : without_usb) {
            EXPECT_GT(names.indexOf(name), names.indexOf(named[1])) << name.toStdString();
        }
    }
    EXPECT_FALSE(port_names(list_ports(PortOrderFor::Configurator)).contains(named[0]));
}

}  // namespace
}  // namespace kavrel::serial
