// kavrelctl diff FILE: the settings whose values differ between the unit and FILE.
#include "kavrelctl/commands/commands.h"
#include "kavrelctl/exit_status.h"
#include "kavrelctl/texts.h"

namespace kavrel::ctl {

int run_diff(Invocation& run, const SettingGroups& file) {
    const std::variant<DeviceSnapshot, int> loaded = load(run);
    if (const int* status = std::get_if<int>(&loaded)) {
        return *status;
    }
    const DeviceSnapshot& snapshot = std::get<DeviceSnapshot>(loaded);
    const OverlayBase base = device_base(snapshot);
    // A comparison takes the file's general values as they are; SAVE's rules are restore's.
    const QList<Difference> found =
        differences(base, overlay(base, file, run.translate, GeneralRules::Skip), snapshot.sent);
    print_differences(run, found);
    if (found.isEmpty()) {
        run.say(run.render(TEXT_NO_DIFFERENCES));
        return EXIT_SUCCESS_STATUS;
    }
    return EXIT_DIFFERENCES;
}

}  // namespace kavrel::ctl
