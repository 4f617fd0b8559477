// Which port a freshly filled list selects.
#pragma once

#include <QString>
#include <QStringList>

namespace kavrel::serial {

// `preferred` (the saved port at start-up, the current selection on a refresh) when the list
// has it, else the first listed port, else an empty name.
QString select_port(const QStringList& ordered_names, const QString& preferred);

}  // namespace kavrel::serial
