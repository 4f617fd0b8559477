// What every exchange (LOAD, SAVE, TEST MAIL) needs from the program around it.
#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>

#include "configurator/common/device_connection.h"
#include "configurator/common/dialogs.h"
#include "configurator/common/event_pump.h"
#include "configurator/common/failures.h"
#include "configurator/link/trace.h"
#include "serial/clock.h"

namespace kavrel::operations {

enum class ExchangeButton { Load, Save, TestMail };

// How an exchange ended. The window says everything in dialogs and ignores it; a front end
// without a window turns it into its exit status.
enum class ExchangeOutcome {
    NotStarted,  // no port, A local check failed or the user declined: nothing was opened
    Succeeded,
    Failed,       // A failure after the port was opened, Shown in the error dialog
    PartlySaved,  // SAVE stored the general settings but could not confirm A later stage
};

// The main window as the exchanges see it: the port selection and the busy state.
class ExchangeHost {
  public:
    virtual ~ExchangeHost() = default;
    virtual QString selected_port() const = 0;
    // Enters the busy state with `button` showing its busy caption.
    virtual void enter_busy(ExchangeButton button) = 0;
    // Leaves the busy state; the final step of every exchange.
    virtual void restore_buttons() = 0;
};

using ConnectionOpener = std::function<std::unique_ptr<DeviceConnection>(const QString& port)>;

struct ExchangeContext {
    ExchangeHost& host;
    Dialogs& dialogs;
    const serial::Clock& clock;
    EventPump pump;
    ConnectionOpener open_connection;  // open_serial with the 0.25 s read time-out
    link::TraceSink trace;             // the diagnostic trace on standard output
    // The passwords the form holds now (its masked entries); no received line is shown or
    // traced with them in clear. Unset: the exchange knows none but those it receives.
    std::function<QStringList()> current_secrets = {};
};

// The title of every exchange's error dialog.
inline const QString EXCHANGE_ERROR_TITLE = QStringLiteral("ERROR");

// What an exchange runs with the port open: the connection, and the exchange's trace, whose
// masker hides the passwords in whatever the exchange receives and quotes.
using ExchangeBody = std::function<void(DeviceConnection& connection, link::ExchangeTrace& trace)>;

// The course every exchange shares once its local checks have passed: enters the busy state for
// `button`, opens `port`, runs `body` on the connection, and shows any failure in an error dialog
// titled "ERROR". Whatever happens, the port is closed and then the buttons are restored; the
// dialogs `body` shows come first, while the port is still open. The trace's masker knows the
// form's current passwords and the password fields of the SAVEALL line.
ExchangeOutcome run_exchange(ExchangeContext& context, ExchangeButton button, const QString& port,
                             const ExchangeBody& body);

// The program's own connection seam for ExchangeContext: `open_serial` with the 0.25 s read
// time-out. Its trace seam is link::standard_output_trace; received lines reach the trace
// through each exchange's link::ExchangeTrace, which masks, escapes and bounds them.
ConnectionOpener serial_connection_opener();

}  // namespace kavrel::operations
