// Fills a port list's items: the port names, each with its description as tooltip and as the
// accessible description that screen readers announce.
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "serial/port_record.h"

class QAbstractItemModel;

namespace kavrel::serial {

using PortDescriber = std::function<QString(const PortRecord&)>;

// Replaces every row of `items` (a combo box's model) with one row per port: the name shown,
// `describe(port)` as tooltip and accessible description. Without `describe`, describe_port.
void fill_port_items(QAbstractItemModel& items, const QList<PortRecord>& ports,
                     const PortDescriber& describe = {});

}  // namespace kavrel::serial
