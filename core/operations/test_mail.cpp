// TEST MAIL: asks the device to send a test mail with the mail settings it already stores.
#include "core/operations/test_mail.h"

#include "core/common/failures.h"
#include "core/link/ports.h"
#include "core/link/protocol.h"
#include "core/link/reply_wait.h"
#include "core/link/trace.h"

namespace kavrel::operations {

namespace {

const QStringList SUCCESS_WORDS = {link::REPLY_OK, link::REPLY_MAIL_OK};
const QStringList FAILURE_WORDS = {link::REPLY_ERR, link::REPLY_FAIL, link::REPLY_MAIL_ERROR,
                                   link::REPLY_UNKNOWN};

// The last line comes masked from the wait; its control characters are made visible here.
QString timeout_message(const QString& last_line) {
    if (last_line.isEmpty()) {
        return TEST_MAIL_TIMEOUT;
    }
    return TEST_MAIL_TIMEOUT + QLatin1Char('\n') +
           QString(TEST_MAIL_LAST_RESPONSE)
               .replace(QStringLiteral("{last_line}"), link::show_controls(last_line));
}

// Sends TESTMAIL and waits for its result; success shows its dialog, anything else throws.
void exchange(ExchangeContext& context, DeviceConnection& connection, link::ExchangeTrace& trace,
              const QString& port) {
    context.host.exchange_stage({ExchangeStage::SendingTestMail, port});
    trace.sent(TEST_MAIL_COMMAND);
    link::send_line(connection, TEST_MAIL_COMMAND);
    link::ReplyReader reader(connection, context.clock, context.pump,
                             link::TEST_MAIL_TIMEOUT_SECONDS);
    const link::WordWait wait = link::wait_for_words(reader, trace, SUCCESS_WORDS, FAILURE_WORDS);
    switch (wait.outcome) {
        case link::WaitOutcome::Success:
            context.dialogs.information(TEST_MAIL_TITLE, TEST_MAIL_SENT);
            return;
        case link::WaitOutcome::Failure:
            throw DeviceError(
                QString(TEST_MAIL_FAILED).replace(QStringLiteral("{line}"), wait.line));
        case link::WaitOutcome::Timeout:
            throw TimeoutError(timeout_message(wait.line));
    }
}

}  // namespace

ExchangeOutcome test_mail(ExchangeContext& context) {
    const std::optional<QString> port =
        link::validate_port(context.host.selected_port(), context.dialogs);
    if (!port) {
        return ExchangeOutcome::NotStarted;
    }
    if (!context.dialogs.ask_yes_no(TEST_MAIL_TITLE, TEST_MAIL_CONFIRM)) {
        return ExchangeOutcome::NotStarted;
    }
    return run_exchange(
        context, Exchange::TestMail, *port,
        [&context, &port](DeviceConnection& connection, link::ExchangeTrace& trace) {
            exchange(context, connection, trace, *port);
        });
}

}  // namespace kavrel::operations
