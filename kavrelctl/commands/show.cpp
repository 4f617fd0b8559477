// kavrelctl show: every setting the unit sent, as text or JSON.
#include "kavrelctl/commands/commands.h"
#include "kavrelctl/exit_status.h"
#include "kavrelctl/report.h"

namespace kavrel::ctl {

int run_show(Invocation& run) {
    const std::variant<DeviceSnapshot, int> loaded = load(run);
    if (const int* status = std::get_if<int>(&loaded)) {
        return *status;
    }
    const SettingGroups& sent = std::get<DeviceSnapshot>(loaded).sent;
    const ShowForm form{run.command.raw, run.command.with_secrets};
    run.console.out(run.command.json ? settings_json(sent, form)
                                     : settings_text(sent, form, run.translate));
    return EXIT_SUCCESS_STATUS;
}

}  // namespace kavrel::ctl
