// The translation tables: the engine's texts only, each with its other-language text; these are
// what every program shows of the engine. A program's own texts live with that program (see
// program_translator.h).
#include "core/i18n/translation_tables.h"

#include <array>

namespace kavrel::i18n {
namespace {

// English source text to Japanese text: setting captions, exchange names and titles, radio
// notices, switch states and the messages whose source text is English. The reverse entries of
// MESSAGE_EN_ROWS are added when the map is built, so each of those pairs is written only once.
constexpr std::array UI_JA_ROWS{
    TextPair{"LOAD", "読み込み"},
    TextPair{"SAVE", "保存"},
    TextPair{"TEST MAIL", "テストメール"},
    TextPair{"ERROR", "エラー"},
    TextPair{"Station Name", "ステーション名"},
    TextPair{"Latitude", "緯度"},
    TextPair{"Longitude", "経度"},
    TextPair{"Altitude", "標高"},
    TextPair{"Timezone", "タイムゾーン（UTC時差）"},
    TextPair{"Summer Time", "夏時間"},
    TextPair{"Kavrel Language", "Kavrel本体の言語"},
    TextPair{"Locator", "グリッドロケーター"},
    TextPair{"HOSTNAME", "ホスト名"},
    TextPair{"DHCP", "IPアドレス自動取得（DHCP）"},
    TextPair{"IP Address", "本体IPアドレス"},
    TextPair{"GW", "ゲートウェイ"},
    TextPair{"SSID", "Wi-Fi名（SSID）"},
    TextPair{"Password", "Wi-Fiパスワード"},
    TextPair{"DEBUG", "デバッグレベル"},
    TextPair{"Current IP", "現在のIP"},
    TextPair{"Minimum elevation", "最低仰角（°）"},
    TextPair{"Enable", "有効にする"},
    TextPair{"Tracking hours", "追尾時間"},
    TextPair{"Alert Enable", "アラートを有効にする"},
    TextPair{"Minutes before AOS", "AOSの何分前に通知"},
    TextPair{"minutes", "分"},
    TextPair{"Mail delivery hours", "メール送信時間帯"},
    TextPair{"Mail Enable", "メールを有効にする"},
    TextPair{"Destination Address", "送信先メールアドレス"},
    TextPair{"SMTP Server", "SMTPサーバー"},
    TextPair{"SMTP Port", "SMTPポート"},
    TextPair{"SMTP User", "SMTPユーザー"},
    TextPair{"SMTP Password", "SMTPパスワード"},
    TextPair{"Sender Address", "送信元メールアドレス"},
    TextPair{"Radio Model", "無線機の機種"},
    TextPair{"Radio interface", "無線機の接続方式"},
    TextPair{"CAT/CI-V Baud Rate", "CAT/CI-V通信速度"},
    TextPair{"CI-V Address", "CI-Vアドレス"},
    TextPair{"TS-2000 / TS-2000X: model and baud synchronize with Web settings through device "
             "storage. CAT is experimental and has not been tested on a real TS-2000.",
             "TS-2000／TS-"
             "2000X：機種・通信速度は本体保存先を介してWeb設定と同期します。CAT制御は実装済み・実機"
             "未確認です。"},
    TextPair{"IC-9700: hardware unverified. COM uses CT-17 and REMOTE; use 4800/9600/19200 bps. "
             "USB CAT is not implemented.",
             "IC-9700は実機未検証です。COMはCT-"
             "17経由でREMOTE端子へ接続し、4800／9600／19200bpsを使用してください。USB "
             "CATは未実装です。"},
    TextPair{"CAT is not implemented for this model/interface combination.",
             "この機種・接続方式の組合せはCAT制御が未実装です。"},
    TextPair{"Firmware does not support radio synchronization. Update Kavrel firmware; local radio "
             "settings were kept.",
             "このファームウェアは無線機設定の同期に未対応です。Kavrelを更新してください。PC側の無"
             "線機設定は保持しました。"},
    TextPair{"Incomplete or unsupported radio settings received from Kavrel.",
             "Kavrelの無線機設定データが不足しているか、未対応の形式です。"},
    TextPair{"Invalid radio settings.", "無線機設定が正しくありません。"},
    TextPair{"Radio read-back does not match the saved settings.",
             "無線機設定の保存後の読み戻し結果が一致しません。"},
    TextPair{"The general settings may have been saved; radio and control settings were not sent. "
             "Reload before retrying.",
             "通常設定は保存された可能性があります。無線機設定と制御設定は送信していません。再読み"
             "込みしてから確認してください。"},
    TextPair{"Radio and control settings were saved, but the general settings could not be "
             "confirmed. Reload before retrying.",
             "無線機設定と制御設定は保存しましたが、通常設定の保存確認に失敗しました。再読み込みし"
             "てから確認してください。"},
    TextPair{"General read-back does not match the saved settings:",
             "通常設定の保存後の読み戻し結果が一致しません:"},
    TextPair{"General settings were saved, but radio settings could not be confirmed. Reload "
             "before retrying.",
             "通常設定は保存しましたが、無線機設定の保存確認に失敗しました。再読み込みしてから確認"
             "してください。"},
    TextPair{"Radio synchronization timed out. Check the Kavrel firmware version.",
             "無線機設定の同期がタイムアウトしました。Kavrelのファームウェアを確認してください。"},
    TextPair{"Could not save radio settings on Kavrel.",
             "Kavrelへの無線機設定保存に失敗しました。"},
    TextPair{"Update Kavrel firmware for TS-2000 before saving.",
             "TS-2000の保存にはKavrelファームウェアを更新してください。設定は書き込んでいません。"},
    TextPair{"Update Kavrel firmware for IC-9700 and interface settings before saving.",
             "IC-"
             "9700・接続方式の保存にはKavrelファームウェアを更新してください。設定は書き込んでいま"
             "せん。"},
    TextPair{"Control synchronization requires updated Kavrel firmware. Existing control inputs "
             "were kept.",
             "制御設定の同期には更新したKavrelファームウェアが必要です。入力中の制御設定は保持しま"
             "した。"},
    TextPair{"Invalid control settings.",
             "制御設定が正しくありません。最低仰角・時間帯・通知分数を確認してください。"},
    TextPair{"24 hours must use minute 00.", "24時は00分を指定してください。"},
    TextPair{"Control synchronization timed out.", "制御設定の同期がタイムアウトしました。"},
    TextPair{"Could not save control settings.", "制御設定を保存できませんでした。"},
    TextPair{"Control read-back does not match the saved settings.",
             "制御設定の保存後の読み戻し結果が一致しません。"},
    TextPair{
        "Other settings were saved, but control settings could not be confirmed. Reload before "
        "retrying.",
        "他の設定は保存しましたが、制御設定の保存確認に失敗しました。再読み込みしてください。"},
    TextPair{"General, radio and control settings saved on Kavrel. Updated firmware applies radio "
             "changes automatically and reconnects.",
             "通常設定・無線機設定・制御設定をKavrelに保存しました。更新済みファームウェアは無線機"
             "設定を自動反映し再接続します。"},
    TextPair{"Some values from Kavrel are longer than their fields can hold (32,767 characters) "
             "and are not shown whole. SAVE refuses these fields until you edit them:",
             "Kavrelから受け取った値のうち、欄に入りきらない長さ（32,767文字超）のものは一部しか表"
             "示していません。次の欄は編集するまで保存できません："},
    TextPair{"These fields hold values from Kavrel that were too long to show whole. Edit them "
             "before saving; nothing was sent:",
             "次の欄にはKavrelから受け取った、長すぎて全体を表示できない値が入っています。編集して"
             "から保存してください。何も送信していません："},
    // The backup file's texts.
    TextPair{"%1: not a Kavrel settings backup.", "%1: Kavrel設定のバックアップではありません。"},
    TextPair{"%1, line %2: %3", "%1 の %2 行目: %3"},
    TextPair{"not a section or a KEY=value line", "セクションでも KEY=値 の行でもありません"},
    TextPair{"unknown section %1", "不明なセクション %1"},
    TextPair{"a setting before any section", "セクションより前に設定があります"},
    TextPair{"%1 does not belong in [%2]", "%1 は [%2] の設定ではありません"},
    TextPair{"%1 is given twice", "%1 が二度指定されています"},
    TextPair{"%1: unknown key", "%1: 不明なキーです"},
    TextPair{"%1: longer than a setting can be (%2 characters)",
             "%1: 設定の長さの上限（%2文字）を超えています"},
    TextPair{"%1: unknown key; did you mean %2?", "%1: 不明なキーです。%2 のことですか？"},
    TextPair{"%1=%2: SAVE sends this as %3; write %1=%3",
             "%1=%2: SAVEでは %3 として送られます。%1=%3 と書いてください"},
    TextPair{"%1: not UTF-8 text.", "%1: UTF-8のテキストではありません。"},
    TextPair{"%1: larger than any backup (%2 bytes).",
             "%1: バックアップとしては大きすぎます（%2バイト超）。"},
    TextPair{"%1: is a folder.", "%1: フォルダーです。"},
    TextPair{"Could not write %1: %2", "%1 を書き込めませんでした: %2"},
    // A switch's state, as a program shows a setting's value.
    TextPair{"on", "オン"},
    TextPair{"off", "オフ"},
};

// Japanese source message to English text.
constexpr std::array MESSAGE_EN_ROWS{
    TextPair{"COMポートが選択されていません。", "No PC-to-ESP32 COM port is selected."},
    TextPair{"設定を読み込みました。", "Settings loaded."},
    TextPair{"ESP32に保存されているメール設定で\nテストメールを送信しますか？",
             "Send a test email using the mail settings\nalready saved on ESP32?"},
    TextPair{"テストメールを送信しました。", "Test email sent."},
    TextPair{"設定値には | または改行を使用できません。",
             "Settings cannot contain | or line breaks."},
    TextPair{"HOSTNAMEを入力してください。", "Enter HOSTNAME."},
    TextPair{"SSIDを入力してください。", "Enter SSID."},
    TextPair{"LOAD timeout", "LOAD timeout"},
    TextPair{"TEST MAIL timeout", "TEST MAIL timeout"},
    TextPair{"デバイスとの接続が切れました。", "The connection to the device was lost."},
};

// Decodes the message rows into a hash keyed by the whole Japanese source. translate() looks here
// first, whichever display language is asked for, and goes on with the English it finds, or with
// the text it was given when there is no entry. A message with something added, such as the lost
// connection's with the system's text on a second line, misses this table and is left to the
// fragment replacements in translator.cpp.
QHash<QString, QString> build_message_en() {
    QHash<QString, QString> table;
    // size() is unsigned while reserve() takes the signed qsizetype, hence the cast. A row adds at
    // most one entry, so the row count is room enough and the hash need not grow while it is
    // filled.
    table.reserve(static_cast<qsizetype>(MESSAGE_EN_ROWS.size()));
    for (const TextPair& row : MESSAGE_EN_ROWS) {
        // insert() replaces the value of a key already present, so if a source were written in two
        // rows, the later row would win without notice. A lookup must match the source to the
        // character, including the line feed inside the test mail question.
        table.insert(QString::fromUtf8(row.source), QString::fromUtf8(row.shown));
    }
    return table;
}

// Fills the Japanese side in two passes, captions first and reversed messages second. The second
// pass is what lets an English message be shown in Japanese: "Settings loaded." gives
// "設定を読み込みました。". It also closes the round trip translate() makes on the Japanese path, where a
// Japanese message first becomes English through message_en() and is then turned back here.
QHash<QString, QString> build_ui_ja() {
    QHash<QString, QString> table;
    // An upper bound, since the second loop skips rows whose two sides are equal: of the ten
    // message rows, "LOAD timeout" and "TEST MAIL timeout" add nothing here.
    table.reserve(static_cast<qsizetype>(UI_JA_ROWS.size() + MESSAGE_EN_ROWS.size()));
    for (const TextPair& row : UI_JA_ROWS) {
        // Texts with placeholders are keyed with the placeholders in them, so they must be
        // translated before the arguments are filled in. "%1: is a folder." is found, but "a.ini:
        // is a folder." is no key and would stay English on the Japanese path.
        table.insert(QString::fromUtf8(row.source), QString::fromUtf8(row.shown));
    }
    // A message whose English text equals its source has nothing to translate back.
    for (const TextPair& row : MESSAGE_EN_ROWS) {
        // string_view compares the characters; comparing the two const char* directly would
        // compare addresses. For a skipped row translate() finds no entry on the Japanese path and
        // returns the text as given, so "LOAD timeout" reads the same in both languages.
        if (std::string_view{row.source} != std::string_view{row.shown}) {
            // Source and shown text change places here. As this runs after the captions, an
            // English message equal to a caption's source would replace that caption's Japanese,
            // and of two messages sharing one English text only the later one's Japanese would
            // remain. The English texts must therefore stay distinct across both tables.
            table.insert(QString::fromUtf8(row.shown), QString::fromUtf8(row.source));
        }
    }
    return table;
}

}  // namespace

// The span points into the constexpr array and copies nothing; the array has static storage, so
// the span stays valid for the whole run. The rows come in written order, and a source written
// twice would show up twice here, while the map would hold it once.
std::span<const TextPair> ui_ja_rows() {
    return UI_JA_ROWS;
}

// Rows with two equal sides are included, so "LOAD timeout" is found here and in message_en(), but
// not among the keys of ui_ja().
std::span<const TextPair> message_en_rows() {
    return MESSAGE_EN_ROWS;
}

// The table is built on the first call, so a call made while another file's static objects are
// being set up finds it ready too. The language guarantees a single initialization even when
// several threads arrive at once, and afterwards the hash is only read.
const QHash<QString, QString>& message_en() {
    static const QHash<QString, QString> table = build_message_en();
    return table;
}

// Hands out the same object on every call, and translate() relies on that: it takes an iterator
// from one call and compares it with constEnd() from another. Returned by value, the two iterators
// would belong to different hashes and the comparison would mean nothing.
const QHash<QString, QString>& ui_ja() {
    static const QHash<QString, QString> table = build_ui_ja();
    return table;
}

}  // namespace kavrel::i18n
