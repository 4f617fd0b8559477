// The course every exchange shares, and the program's serial-port seam for it.
#include "core/operations/exchange.h"

#include "core/common/failures.h"
#include "core/link/protocol.h"
#include "core/link/serial_connection.h"
#include "core/link/trace.h"
#include "core/records/general_save.h"

namespace kavrel::operations {

namespace {

// The exchange's final step, run however the exchange ends: the port is closed before the host
// learns that the exchange finished.
class FinalStep {
  public:
    FinalStep(ExchangeObserver& observer, ExchangeResult started)
        : result(std::move(started)), observer_(observer) {}
    ~FinalStep() {
        if (connection && connection->is_open()) {
            connection->close();
        }
        observer_.exchange_result(result);
        observer_.exchange_finished();
    }
    FinalStep(const FinalStep&) = delete;
    FinalStep& operator=(const FinalStep&) = delete;

    std::unique_ptr<DeviceConnection> connection;
    // Failed until the body has run; a failure that is no std::exception stays so.
    ExchangeResult result;

  private:
    ExchangeObserver& observer_;
};

}  // namespace

ExchangeOutcome run_exchange(ExchangeContext& context, Exchange exchange, const QString& port,
                             const ExchangeBody& body) {
    context.host.exchange_started(exchange);
    FinalStep final_step(context.host, {exchange, ExchangeOutcome::Failed, port, {}});
    link::ExchangeTrace trace(
        context.trace,
        link::LineMasker({records::save_line_secret_fields()},
                         context.current_secrets ? context.current_secrets() : QStringList()));
    ExchangeOutcome outcome = ExchangeOutcome::Succeeded;
    try {
        context.host.exchange_stage({ExchangeStage::Opening, port});
        final_step.connection = context.open_connection(port);
        body(*final_step.connection, trace);
    } catch (const std::exception& failure) {
        context.dialogs.error(EXCHANGE_ERROR_TITLE, failure_text(failure));
        outcome = dynamic_cast<const PartialSaveError*>(&failure) != nullptr
                      ? ExchangeOutcome::PartlySaved
                      : ExchangeOutcome::Failed;
        final_step.result.failure = failure_text(failure);
    }
    final_step.result.outcome = outcome;
    trace.finish();
    return outcome;
}

ConnectionOpener serial_connection_opener(ExchangeObserver* observer) {
    return [observer](const QString& port) {
        return link::open_serial(port, link::READ_TIMEOUT_SECONDS, [observer, port] {
            if (observer != nullptr) {
                observer->exchange_stage(
                    {ExchangeStage::Settling, port, link::OPEN_WAIT_SECONDS, 0});
            }
        });
    };
}

}  // namespace kavrel::operations
