// The rules a section name, key or value must follow to survive a write and a read of settings.ini.
#pragma once

#include <QString>
#include <QStringView>

namespace kavrel::store {

// Why a name or value cannot be stored or read; None when it can.
enum class IniFault { None, LonePercent, LineBreak, BadKey, BadSection };

// A "%" that is not half of a "%%" pair; only a hand-edited file holds one.
bool has_lone_percent(QStringView value);
// Each "%%" turned into "%", as values are read from the file.
QString undouble_percent(QStringView value);
// Each "%" written as "%%", so that reading gives back exactly the value.
QString double_percent(QStringView value);

// A value of the store: anything on one line.
IniFault check_value(QStringView value);
// A value as the file holds it: one line, and every "%" doubled.
IniFault check_file_value(QStringView value);
// A key must read back as itself: no separator, no line break, no comment or header start,
// no blanks at its ends.
IniFault check_key(QStringView key);
// A section name must fit on its header line and not be empty.
IniFault check_section(QStringView section);

}  // namespace kavrel::store
