// The steps several kavrelctl commands share.
#include "kavrelctl/commands/invocation.h"

#include "core/operations/load_settings.h"
#include "core/records/radio_values.h"
#include "kavrelctl/exit_status.h"
#include "kavrelctl/report.h"

namespace kavrel::ctl {
namespace {

// Carries the unit's settings from an exchange into a DeviceSnapshot, and turns outcomes into exit
// statuses and differences into output. load and failure_status use run.session, so it must be set
// before either is called.
const QString LINE_END = QStringLiteral("\n");

}  // namespace

void Invocation::say(const QString& rendered_text) const {
    console.err(rendered_text + LINE_END);
}

// The callback gathers the lines as sent while the form takes the same exchange; on failure the
// lines gathered so far are dropped with the snapshot.
std::variant<DeviceSnapshot, int> load(Invocation& run) {
    DeviceForm form(FormState{}, run.language);
    DeviceSnapshot snapshot;
    const operations::ExchangeOutcome outcome = operations::load_settings_observed(
        run.session->context(), form,
        [&snapshot](const records::SettingLine& line) { snapshot.sent.add(line); });
    if (outcome != operations::ExchangeOutcome::Succeeded) {
        return failure_status(run, outcome);
    }
    snapshot.form = form.state;
    // The version is looked up only if radio lines came, and is empty if they lack that key.
    if (!snapshot.sent.radio.isEmpty()) {
        snapshot.radio_version =
            value_of(snapshot.sent.radio, records::RADIO_CONFIG_VERSION).value_or(QString());
    }
    return snapshot;
}

int failure_status(const Invocation& run, operations::ExchangeOutcome outcome) {
    // However SAVE was stopped, a unit that may hold part of it is reported as such.
    if (outcome == operations::ExchangeOutcome::PartlySaved) {
        return EXIT_PARTLY_SAVED;
    }
    // A status of 0 means no interruption, and the failure is then put down to the device.
    const int interrupted = run.session->interrupted_status();
    return interrupted != 0 ? interrupted : EXIT_DEVICE;
}

// With no differences the text form prints nothing, which leaves the caller to say so on the error
// stream.
void print_differences(const Invocation& run, const QList<Difference>& found) {
    if (run.command.json) {
        run.console.out(differences_json(found));
    } else if (!found.isEmpty()) {
        run.console.out(differences_text(found, run.translate));
    }
}

}  // namespace kavrel::ctl
