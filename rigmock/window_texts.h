// The simulator window's texts and the plain rules behind its fields, status and state lines.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "rigmock/radio.h"
#include "rigmock/radios/radio_models.h"
#include "rigmock/worker_events.h"

namespace rigmock {

struct ModeName {
    const char* name;
    int code;
};

// The choosers list the modes in this order.
inline constexpr std::array<ModeName, 4> MODES{{{"LSB", 1}, {"USB", 2}, {"CW", 3}, {"FM", 4}}};

inline constexpr std::int64_t MIN_FREQUENCY_HZ = 1;
inline constexpr std::int64_t MAX_FREQUENCY_HZ = 99999999999;
inline constexpr int MIN_RESPONSE_DELAY_MS = 0;
inline constexpr int MAX_RESPONSE_DELAY_MS = 200;
inline constexpr int MIN_CHAR_DELAY_MS = 0;
inline constexpr int MAX_CHAR_DELAY_MS = 10;
inline constexpr double ACTIVE_WITHIN_SECONDS = 5.0;

namespace text {
inline constexpr char WINDOW_TITLE[] = "Rigmock / 疑似TS-2000 — Kavrel";
inline constexpr char HEADING[] = "Kavrel CAT test simulator / 実機未確認・CAT通信試験用";
inline constexpr char NOTE[] =
    "Close Tera Term first. / 同じCOMポートのTera Termを閉じてください。";
inline constexpr char PORT_CAPTION[] = "COM:";
inline constexpr char REFRESH[] = "Refresh / 更新";
inline constexpr char SPEED_CAPTION[] = "bps (4800: 8N2 / others: 8N1)";
inline constexpr char CONNECT[] = "Connect / 接続";
inline constexpr char DISCONNECT[] = "Disconnect / 切断";
inline constexpr char DELAY_CAPTION[] = "Response delay / 応答待ち:";
inline constexpr char GAP_CAPTION[] = "ms     Character gap / 文字間隔:";
inline constexpr char GAP_UNIT[] = "ms (0 = burst / 一括送信)";
// The log view's name for screen readers; it has no visible caption.
inline constexpr char LOG_NAME[] = "CAT log / CAT通信ログ";
inline constexpr char MANUAL_GROUP[] = "Manual changes / 手動変更";
inline constexpr char RX_CAPTION[] = "RX / FA";
inline constexpr char TX_CAPTION[] = "TX / FB";
// Beside the frequency entries: the forms they take.
inline constexpr char FREQUENCY_UNITS[] = "Hz, kHz or MHz / Hz・kHz・MHz";
inline constexpr char APPLY[] = "Apply / 反映";
inline constexpr char INITIAL_STATE_LINE[] = "SA / AI / Tone: —";
inline constexpr char DISCONNECTED[] = "Disconnected / 未接続";
inline constexpr char CONNECTED_PREFIX[] = "Connected / 接続中: ";
inline constexpr char SAVE_LOG[] = "Save log / ログ保存";
inline constexpr char ERROR_PREFIX[] = "ERROR: ";
inline constexpr char LOG_FILE_NAME[] = "Rigmock_Log.txt";
inline constexpr char LOG_FILE_SUFFIX[] = "txt";

inline constexpr char PORT_TITLE[] = "COM";
inline constexpr char PORT_MESSAGE[] = "Select a serial port / COMポートを選んでください。";
inline constexpr char TIMING_TITLE[] = "Timing / タイミング";
inline constexpr char TIMING_MESSAGE[] = "Response: 0–200 ms; character: 0–10 ms";
inline constexpr char FREQUENCY_TITLE[] = "Frequency / 周波数";
inline constexpr char FREQUENCY_MESSAGE[] =
    "Enter the frequency in Hz (435640000), kHz with a point (435640.000) or MHz with a point "
    "(435.64) / 周波数はHz（435640000）、小数点付きkHz（435640.000）または小数点付きMHz"
    "（435.64）で入力してください。";
inline constexpr char FAULTS_TITLE[] = "Faults / 故障注入";
inline constexpr char SERIAL_TITLE[] = "Serial / シリアル";
inline constexpr char LOG_TITLE[] = "Log / ログ";

inline constexpr char RADIO_CAPTION[] = "Radio / 無線機:";
inline constexpr char CIV_CAPTION[] = "CI-V address / CI-Vアドレス:";
inline constexpr char ECHO_SWITCH[] = "Bus echo / バスエコー";
inline constexpr char TRANSCEIVE_SWITCH[] = "Transceive / トランシーブ";
inline constexpr char CIV_TITLE[] = "CI-V";
inline constexpr char CIV_MESSAGE_PREFIX[] = "CI-V address / CI-Vアドレス: ";
inline constexpr char OTHER_INITIAL_STATE_LINE[] = "SAT / サテライト: —";
}  // namespace text

struct Timing {
    int response_delay_ms = 0;
    int char_delay_ms = 0;
};

// Plain ASCII decimal digits, blanks around them ignored; nothing for anything else or for a
// value beyond `max`.
std::optional<std::int64_t> parse_whole_number(const QString& text, std::int64_t max);

// Both timing boxes, or nothing when either is not a whole number in its range.
std::optional<Timing> parse_timing(const QString& response_delay, const QString& char_delay);

// The manual change of one side, or nothing for a bad frequency or a mode name not in the radio
// model's mode table. The frequency is in Hz, kHz or MHz as parse_frequency reads it.
std::optional<Action> parse_manual_change(int side, const QString& frequency,
                                          const QString& mode_name,
                                          std::span<const radios::ModeEntry> modes);

// The mode's name, or its number when the table has none.
QString mode_name(int code);

// "Rigmock / 疑似IC-9700 — Kavrel": the window title for the radio being played.
QString window_title(const radios::ModelInfo& info);

// The two sides with frequency and mode, then the satellite flag and the selected band (Icom)
// or the CAT switch (FT-847).
QString state_line(const SidesState& state);

// What the CI-V address field holds, or nothing when it is no address in the model's range.
std::optional<int> parse_civ_field(const QString& text, const radios::ModelInfo& info);

// "0x02–0xDF": the model's address range for the refusal.
QString civ_range_text(const radios::ModelInfo& info);

// "Actual / 現在: RX ... Hz USB / TX ... Hz LSB" over "SA=...   AI=...   TN=..   TO=.".
QString state_line(const RadioState& state);

// The status line while connected, composed from the last heartbeat at time `now`.
QString status_line(const QString& description, const Heartbeat& heartbeat, double now);

// The log view's text as the log file holds it: every line ended by the platform's line break.
QByteArray log_file_bytes(const QString& view_text);

}  // namespace rigmock
