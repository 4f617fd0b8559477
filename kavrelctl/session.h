// What the configurator's exchanges need, served on a console: the dialogs as messages, the
// chosen port, a progress line, the trace on request, and Ctrl-C.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "core/common/dialogs.h"
#include "core/operations/exchange.h"
#include "kavrelctl/console.h"
#include "kavrelctl/language.h"
#include "serial/clock.h"

namespace kavrel::ctl {

// Ctrl-C, SIGTERM and SIGHUP as the exchanges see them. While an exchange runs (`watch(true)`),
// such a signal ends the exchange at its next read or write, which then closes the port; outside
// exchanges it ends the program at once. Once SAVE writes to the unit (`writing(true)`), the stop
// waits for the stage under way, and further signals wait with it.
struct Interrupts {
    std::function<int()> requested;  // the signal that came while an exchange ran; 0 for none
    std::function<void(bool running)> watch;
    std::function<void(bool writing)> writing = {};
};

// Message boxes as lines on the error stream: "TITLE: message" for errors and warnings, the
// message alone for information. A question is asked on the terminal unless `assume_yes`.
class ConsoleDialogs final : public Dialogs {
  public:
    ConsoleDialogs(Console& console, Language language, bool assume_yes);
    void error(const QString& title, const QString& message) override;
    void warning(const QString& title, const QString& message) override;
    void information(const QString& title, const QString& message) override;
    bool ask_yes_no(const QString& title, const QString& message) override;

  private:
    Console& console_;
    Language language_;
    bool assume_yes_;
};

// Opens the port for each exchange and watches the connection: the settle wait and the count of
// received lines on the progress line, and Ctrl-C, which ends the exchange at its next read or
// write (the exchange then closes the port).
class Session final : public operations::ExchangeHost {
  public:
    // `open_port` opens a chosen port; empty means the serial port with the 0.25 s read time-out.
    Session(Console& console, Language language, QString port, bool assume_yes, bool trace,
            Interrupts interrupts, operations::ConnectionOpener open_port = {});

    operations::ExchangeContext& context() { return context_; }
    bool interrupted() const { return interrupted_status() != 0; }
    // The exit status for the signal that stopped the exchange (128 + its number); 0 for none.
    int interrupted_status() const;

    QString selected_port() const override { return port_; }
    void exchange_started(operations::Exchange exchange) override;
    void exchange_finished() override;
    // Stops SAVE before a stage when a signal came; from the SAVEALL line on, a stop waits for
    // the stage under way.
    void save_stage_starting(operations::SaveStage stage) override;

  private:
    std::unique_ptr<DeviceConnection> open(const QString& port);
    void stop_if_requested() const;
    // Inside a stage of SAVE: says once that a requested stop waits for the stage.
    void note_waiting_stop();
    void set_writing(bool writing);

    Console& console_;
    Language language_;
    QString port_;
    Interrupts interrupts_;
    operations::ConnectionOpener open_port_;
    QString exchange_name_;
    bool writing_ = false;
    bool stop_noted_ = false;
    ConsoleDialogs dialogs_;
    serial::SteadyClock clock_;
    operations::ExchangeContext context_;
};

}  // namespace kavrel::ctl
