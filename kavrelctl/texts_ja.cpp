// kavrelctl's own texts in Japanese, beside the engine's tables: English source text to the text
// shown for it.
#include <array>

#include "kavrelctl/texts.h"

namespace kavrel::ctl {
namespace {

using i18n::TextPair;

// Pairs kavrelctl's English source texts with the Japanese shown for them, in one constant array
// that japanese_text_rows() hands out as a view. The English side of a row has to equal the joined
// literal in texts.h character for character, down to spaces and full stops, since it is what
// identifies the row. Each numbered place must also appear on the Japanese side, though it may
// move within the sentence: the row for --lang keeps %1 but puts it in brackets near the end. The
// array's size is deduced from the rows, so adding one needs no count to be changed, but each
// element must be a TextPair.
constexpr std::array JAPANESE_ROWS{
    TextPair{"Unknown command: %1", "不明なコマンドです: %1"},
    TextPair{"Unknown option for %1: %2", "%1 では使えないオプションです: %2"},
    TextPair{"The option %1 needs a value.", "オプション %1 には値が必要です。"},
    TextPair{"%1 needs a FILE.", "%1 にはファイル名が必要です。"},
    TextPair{"Unexpected argument: %1", "余分な引数です: %1"},
    TextPair{"No command given.", "コマンドが指定されていません。"},
    TextPair{"--lang takes en or ja, not %1.",
             "--lang には en か ja を指定してください（%1 は使えません）。"},
    TextPair{"Run kavrelctl --help for the usage.", "使い方は kavrelctl --help で表示されます。"},
    TextPair{
        "No Kavrel unit (USB vendor 0x303A) is attached; name the port with --port or KAVREL_PORT.",
        "Kavrel本体（USBベンダー0x303A）が接続されていません。--port または KAVREL_PORT "
        "でポートを指定してください。"},
    TextPair{
        "More than one Kavrel unit is attached; name the port with --port or KAVREL_PORT.",
        "Kavrel本体が複数接続されています。--port または KAVREL_PORT でポートを指定してください。"},
    TextPair{"Candidates:", "候補:"},
    TextPair{"(no serial port found)", "（シリアルポートが見つかりません）"},
    TextPair{"Standard input is not a terminal: add --yes to confirm without asking.",
             "標準入力が端末ではありません。確認なしで実行するには --yes を付けてください。"},
    TextPair{"Nothing was written.", "何も書き込んでいません。"},
    TextPair{"The unit does not report radio and control settings, which SAVE needs.",
             "本体が無線機設定と制御設定を返しません。保存にはその両方が必要です。"},
    TextPair{"%1: %2=%3 and %4=%5 disagree; the unit keeps one alert switch and one lead time.",
             "%1: %2=%3 と %4=%5 が食い違っています。本体の通知設定と通知時間はそれぞれ1つです。"},
    TextPair{"The unit's value of %1 holds a NUL character, which a backup cannot keep; nothing "
             "was written.",
             "本体の %1 の値にNUL文字が含まれ、バックアップに保存できません。何も書き込んでいませ"
             "ん。"},
    TextPair{"%1: a link to nothing; name a regular file or a new path.",
             "%1: リンク先がありません。通常のファイルか新しいパスを指定してください。"},
    TextPair{"%1: is a folder; name a regular file or a new path.",
             "%1: フォルダです。通常のファイルか新しいパスを指定してください。"},
    TextPair{"%1: not a regular file (a device, FIFO or socket); name a regular file or a new "
             "path.",
             "%1: 通常のファイルではありません（デバイス、FIFO、ソケット）。通常のファイルか新しい"
             "パスを指定してください。"},
    TextPair{"%1: not a regular file (a device, FIFO or socket).",
             "%1: 通常のファイルではありません（デバイス、FIFO、ソケット）。"},
    TextPair{"Warning: %1 holds passwords and others may read it; make it private (chmod 600).",
             "警告: %1 にはパスワードが含まれ、他のユーザーも読めます。chmod 600 "
             "で非公開にしてください。"},
    TextPair{"Backup written to %1.", "バックアップを %1 に書き込みました。"},
    TextPair{"No differences.", "差分はありません。"},
    TextPair{"No differences: nothing was written.", "差分がないため、何も書き込んでいません。"},
    TextPair{"Dry run: nothing was written.", "試行のみのため、何も書き込んでいません。"},
    TextPair{"Write these settings to the unit?", "これらの設定を本体に書き込みますか？"},
    TextPair{"differs", "異なります"},
    TextPair{"unit", "本体"},
    TextPair{"file", "ファイル"},
    TextPair{"Interrupted; the port was closed.", "中断しました。ポートは閉じました。"},
    TextPair{"Stopping once the current stage of SAVE is done; the unit is being written.",
             "本体に書き込み中のため、保存の現在の段階が終わってから中断します。"},
    TextPair{"%1: opening %2, waiting %3 s for the unit", "%1: %2 を開いて本体を%3秒待っています"},
    TextPair{"%1: %2 lines received", "%1: %2行受信"},
    TextPair{"Kavrel unit", "Kavrel本体"},
    TextPair{"Radio format version", "無線機設定の形式バージョン"},
    TextPair{"Control format version", "制御設定の形式バージョン"},
    TextPair{"start", "開始"},
    TextPair{"end", "終了"},
    TextPair{"general settings", "一般設定"},
    TextPair{"control settings", "制御設定"},
    TextPair{"sent as %1", "%1 として送信"},
    TextPair{"%1, %2", "%1（%2）"},
};

}  // namespace

// Gives a view, not a copy. The array has static storage, so the span may be kept for as long as
// the program runs, and its elements are const, so a caller cannot alter a row through it.
std::span<const i18n::TextPair> japanese_text_rows() {
    // The span takes its length from the array by implicit conversion, so a new row reaches
    // callers without any change here.
    return JAPANESE_ROWS;
}

}  // namespace kavrel::ctl
