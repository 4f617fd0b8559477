// Tests of the translator: worked examples, table data, exact lookups and the English rewrites.
#include "core/i18n/translator.h"

#include <gtest/gtest.h>

#include "tests/support/qstring_printer.h"

#include <QRegularExpression>
#include <QStringList>
#include <chrono>
#include <random>

#include "core/i18n/translation_tables.h"

namespace kavrel::i18n {
namespace {

// Checks translate from three sides: fixed examples, the table data and generated text. In
// Japanese a text is looked up as a whole and otherwise left as it is; in English, fragments
// inside a composed message are rewritten too, and then the range pattern. The table tests hold
// the two maps together, since the English to Japanese one also contains the messages in reverse.
// The last tests compare the range rewrite with a regular expression as reference and bound its
// time on a long line. The helper u decodes the UTF-8 literals used throughout.
QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

struct Example {
    const char* text;
    const char* japanese;  // nullptr: shown as given
    const char* english;   // nullptr: shown as given
};

// What a user sees for texts the program actually passes to the translator.
const Example EXAMPLES[] = {
    {"COMポートが選択されていません。", nullptr, "No PC-to-ESP32 COM port is selected."},
    {"設定を読み込みました。", nullptr, "Settings loaded."},
    {"Invalid radio settings.", "無線機設定が正しくありません。", nullptr},
    {"ERROR", "エラー", nullptr},
    {"Kavrel", nullptr, nullptr},
    {"Language", nullptr, nullptr},
    {"TIMEZONE は整数で入力してください。", nullptr, "TIMEZONE must be an integer."},
    {"ALTITUDE は数値で入力してください。", nullptr, "ALTITUDE must be a number."},
    {"LATITUDE は -90.0 ～ 90.0 の範囲で入力してください。", nullptr,
     "LATITUDE must be between -90.0 and 90.0."},
    {"ALTITUDE は -500.0 ～ 10000.0 の範囲で入力してください。", nullptr,
     "ALTITUDE must be between -500.0 and 10000.0."},
    {"SMTP_PORT は 1 ～ 65535 の範囲で入力してください。", nullptr,
     "SMTP_PORT must be between 1 and 65535."},
    {"ESP32から ERR が返されました。", nullptr, "ESP32 returned ERR."},
    {"SAVE失敗: timeout", nullptr, "SAVE failed: timeout"},
    {"SAVE失敗: FAIL", nullptr, "SAVE failed: FAIL"},
    {"テストメール送信失敗: MAIL_ERROR", nullptr, "Test email failed: MAIL_ERROR"},
    {"TEST MAIL timeout\n最後の応答: RADIO_OK", nullptr,
     "TEST MAIL timeout\nLast response: RADIO_OK"},
    {"TEST MAIL timeout", nullptr, nullptr},
    {"LOAD timeout", nullptr, nullptr},
    {"settings.iniを保存できませんでした。\nPermission denied", nullptr,
     "Could not save settings.ini.\nPermission denied"},
    {"Logging設定を保存できませんでした。\nDisk full", nullptr,
     "Could not save logging settings.\nDisk full"},
    {"Device or resource busy", nullptr, nullptr},
    {"デバイスとの接続が切れました。", nullptr, "The connection to the device was lost."},
    {"デバイスとの接続が切れました。\nInput/output error", nullptr,
     "The connection to the device was lost.\nInput/output error"},
    {"The connection to the device was lost.", "デバイスとの接続が切れました。", nullptr},
    {"/dev/nosuch: ポートが見つかりません", nullptr, "/dev/nosuch: no such port"},
    {"/dev/ttyACM0 は他のプログラムが使用中です", nullptr,
     "/dev/ttyACM0 is in use by another program"},
    {"/dev/ttyS0: ポートを使う権限がありません\nLinuxでは、dialoutグループのメンバーがシリアルポー"
     "トを使えます。",
     nullptr,
     "/dev/ttyS0: no permission to use the port\nOn Linux, membership in the dialout group grants "
     "access to serial ports."},
    {"/dev/null: シリアルポートではありません", nullptr, "/dev/null: not a serial port"},
    {"COM9: ポートを開けませんでした\nInput/output error", nullptr,
     "COM9: the port could not be opened\nInput/output error"},
    {"Settings loaded.", "設定を読み込みました。", nullptr},
    {"Club Log API URL", "Club Log API URL", nullptr},
    {"m", nullptr, nullptr},
    {".local", nullptr, nullptr},
    {"bps", nullptr, nullptr},
    {" ~ ", nullptr, nullptr},
    {" LOCAL", nullptr, nullptr},
    {"Timezone", "タイムゾーン（UTC時差）", nullptr},
    {"ESP32に保存されているメール設定で\nテストメールを送信しますか？", nullptr,
     "Send a test email using the mail settings\nalready saved on ESP32?"},
};

TEST(Translator, ShowsEachExampleInBothLanguages) {
    // The source text may be in either language. A Japanese message stays as it is for Japanese
    // and changes for English, while an English caption such as ERROR does the reverse. Texts with
    // neither translation must come through unchanged both times.
    for (const Example& example : EXAMPLES) {
        const QString text = u(example.text);
        const QString japanese = example.japanese ? u(example.japanese) : text;
        const QString english = example.english ? u(example.english) : text;
        EXPECT_EQ(translate(text, JAPANESE), japanese) << example.text;
        EXPECT_EQ(translate(text, ENGLISH), english) << example.text;
    }
}

TEST(Translator, AnyLanguageButJapaneseTakesTheEnglishPath) {
    // The language name is matched exactly: lower case, a trailing space or an empty string does
    // not select Japanese.
    for (const QString& language : {u(""), u("japanese"), u("Japanese "), u("Deutsch")}) {
        EXPECT_EQ(translate(u("設定を読み込みました。"), language), u("Settings loaded."));
        EXPECT_EQ(translate(u("Station Name"), language), u("Station Name"));
    }
}

TEST(Translator, TranslatingATranslationChangesNothing) {
    QStringList texts;
    // Both sides of both tables go in, so the check covers sources as well as finished
    // translations. The loop takes pointers, which avoids copying the maps.
    for (const auto* table : {&message_en(), &ui_ja()}) {
        texts += table->keys();
        texts += table->values();
    }
    for (const QString& language : {JAPANESE, ENGLISH}) {
        for (const QString& text : texts) {
            const QString once = translate(text, language);
            // This fails if a shown text is itself the source of another entry, because a second
            // pass would then move on to a third text.
            EXPECT_EQ(translate(once, language), once)
                << language.toStdString() << ": " << text.toStdString();
        }
    }
}

TEST(Translator, LookupsMatchWholeTextsExactly) {
    // Each entry differs from a real caption only in case, an outer space or an added colon.
    // Nothing is trimmed or folded, so all of them must come back untouched.
    const char* near_misses[] = {"station name", "STATION NAME", "Station Name ", " Station Name",
                                 "Radio Model ", "radio model",  "Radio model",   "ERROR:"};
    for (const char* text : near_misses) {
        EXPECT_EQ(translate(u(text), JAPANESE), u(text)) << text;
    }
    EXPECT_EQ(translate(u("Station Name"), JAPANESE), u("ステーション名"));
    EXPECT_EQ(translate(u("Radio Model"), JAPANESE), u("無線機の機種"));
    // The English path is just as exact: one trailing space stops the whole-text match, and no
    // fragment rewrite steps in.
    EXPECT_EQ(translate(u("設定を読み込みました。 "), ENGLISH), u("設定を読み込みました。 "));
    EXPECT_EQ(translate(u("settings loaded."), JAPANESE), u("settings loaded."));
}

TEST(TranslationTables, EveryEnglishTextHasOneEntryAndMessagesTranslateBack) {
    qsizetype reverse_entries = 0;
    for (const TextPair& row : message_en_rows()) {
        const QString source = u(row.source);
        const QString english = u(row.shown);
        // A row that reads the same in both languages needs no reverse entry, and having one could
        // turn that text into something else in Japanese.
        if (source == english) {
            EXPECT_FALSE(ui_ja().contains(english)) << row.shown;
            continue;
        }
        // Counts the rows that must each add one entry to the English to Japanese map. If two
        // messages shared an English text, the map would hold one entry fewer than this count
        // leads the size check to expect.
        ++reverse_entries;
        EXPECT_EQ(ui_ja().value(english), source) << row.shown;
        EXPECT_EQ(translate(english, JAPANESE), source) << row.shown;
        EXPECT_EQ(translate(source, JAPANESE), source) << row.source;
    }
    // A duplicated English text would silently drop a row from the map.
    EXPECT_EQ(ui_ja().size(), static_cast<qsizetype>(ui_ja_rows().size()) + reverse_entries);
    // The same check for the forward map: two rows with the same source would collapse into one
    // and make the map smaller than its row list.
    EXPECT_EQ(message_en().size(), static_cast<qsizetype>(message_en_rows().size()));
}

TEST(Translator, JapanesePathLeavesComposedMessagesAsComposed) {
    // These messages have a value filled in, so the whole text is not a table key. The fragment
    // and range rewrites belong to the English path and must not touch them here.
    const char* composed[] = {
        "TIMEZONE は整数で入力してください。",
        "LATITUDE は -90.0 ～ 90.0 の範囲で入力してください。",
        "TEST MAIL timeout\n最後の応答: ERR",
        "ESP32から BUSY が返されました。",
    };
    for (const char* text : composed) {
        EXPECT_EQ(translate(u(text), JAPANESE), u(text)) << text;
    }
}

struct Rewrite {
    const char* given;
    const char* english;
};

TEST(Translator, EnglishPathRewritesEveryLineOfAComposedText) {
    // Fragments are replaced before the range pattern runs. In the row that begins with ESP32から,
    // that piece first becomes "ESP32 returned ", and the first group then captures "ESP32
    // returned A". In the rows that stay unchanged, a group would have to be empty or a separator
    // is not the exact one.
    const Rewrite rewrites[] = {
        // Every occurrence of a fragment, on every line.
        {"SAVE失敗: A\nSAVE失敗: B\nESP32から X が返されました。ESP32から Y が返されました。",
         "SAVE failed: A\nSAVE failed: B\nESP32 returned X.ESP32 returned Y."},
        // One range match per line, each beginning at its line's start.
        {"A は 1 ～ 2 の範囲で入力してください。\nB は 3 ～ 4 の範囲で入力してください。",
         "A must be between 1 and 2.\nB must be between 3 and 4."},
        // The first group reaches back to the line start; text after the match stays.
        {"x: LAT は 1 ～ 2 の範囲で入力してください。 (see manual)",
         "x: LAT must be between 1 and 2. (see manual)"},
        // Greedy groups: the first takes every " は " it can, then the second every " ～ ".
        {"A は B は 1 ～ 2 ～ 3 の範囲で入力してください。",
         "A は B must be between 1 ～ 2 and 3."},
        // Two range messages on one line make one match that runs to the last one.
        {"A は 1 ～ 2 の範囲で入力してください。 B は 3 ～ 4 の範囲で入力してください。",
         "A は 1 ～ 2 の範囲で入力してください。 B must be between 3 and 4."},
        // Every group needs at least one character.
        {" は 1 ～ 2 の範囲で入力してください。", " は 1 ～ 2 の範囲で入力してください。"},
        {"A は  ～ 2 の範囲で入力してください。", "A は  ～ 2 の範囲で入力してください。"},
        {" は 12 ～ 2 の範囲で入力してください。", " は 12 ～ 2 の範囲で入力してください。"},
        {"A は 1 ～  の範囲で入力してください。", "A は 1 ～  の範囲で入力してください。"},
        // Only the full-width tilde separates the bounds.
        {"A は 1 〜 2 の範囲で入力してください。", "A は 1 〜 2 の範囲で入力してください。"},
        // Fragments rewritten earlier feed the range pattern.
        {"ESP32から A は 1 ～ 2 の範囲で入力してください。",
         "ESP32 returned A must be between 1 and 2."},
        {"TEST MAIL timeout\n最後の応答: X は整数で入力してください。",
         "TEST MAIL timeout\nLast response: X must be an integer."},
        {"ウィンドウ位置を保存できませんでした。\nNo space",
         "Could not save window position.\nNo space"},
    };
    for (const Rewrite& rewrite : rewrites) {
        EXPECT_EQ(translate(u(rewrite.given), ENGLISH), u(rewrite.english)) << rewrite.given;
    }
}

TEST(Translator, RangeRewriteAgreesWithTheRangePatternOnMixedLines) {
    // The rewrite must do exactly what this pattern, applied to every match, would do.
    const QRegularExpression pattern(u("(.+) は (.+) ～ (.+) の範囲で入力してください。"));
    const QString english = u("\\1 must be between \\2 and \\3.");
    // Holds the exact separators, look-alikes without their spaces, a different tilde and both
    // line-end characters. A match needs the right pieces in order, for instance A, は, 7, ～, 7 and
    // the closing phrase. No piece is a fragment with a rewrite of its own, so the range pattern
    // alone can predict the result.
    const QStringList pieces = {
        u("A"),  u("7"),  u(" は "), u(" ～ "), u(" の範囲で入力してください。"), u("\n"), u(" "),
        u("は"), u("～"), u("\r"),   u("〜"),   u("の範囲で入力してください。")};
    // A fixed seed gives the same texts on each run with the same standard library, so a mismatch
    // can be reproduced.
    std::mt19937 random(20240611U);
    // Both bounds are inclusive, hence the size less one.
    std::uniform_int_distribution<qsizetype> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 16);
    int rewritten = 0;
    for (int round = 0; round < 20000; ++round) {
        QString text;
        for (int count = length(random); count > 0; --count) {
            text += pieces[piece(random)];
        }
        // The replacement edits a string in place, so it works on a copy and the original stays
        // available for translate and for the count.
        const QString expected = QString(text).replace(pattern, english);
        rewritten += expected != text ? 1 : 0;
        // Stops at the first mismatch, where a non-fatal check could report thousands of them.
        ASSERT_EQ(translate(text, ENGLISH), expected) << text.toStdString();
    }
    EXPECT_GT(rewritten, 100);  // the mix must actually exercise the rewrite
}

TEST(Translator, LongHostileLineIsTranslatedQuickly) {
    // A device reply is outside input: a long line full of pattern pieces must not stall the UI.
    QString hostile = u("SAVE失敗: ");
    // Each round adds 8 characters, so the line grows to about 160000, with 20000 candidates for
    // either separator. Trying every pair of them would take some 400 million steps.
    for (int i = 0; i < 20000; ++i) {
        hostile += u("x は y ～ ");
    }
    // The closing phrase is wrong by one character, so no range match exists and a search can end
    // only after ruling out its candidates.
    hostile += u(" の範囲で入力してくださいね。");
    const auto start = std::chrono::steady_clock::now();
    const QString shown = translate(hostile, ENGLISH);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The prefix must still be rewritten, which shows that the line was really processed and not
    // skipped for its length.
    EXPECT_TRUE(shown.startsWith(u("SAVE failed: ")));
    EXPECT_LT(elapsed, std::chrono::seconds(2));
}

}  // namespace
}  // namespace kavrel::i18n
