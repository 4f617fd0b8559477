// What every kavrelctl command runs with, and the steps several commands share: LOAD into a
// snapshot, the exit status of a failed exchange, the differences printed.
#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <variant>

#include "core/operations/exchange.h"
#include "core/records/radio_text.h"
#include "kavrelctl/command_line.h"
#include "kavrelctl/console.h"
#include "kavrelctl/device_state.h"
#include "kavrelctl/language.h"
#include "kavrelctl/session.h"
#include "kavrelctl/settings_diff.h"

namespace kavrel::ctl {

// The parsed command line, the console, the display language and, once a port is chosen, the
// session on it.
struct Invocation {
    const Command& command;
    Console& console;
    Language language;
    records::Translate translate;
    std::unique_ptr<Session> session;

    QString render(const QString& source) const { return translate(source); }
    // A message on the error stream; `rendered_text` is already in the display language.
    void say(const QString& rendered_text) const;
};

// LOAD into a fresh form, keeping the lines as sent: the unit's settings, or the exit status the
// failed exchange ends the command with.
std::variant<DeviceSnapshot, int> load(Invocation& run);

// The exit status of an exchange that did not succeed.
int failure_status(const Invocation& run, operations::ExchangeOutcome outcome);

// The differences on standard output: as JSON with --json (an empty list too), else as text.
void print_differences(const Invocation& run, const QList<Difference>& found);

}  // namespace kavrel::ctl
