// kavrelctl's commands, one file each. Each returns the exit status; the unit's commands run
// once a port is chosen and `run.session` is set.
#pragma once

#include <QList>

#include "kavrelctl/commands/invocation.h"
#include "kavrelctl/port_choice.h"

namespace kavrel::ctl {

// ports: every candidate with what the system knows of it, Kavrel units marked.
int run_ports(const Invocation& run, const QList<PortCandidate>& candidates);
// No port could be chosen: the message and the candidates, status 2.
int report_port_choice(const Invocation& run, const PortChoiceError& error);

int run_show(Invocation& run);
int run_backup(Invocation& run);
// `file` is the backup, already read and checked on its own.
int run_diff(Invocation& run, const SettingGroups& file);
int run_restore(Invocation& run, const SettingGroups& file);
int run_test_mail(Invocation& run);

}  // namespace kavrel::ctl
