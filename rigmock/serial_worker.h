// The serial worker: serves the simulated radio on one port for one connection, on its own thread.
#pragma once

#include <QSerialPort>
#include <QString>
#include <stdexcept>
#include <string>
#include <string_view>

#include "rigmock/queues.h"
#include "rigmock/radio.h"
#include "rigmock/worker_events.h"
#include "serial/clock.h"

namespace rigmock {

inline constexpr int DEFAULT_RESPONSE_DELAY_MS = 20;
inline constexpr int DEFAULT_CHAR_DELAY_MS = 1;

// Log lines, exact as the user reads them.
inline constexpr std::string_view LOCAL_CHANGE_LINE =
    "LOCAL: frequencies/modes changed / 周波数・モード変更";
inline constexpr std::string_view EXPIRY_LINE =
    "Partial frame expired; parser resynchronized / 未完フレームを破棄して受信を再同期";
inline constexpr std::string_view RESUMED_LINE = "CAT reception resumed / CAT受信再開";
inline constexpr std::string_view RECEIVED_PREFIX = "Kavrel → SIM: ";
inline constexpr std::string_view INVALID_FRAME_TEXT = "[invalid frame]";
inline constexpr std::string_view HEX_PREFIX = "Invalid RX HEX (up to 64 bytes): ";
inline constexpr std::string_view NOISE_LINE =
    "Noise discarded; no error reply sent / 不正バイト列を破棄（エラー応答は送信しません）";
inline constexpr std::string_view RESTORED_PREFIX =
    "Recovered CAT after noise / ノイズ後のCATを復元: ";
inline constexpr std::string_view ECHO_LINE =
    "ECHO detected / 送信応答の折返しを検出（配線・アダプターを確認）";
inline constexpr std::string_view REPLY_PREFIX = "SIM → Kavrel: ";
inline constexpr std::string_view WAITING_LINE =
    "Waiting for CAT; serial worker active / CAT受信待ち・通信処理は動作中";
inline constexpr std::string_view INCOMPLETE_WRITE_TEXT =
    "Incomplete serial write / シリアル送信が不完全です";
inline constexpr std::string_view WRITE_TIMEOUT_TEXT =
    "Serial write timed out / シリアル送信がタイムアウトしました";
inline constexpr std::string_view DIALOUT_HINT =
    "Membership in the dialout group grants access to serial ports / "
    "dialoutグループに所属するとシリアルポートを使用できます";

// A failure of the port or of the link; the text is what the user is shown.
class SerialFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The thread body. Never throws: a failure goes out as "error", and "closed" is always the last
// event. Without a radio it serves one of its own; without a clock it reads the steady clock.
void serial_worker(const QString& port, int baud, EventQueue& events, ActionQueue& actions,
                   const StopEvent& stop, Radio* radio = nullptr,
                   int response_delay_ms = DEFAULT_RESPONSE_DELAY_MS,
                   int char_delay_ms = DEFAULT_CHAR_DELAY_MS,
                   const kavrel::serial::Clock* clock = nullptr);

// Writes one reply after the response delay, byte by byte with the character gap (at once when
// the gap is 0). False when the stop event cut it short; throws SerialFailure on a port failure.
bool write_reply(QSerialPort& port, std::string_view reply, const StopEvent& stop,
                 int response_delay_ms = DEFAULT_RESPONSE_DELAY_MS,
                 int char_delay_ms = DEFAULT_CHAR_DELAY_MS);

// "COM5 / 9600 bps / 8N1": the data of the "opened" event.
std::string opened_description(const QString& port, int baud);

// The delays line put first after the port opened.
std::string delays_line(int response_delay_ms, int char_delay_ms);

// The facility's text for a port that would not open, with the way out where there is one.
std::string open_failure_text(QSerialPort::SerialPortError error, const QString& facility_text);

// Bytes as two upper-case hexadecimal digits each, separated by single blanks.
std::string hex_bytes(std::string_view bytes);

}  // namespace rigmock
