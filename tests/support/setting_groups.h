// Builds setting groups from a list of lines, routed as LOAD routes them, for table-driven tests.
#pragma once

#include "core/backup/setting_groups.h"

namespace kavrel::backup {

inline SettingGroups groups_of(const QList<records::SettingLine>& lines) {
    SettingGroups groups;
    for (const records::SettingLine& line : lines) {
        groups.add(line);
    }
    return groups;
}

}  // namespace kavrel::backup
