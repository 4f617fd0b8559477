// kavrelctl test-mail: the unit sends a test mail with the mail settings it stores.
#include "core/operations/test_mail.h"
#include "kavrelctl/commands/commands.h"
#include "kavrelctl/exit_status.h"

namespace kavrel::ctl {

int run_test_mail(Invocation& run) {
    const operations::ExchangeOutcome outcome = operations::test_mail(run.session->context());
    if (outcome == operations::ExchangeOutcome::NotStarted) {
        return EXIT_USAGE;
    }
    return outcome == operations::ExchangeOutcome::Succeeded ? EXIT_SUCCESS_STATUS
                                                             : failure_status(run, outcome);
}

}  // namespace kavrel::ctl
