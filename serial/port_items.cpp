// Fills a port list's items with names and descriptions.
#include "serial/port_items.h"

#include <QAbstractItemModel>

#include "serial/port_description.h"

namespace kavrel::serial {

// Refills the model in place: the old rows go, blank ones come in, and each gets its name and
// description. A selection goes with the removed rows, so callers have to select again afterwards.
void fill_port_items(QAbstractItemModel& items, const QList<PortRecord>& ports,
                     const PortDescriber& describe) {
    items.removeRows(0, items.rowCount());
    items.insertRows(0, static_cast<int>(ports.size()));
    for (int row = 0; row < ports.size(); ++row) {
        const PortRecord& port = ports[row];
        // An empty std::function tests false, so the default argument leads here to describe_port
        // and is never called.
        const QString description = describe ? describe(port) : describe_port(port);
        const QModelIndex item = items.index(row, 0);
        items.setData(item, port.name, Qt::DisplayRole);
        items.setData(item, description, Qt::ToolTipRole);
        items.setData(item, description, Qt::AccessibleDescriptionRole);
    }
}

}  // namespace kavrel::serial
