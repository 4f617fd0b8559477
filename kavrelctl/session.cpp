// The configurator's exchanges served on a console.
#include "kavrelctl/session.h"

#include <QMap>
#include <QStringList>

#include "core/common/failures.h"
#include "core/link/protocol.h"
#include "core/link/reply_lines.h"
#include "core/link/serial_connection.h"
#include "kavrelctl/exit_status.h"
#include "kavrelctl/texts.h"

namespace kavrel::ctl {
namespace {

const QString TITLE_SEPARATOR = QStringLiteral(": ");
const QString LINE_END = QStringLiteral("\n");
const QStringList YES_ANSWERS = {QStringLiteral("y"), QStringLiteral("yes")};

// An exchange without an entry here would show an empty name in the progress lines, as value()
// returns a default string for it.
const QMap<operations::Exchange, QString> EXCHANGE_NAMES = {
    {operations::Exchange::Load, QStringLiteral("LOAD")},
    {operations::Exchange::Save, QStringLiteral("SAVE")},
    {operations::Exchange::TestMail, QStringLiteral("TEST MAIL")}};

// The open port, watched: each received line advances the progress count, and a requested stop
// ends the exchange at the next read or write.
class WatchedConnection final : public DeviceConnection {
  public:
    WatchedConnection(std::unique_ptr<DeviceConnection> port, std::function<void()> check_stop,
                      std::function<void()> line_received)
        : port_(std::move(port)),
          check_stop_(std::move(check_stop)),
          line_received_(std::move(line_received)) {}

    void write(const QByteArray& bytes) override {
        // Checked before sending, so that once a stop takes effect no further bytes go out.
        check_stop_();
        port_->write(bytes);
    }
    QByteArray read_line(const EventPump& while_waiting) override {
        check_stop_();
        QByteArray line = port_->read_line(while_waiting);
        // Catches a stop that arrived while waiting for the line. If the check throws, the line
        // just read is dropped and not counted.
        check_stop_();
        if (!link::normalize_received_line(line).isEmpty()) {
            line_received_();
        }
        return line;
    }
    // Neither this nor close() checks for a stop, so the port can still be closed after one has
    // ended the exchange.
    bool is_open() const override { return port_->is_open(); }
    void close() override { port_->close(); }

  private:
    std::unique_ptr<DeviceConnection> port_;
    std::function<void()> check_stop_;
    std::function<void()> line_received_;
};

}  // namespace

ConsoleDialogs::ConsoleDialogs(Console& console, Language language, bool assume_yes)
    : console_(console), language_(language), assume_yes_(assume_yes) {}

void ConsoleDialogs::error(const QString& title, const QString& message) {
    console_.err(render_text(title, language_) + TITLE_SEPARATOR + render_text(message, language_) +
                 LINE_END);
}

void ConsoleDialogs::warning(const QString& title, const QString& message) {
    console_.err(render_text(title, language_) + TITLE_SEPARATOR + render_text(message, language_) +
                 LINE_END);
}

void ConsoleDialogs::information(const QString&, const QString& message) {
    console_.err(render_text(message, language_) + LINE_END);
}

bool ConsoleDialogs::ask_yes_no(const QString&, const QString& message) {
    // Comes before the terminal test, so that a script without a terminal can consent in advance;
    // without that consent, no terminal means no.
    if (assume_yes_) {
        return true;
    }
    if (!console_.can_ask()) {
        return false;
    }
    // No line feed, so the answer is typed on the same line as the question.
    console_.err(render_text(message, language_) + QLatin1Char(' ') +
                 render_text(TEXT_YES_NO, language_) + QLatin1Char(' '));
    const std::optional<QString> answer = console_.read_answer();
    // Only a whole "y" or "yes", in either case, consents: "Y" does, while "yep", an empty line or
    // the end of input counts as no.
    return answer && YES_ANSWERS.contains(answer->toLower());
}

// The functions stored in context_ capture `this`, so a Session must stay at one address for as
// long as they may be called. dialogs_ is built from language_, which therefore has to be declared
// before it.
Session::Session(Console& console, Language language, QString port, bool assume_yes, bool trace,
                 Interrupts interrupts, operations::ConnectionOpener open_port)
    : console_(console),
      language_(language),
      port_(std::move(port)),
      interrupts_(std::move(interrupts)),
      open_port_(std::move(open_port)),
      dialogs_(console, language_, assume_yes),
      context_{*this, dialogs_, clock_, {}, [this](const QString& name) { return open(name); },
               {}} {
    // The trace goes with the messages, so that results on standard output stay clean.
    if (trace) {
        context_.trace = [this](const QString& line) { console_.err(line + LINE_END); };
    }
}

void Session::exchange_started(operations::Exchange exchange) {
    exchange_name_ = render_text(EXCHANGE_NAMES.value(exchange), language_);
    if (interrupts_.watch) {
        interrupts_.watch(true);
    }
}

// Lowers both flags, after which a stop signal ends the program at once again, and clears the
// progress line. It is harmless when the exchange never reached the writing stage.
void Session::exchange_finished() {
    set_writing(false);
    if (interrupts_.watch) {
        interrupts_.watch(false);
    }
    console_.progress({});
}

// Zero means no stop was requested, also when no `requested` function was supplied. SIGINT, number
// 2, gives 128 + 2 = 130.
int Session::interrupted_status() const {
    const int signal_number = interrupts_.requested ? interrupts_.requested() : 0;
    return signal_number == 0 ? 0 : EXIT_SIGNAL_BASE + signal_number;
}

void Session::save_stage_starting(operations::SaveStage stage) {
    // The check precedes set_writing, so a stop requested before the general stage still ends SAVE
    // with nothing written. Writing then stays on through the later stages until
    // exchange_finished; a stop arriving meanwhile takes effect here, when the next stage begins.
    stop_if_requested();
    if (stage == operations::SaveStage::General) {
        set_writing(true);
    }
}

void Session::stop_if_requested() const {
    if (interrupted()) {
        throw DeviceError(render_text(TEXT_INTERRUPTED, language_));
    }
}

// Called around every read and write while SAVE is writing, so stop_noted_ keeps the message from
// being repeated.
void Session::note_waiting_stop() {
    if (interrupted() && !stop_noted_) {
        stop_noted_ = true;
        console_.err(render_text(TEXT_STOP_WAITS, language_) + LINE_END);
    }
}

// writing_ steers check_stop in open(), and the callback tells the signal handler. They must
// change together: otherwise a second signal could end the program in the middle of a write.
void Session::set_writing(bool writing) {
    writing_ = writing;
    if (interrupts_.writing) {
        interrupts_.writing(writing);
    }
}

std::unique_ptr<DeviceConnection> Session::open(const QString& port) {
    // Reads writing_ at each call, not once, so the same connection goes from throwing on a stop
    // to merely noting it when SAVE starts writing.
    const auto check_stop = [this] {
        if (writing_) {
            note_waiting_stop();
        } else {
            stop_if_requested();
        }
    };
    check_stop();
    // The three values are filled in by one arg() call, so a percent sign and digit in the port's
    // name is not taken for a place marker.
    console_.progress(render_text(TEXT_SETTLING, language_)
                          .arg(exchange_name_, port, QString::number(link::OPEN_WAIT_SECONDS)));
    auto opened =
        open_port_ ? open_port_(port) : link::open_serial(port, link::READ_TIMEOUT_SECONDS);
    // A stop during the wait for the port is acted on here; the exception then destroys `opened`,
    // which owns the port.
    check_stop();
    // Held by shared pointer because the counter must outlive this function and std::function
    // needs a callable that can be copied. Each opening starts again from 0.
    auto lines = std::make_shared<int>(0);
    console_.progress(render_text(TEXT_REPLIES, language_).arg(exchange_name_).arg(0));
    return std::make_unique<WatchedConnection>(std::move(opened), check_stop, [this, lines] {
        ++*lines;
        console_.progress(render_text(TEXT_REPLIES, language_).arg(exchange_name_).arg(*lines));
    });
}

}  // namespace kavrel::ctl
