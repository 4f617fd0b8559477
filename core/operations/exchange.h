// What every exchange (LOAD, SAVE, TEST MAIL) needs from the program around it.
#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>

#include "core/common/device_connection.h"
#include "core/common/dialogs.h"
#include "core/common/event_pump.h"
#include "core/common/failures.h"
#include "core/link/trace.h"
#include "serial/clock.h"

namespace kavrel::operations {

// The three exchanges with the unit.
enum class Exchange { Load, Save, TestMail };

// How an exchange ended. The window says everything in dialogs and ignores it; a front end
// without a window turns it into its exit status.
enum class ExchangeOutcome {
    NotStarted,  // no port, a local check failed or the user declined: nothing was opened
    Succeeded,
    Failed,       // a failure after the port was opened, shown in the error dialog
    PartlySaved,  // SAVE stored the general settings but could not confirm a later stage
};

// The steps of an exchange that take noticeable time, in the order they come.
enum class ExchangeStage {
    Opening,               // the port is being opened
    Settling,              // the port is open; the unit gets its settle time
    ReadingSettings,       // LOAD's reply is coming in
    CheckingRadioSupport,  // SAVE asks for the unit's radio format before writing anything
    CheckingControlSupport,
    SavingGeneral,
    SavingRadio,
    CheckingRadio,  // the radio settings are read back and compared
    SavingControl,
    CheckingControl,
    SendingTestMail,
};

// Where an exchange is: its stage, the port, and what the stage counts.
struct StageReport {
    ExchangeStage stage = ExchangeStage::Opening;
    QString port;
    double seconds = 0.0;  // Settling: the length of the wait
    int lines = 0;         // ReadingSettings: the reply lines received so far
};

// How a started exchange ended, told just before exchange_finished.
struct ExchangeResult {
    Exchange exchange = Exchange::Load;
    ExchangeOutcome outcome = ExchangeOutcome::Failed;
    QString port;
    QString failure;  // the text shown in the error dialog (source text); empty on success
};

// The stages of SAVE that write to the unit, in their order; the general read-back only when
// SAVE is asked for it.
enum class SaveStage { General, Radio, Control, GeneralReadBack };

// Learns when an exchange begins and ends: the window shows its busy state, kavrelctl its
// progress line. The notifications with a body are optional; a front end takes those it shows.
class ExchangeObserver {
  public:
    virtual ~ExchangeObserver() = default;
    // Called before the port is opened.
    virtual void exchange_started(Exchange exchange) = 0;
    // Each stage of a started exchange as it begins; ReadingSettings again for every line.
    virtual void exchange_stage(const StageReport& /*report*/) {}
    // How the exchange ended, after its dialogs and after the port was closed.
    virtual void exchange_result(const ExchangeResult& /*result*/) {}
    // SAVE is about to begin `stage` (General: the SAVEALL line is about to be written). A
    // failure thrown here stops SAVE before the stage, reported as a failure of that stage.
    virtual void save_stage_starting(SaveStage) {}
    // The final step of every started exchange, after the port was closed.
    virtual void exchange_finished() = 0;
    // A local check refused the field `field` (a wire key or a selector name); the error dialog
    // has been shown. Nothing was opened.
    virtual void field_refused(const QString& /*field*/) {}
};

// The program around the exchanges: the port the user chose, and an observer of their course.
class ExchangeHost : public ExchangeObserver {
  public:
    virtual QString selected_port() const = 0;
    // Asked after an exchange's local checks passed and before anything is opened; false stops
    // the exchange with nothing sent. A host that asks nobody approves every exchange.
    virtual bool exchange_approved(Exchange /*exchange*/) { return true; }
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

// The course every exchange shares once its local checks have passed: tells the host that
// `exchange` started, opens `port`, runs `body` on the connection, and shows any failure in an
// error dialog titled "ERROR". Whatever happens, the port is closed and then the host is told
// that the exchange finished; the
// dialogs `body` shows come first, while the port is still open. The trace's masker knows the
// form's current passwords and the password fields of the SAVEALL line.
ExchangeOutcome run_exchange(ExchangeContext& context, Exchange exchange, const QString& port,
                             const ExchangeBody& body);

// The program's own connection seam for ExchangeContext: `open_serial` with the 0.25 s read
// time-out. Its trace seam is link::standard_output_trace; received lines reach the trace
// through each exchange's link::ExchangeTrace, which masks, escapes and bounds them. With an
// observer, the settle wait after the port opened is reported to it as ExchangeStage::Settling.
ConnectionOpener serial_connection_opener(ExchangeObserver* observer = nullptr);

}  // namespace kavrel::operations
