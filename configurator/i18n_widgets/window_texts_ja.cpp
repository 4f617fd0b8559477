// The configurator window's own texts in the other language, beside the engine's tables: English
// source texts to Japanese, and the window's Japanese-source messages to English.
#include <array>

#include "configurator/i18n_widgets/window_texts.h"

namespace kavrel::i18n {
namespace {

// Holds the window's wording as two constant tables of source and translation pairs, one per
// direction, and hands them out as read-only views. On the first window_translate call, both views
// go into one shared translator, which serves all later calls. A row is chosen by its source text
// alone, so one source text cannot have two translations for two places. Numbered markers must
// appear on both sides but may change order: with COM3 and 12:30, "Loaded from %1 at %2" becomes
// "12:30 に COM3 から読み込みました". Adjacent string pieces join into one text, so a space ending a piece
// is part of it.
constexpr std::array JAPANESE_ROWS{
    // The port bar, the buttons, the logging editor's captions and the page tabs.
    TextPair{"COM Port", "COMポート"},
    TextPair{"Refresh", "更新"},
    TextPair{"No details from the system", "システムからの情報なし"},
    TextPair{"No Kavrel unit found: plug it in and press Refresh",
             "Kavrel本体が見つかりません。接続して「更新」を押してください"},
    TextPair{"LOGGING", "ログ設定"},
    TextPair{"CLOSE", "終了"},
    TextPair{"Show", "表示"},
    TextPair{"SAVE INI", "INI保存"},
    TextPair{"Logging Settings", "ログ設定"},
    TextPair{"Logging", "ログ設定"},
    TextPair{"Station", "ステーション"},
    TextPair{"Network", "ネットワーク"},
    TextPair{"Control Settings", "制御設定"},
    TextPair{"Mail Settings", "メール設定"},
    TextPair{"Radio", "無線機"},
    TextPair{"Automatic Control", "自動制御設定"},
    TextPair{"Alert Settings", "アラート設定"},
    // The logging editor's fields.
    TextPair{"Club Log API Key", "Club Log APIキー"},
    TextPair{"Club Log Password", "Club Logパスワード"},
    TextPair{"Club Log Call", "Club Logコールサイン"},
    TextPair{"Club Log Email", "Club Logメールアドレス"},
    TextPair{"Club Log API URL", "Club Log API URL"},
    TextPair{"Club Log File", "Club Logログファイル"},
    TextPair{"eQSL User ID", "eQSLユーザーID"},
    TextPair{"eQSL Password", "eQSLパスワード"},
    TextPair{"eQSL API URL", "eQSL API URL"},
    TextPair{"eQSL Log File", "eQSLログファイル"},
    TextPair{"TQSL Path", "TQSL実行ファイル"},
    TextPair{"TQSL Location", "TQSLロケーション"},
    TextPair{"Club Log Callsign", "Club Logコールサイン"},
    // The notes under the port bar and on the pages.
    TextPair{"PC ↔ ESP32-S3 settings connection (115200 bps).",
             "PCとESP32-S3間の設定通信（115200bps）です。"},
    TextPair{"Language changes this PC application's display only.",
             "Languageは、このPC設定プログラムの表示言語のみを変更します。"},
    TextPair{"This device language setting is sent to Kavrel by SAVE.",
             "本体の言語はこの項目で指定し、保存時にKavrelへ送信します。"},
    TextPair{
        "Passes below this maximum elevation are excluded from mail, voice, tracking and Doppler "
        "control.",
        "Max Elが設定値未満のパスは、メール・音声・自動追尾・ドプラー制御の対象外になります。"},
    TextPair{"LOCAL time: start included, end excluded. Overnight ranges supported. 00:00–24:00 or "
             "equal times means all day.",
             "LOCAL時間で設定・判定します。開始を含み終了を含みません。日付またぎに対応。00:00～24:"
             "00または開始＝終了は24時間です。"},
    TextPair{"Control settings are shared with the Web page and LCD. LOAD reads them; SAVE writes "
             "them to Kavrel.",
             "Web・LCDと同じ保存先を使用します。読み込みで取得し、保存でKavrelへ書き込みます。"},
    TextPair{"TEST MAIL uses the mail settings already saved on ESP32-S3.",
             "テストメールはESP32-S3に保存済みのメール設定で送信します。"},
    TextPair{"Select a radio and its CAT/CI-V settings.",
             "無線機とCAT/CI-Vの通信設定を選択してください。"},
    TextPair{"LOAD reads radio settings from Kavrel; SAVE writes them to the same storage as the "
             "Web page.",
             "読み込みでKavrelの無線機設定を取得し、保存でWeb画面と同じ保存先へ書き込みます。"},
    TextPair{"CAT/CI-V connects ESP32-S3 to the radio, not the PC COM port.",
             "CAT/CI-VはESP32-S3と無線機の通信で、PCのCOMポートとは別です。"},
    TextPair{"FT-847 CAT interval: 300 ms. CI-V address is not used.",
             "FT-847のCAT間隔は300ms。CI-Vアドレスは使用しません。"},
    TextPair{"Updated firmware reconnects automatically after radio settings are saved. Match the "
             "radio baud rate.",
             "更新済みファームウェアは保存後に無線機へ自動再接続します。本体の通信速度も合わせてく"
             "ださい。"},
    // The logging editor's result.
    TextPair{"[Logging] settings saved.", "ログ設定を保存しました。"},
    // The status bar.
    TextPair{"No settings loaded yet", "まだ設定を読み込んでいません"},
    TextPair{"Opening %1", "%1 を開いています"},
    TextPair{"Waiting %1 s for the unit", "本体の準備を%1秒待っています"},
    TextPair{"Reading settings: %1 lines", "設定を読み込み中: %1行"},
    TextPair{"Asking the unit for its radio format", "本体の無線機設定の形式を確認中"},
    TextPair{"Asking the unit for its control format", "本体の制御設定の形式を確認中"},
    TextPair{"Saving general settings", "通常設定を保存中"},
    TextPair{"Saving radio settings", "無線機設定を保存中"},
    TextPair{"Checking radio settings", "無線機設定を確認中"},
    TextPair{"Saving control settings", "制御設定を保存中"},
    TextPair{"Checking control settings", "制御設定を確認中"},
    TextPair{"Sending the test mail", "テストメールを送信中"},
    TextPair{"Loaded from %1 at %2", "%2 に %1 から読み込みました"},
    TextPair{"Saved to %1 at %2", "%2 に %1 へ保存しました"},
    TextPair{"Test mail sent through %1 at %2", "%2 に %1 経由でテストメールを送信しました"},
    TextPair{"LOAD failed: %1", "読み込み失敗: %1"},
    TextPair{"SAVE failed: %1", "保存失敗: %1"},
    TextPair{"TEST MAIL failed: %1", "テストメール失敗: %1"},
    // The questions about unsaved work and their answers.
    TextPair{"No settings were loaded from this unit in this session. SAVE will replace all of "
             "the unit's settings with the values in this window. Save anyway?",
             "この本体からは、今回まだ設定を読み込んでいません。保存すると、本体のすべての設定がこ"
             "の画面の値に置き換わります。保存しますか？"},
    TextPair{"The changes in this window are not saved to the unit. LOAD will replace them with "
             "the unit's settings. Load anyway?",
             "この画面の変更は本体に保存されていません。読み込むと、変更は本体の設定で置き換わりま"
             "す。読み込みますか？"},
    TextPair{"The changes in this window are not saved to the unit. Save them before closing?",
             "この画面の変更は本体に保存されていません。終了する前に保存しますか？"},
    TextPair{"Yes", "はい"},
    TextPair{"No", "いいえ"},
    TextPair{"Save", "保存する"},
    TextPair{"Discard", "破棄する"},
    TextPair{"Cancel", "キャンセル"},
    // The change marks and the clock fields' units.
    TextPair{"On the unit: %1", "本体の値: %1"},
    TextPair{"changed", "変更あり"},
    TextPair{"not known", "不明"},
    TextPair{"(empty)", "（空）"},
    TextPair{"h", "時"},
    TextPair{"min", "分"},
    TextPair{"start minute", "開始（分）"},
    TextPair{"end hour", "終了（時）"},
    TextPair{"end minute", "終了（分）"},
    // The backup menu and its file dialogs.
    TextPair{"Backup", "バックアップ"},
    TextPair{"Save backup…", "バックアップを保存…"},
    TextPair{"Open backup…", "バックアップを開く…"},
    TextPair{"Include passwords", "パスワードも含める"},
    TextPair{"Save backup", "バックアップを保存"},
    TextPair{"Open backup", "バックアップを開く"},
    TextPair{"Kavrel settings backups (*.ini)", "Kavrel設定のバックアップ (*.ini)"},
    TextPair{"Backup saved as %1", "バックアップを %1 として保存しました"},
    TextPair{"Backup %1 laid over the form; nothing was sent",
             "バックアップ %1 を画面に読み込みました（本体には送信していません）"},
    // The command line.
    TextPair{"Usage: Kavrel_Configurator [Qt options]\n"
             "Loads, edits and saves the settings of a Kavrel unit over its USB serial port.\n"
             "  --help     show this help and exit\n"
             "  --version  show the version and exit\n"
             "Qt's own options (such as -platform, -style, -reverse) are passed to Qt.\n",
             "使い方: Kavrel_Configurator [Qtのオプション]\n"
             "Kavrel本体の設定をUSBシリアルポート経由で読み込み・編集・保存します。\n"
             "  --help     この説明を表示して終了します\n"
             "  --version  バージョンを表示して終了します\n"
             "Qt自身のオプション（-platform、-style、-reverse など）はQtに渡します。\n"},
    TextPair{"Kavrel_Configurator: unknown option %1 (see --help)\n",
             "Kavrel_Configurator: 不明なオプション %1 です（--help を参照）\n"},
};

// The busy captions: Japanese source text to English.
constexpr std::array ENGLISH_ROWS{
    TextPair{"読込中...", "Loading..."},
    TextPair{"保存中...", "Saving..."},
    TextPair{"送信中...", "Sending..."},
};

}  // namespace

// The Japanese side cannot be turned round to recover the English. "LOGGING", "Logging Settings"
// and "Logging" all give "ログ設定", and "Club Log Call" and "Club Log Callsign" share one translation
// too. This is why translate_widgets starts from the first text kept in FirstTexts, not from the
// caption now on screen. A changed English caption in the window needs the same change in its row
// here, down to the "…" character in "Save backup…" and the line feeds in the command-line texts.
std::span<const TextPair> window_japanese_rows() {
    // The array converts to a span, which is a pointer and a length, so no row is copied. The view
    // stays valid for the whole run because the table has static storage; a table local to this
    // function would leave the caller with a dangling view. The length is deduced from the rows,
    // so adding a row needs no count changed here or in the caller.
    return JAPANESE_ROWS;
}

// These rows run the other way: the source is Japanese and the second text is English. A pair put
// in the wrong table would have its source and translation swapped. The English path is taken for
// any display language other than "Japanese", so "保存中..." with "English" is looked up to give
// "Saving...". The sources end in three separate full stops, not the single "…" character used by
// the backup menu rows, and a caption must be spelled the same way to match.
std::span<const TextPair> window_english_rows() {
    // Being constexpr, this table is ready before any run-time initialisation, so the translator
    // can be built from it however early the first translation is asked for. The rows are const
    // through the span as well, so callers can read them but not change a text.
    return ENGLISH_ROWS;
}

}  // namespace kavrel::i18n
