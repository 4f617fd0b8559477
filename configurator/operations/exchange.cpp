// The exchange course every button shares, and the program's serial-port seam for it.
#include "configurator/operations/exchange.h"

#include "configurator/common/failures.h"
#include "configurator/link/protocol.h"
#include "configurator/link/serial_connection.h"

namespace kavrel::operations {

namespace {

// The exchange's final step, run however the exchange ends: the port is closed before the busy
// state is left.
class FinalStep {
  public:
    explicit FinalStep(ExchangeHost& host) : host_(host) {}
    ~FinalStep() {
        if (connection && connection->is_open()) {
            connection->close();
        }
        host_.restore_buttons();
    }
    FinalStep(const FinalStep&) = delete;
    FinalStep& operator=(const FinalStep&) = delete;

    std::unique_ptr<DeviceConnection> connection;

  private:
    ExchangeHost& host_;
};

}  // namespace

ExchangeOutcome run_exchange(ExchangeContext& context, ExchangeButton button, const QString& port,
                             const std::function<void(DeviceConnection& connection)>& body) {
    context.host.enter_busy(button);
    FinalStep final_step(context.host);
    try {
        final_step.connection = context.open_connection(port);
        body(*final_step.connection);
        return ExchangeOutcome::Succeeded;
    } catch (const std::exception& failure) {
        context.dialogs.error(EXCHANGE_ERROR_TITLE, failure_text(failure));
        return dynamic_cast<const PartialSaveError*>(&failure) != nullptr
                   ? ExchangeOutcome::PartlySaved
                   : ExchangeOutcome::Failed;
    }
}

ConnectionOpener serial_connection_opener() {
    return [](const QString& port) { return link::open_serial(port, link::READ_TIMEOUT_SECONDS); };
}

}  // namespace kavrel::operations
