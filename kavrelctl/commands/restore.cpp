// kavrelctl restore FILE: the file's values laid over the unit's, checked, shown, and after a
// question written with SAVE's whole transaction.
#include "core/common/failures.h"
#include "core/operations/save_settings.h"
#include "kavrelctl/commands/commands.h"
#include "kavrelctl/exit_status.h"
#include "kavrelctl/texts.h"

namespace kavrel::ctl {
namespace {

// SAVE with the merged form, after the user's yes.
int save_merged(Invocation& run, const FormState& merged) {
    if (!run.session->context().dialogs.ask_yes_no(PROGRAM_NAME, TEXT_CONFIRM_RESTORE)) {
        run.say(run.render(TEXT_DECLINED));
        return EXIT_USAGE;
    }
    DeviceForm form(merged, run.language);
    // Beyond the window's SAVE, the general settings are read back too.
    const operations::ExchangeOutcome outcome =
        operations::save_settings_with_general_read_back(run.session->context(), form);
    if (outcome == operations::ExchangeOutcome::NotStarted) {
        return EXIT_INVALID;
    }
    return outcome == operations::ExchangeOutcome::Succeeded ? EXIT_SUCCESS_STATUS
                                                             : failure_status(run, outcome);
}

}  // namespace

int run_restore(Invocation& run, const SettingGroups& file) {
    const std::variant<DeviceSnapshot, int> loaded = load(run);
    if (const int* status = std::get_if<int>(&loaded)) {
        return *status;
    }
    const DeviceSnapshot& snapshot = std::get<DeviceSnapshot>(loaded);
    if (snapshot.sent.radio.isEmpty() || snapshot.sent.control.isEmpty()) {
        run.say(run.render(TEXT_NEEDS_RADIO_AND_CONTROL));
        return EXIT_DEVICE;
    }
    const OverlayBase base = device_base(snapshot);
    const FormState merged = overlay(base, file, run.translate);
    try {
        check_as_save_would(merged, base.radio_version);
    } catch (const Failure& failure) {
        run.say(run.render(failure.message()));
        return EXIT_INVALID;
    }
    const QList<Difference> found = differences(base, merged, snapshot.sent);
    print_differences(run, found);
    if (found.isEmpty()) {
        run.say(run.render(TEXT_NOTHING_TO_WRITE));
        return EXIT_SUCCESS_STATUS;
    }
    if (run.command.dry_run) {
        run.say(run.render(TEXT_DRY_RUN));
        return EXIT_SUCCESS_STATUS;
    }
    return save_merged(run, merged);
}

}  // namespace kavrel::ctl
