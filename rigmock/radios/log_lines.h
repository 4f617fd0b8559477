// The serial worker's log lines, exact as the user reads them, shared by every radio model.
#pragma once

#include <string>
#include <string_view>

#include "rigmock/radios/radio_models.h"

namespace rigmock {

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
inline constexpr std::string_view REPLACED_PREFIX = "manual change to ";
inline constexpr std::string_view REPLACED_SUFFIX =
    " replaced by the controller / 手動変更はコントローラーに置き換えられました";
inline constexpr std::string_view WAITING_LINE =
    "Waiting for CAT; serial worker active / CAT受信待ち・通信処理は動作中";

// Binary frames: the direction, the bytes in hexadecimal, two blanks, then what they mean.
inline constexpr std::string_view BINARY_RX = "RX ";
inline constexpr std::string_view BINARY_TX = "TX ";
inline constexpr std::string_view BINARY_ECHO = "ECHO ";
inline constexpr std::string_view MEANING_SEPARATOR = "  ";
inline constexpr std::string_view EXPIRED_HEX_PREFIX = "Expired RX HEX / 破棄した未完フレーム: ";

// Bytes as two upper-case hexadecimal digits each, separated by single blanks.
std::string hex_bytes(std::string_view bytes);
// One byte as two upper-case hexadecimal digits.
std::string hex_byte(unsigned char byte);

// "RX FE FE ... FD  meaning": one binary frame's log line.
std::string binary_line(std::string_view direction, std::string_view bytes,
                        std::string_view meaning);

// 435640000 as "435.640.000 Hz".
std::string frequency_words(long long hz);

// A mode's name in the model's mode table, or "mode " and its code in hexadecimal.
std::string mode_words(const radios::ModelInfo& info, int mode);

}  // namespace rigmock
