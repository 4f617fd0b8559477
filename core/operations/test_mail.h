// TEST MAIL: asks the device to send a test mail with the mail settings it already stores.
#pragma once

#include <QString>

#include "core/operations/exchange.h"

namespace kavrel::operations {

inline const QString TEST_MAIL_COMMAND = QStringLiteral("TESTMAIL");
inline const QString TEST_MAIL_TITLE = QStringLiteral("TEST MAIL");
inline const QString TEST_MAIL_CONFIRM =
    QStringLiteral("ESP32に保存されているメール設定で\nテストメールを送信しますか？");
inline const QString TEST_MAIL_SENT = QStringLiteral("テストメールを送信しました。");
inline const QString TEST_MAIL_FAILED = QStringLiteral("テストメール送信失敗: {line}");
inline const QString TEST_MAIL_TIMEOUT = QStringLiteral("TEST MAIL timeout");
inline const QString TEST_MAIL_LAST_RESPONSE = QStringLiteral("最後の応答: {last_line}");

// The TEST MAIL button's handler. Shows everything it has to say in dialogs; whatever happens
// after the busy state is entered, the port is closed and the buttons are restored.
ExchangeOutcome test_mail(ExchangeContext& context);

}  // namespace kavrel::operations
