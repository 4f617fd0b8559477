// Tests of the window's own texts: worked examples through the window's translator, and its rows
// against the engine's tables, which must not carry them.
#include "configurator/i18n_widgets/window_texts.h"

#include <gtest/gtest.h>

#include "tests/support/qstring_printer.h"

#include <QSet>

#include "core/i18n/translation_tables.h"
#include "core/i18n/translator.h"

namespace kavrel::i18n {
namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// What a user of the window sees in one display language, for the window's texts and for engine
// texts it passes on; a text shown as given is listed too, so each row is one expectation.
struct Shown {
    bool japanese;  // the display language: Japanese, or English
    const char* text;
    const char* shown;
};

const Shown EXAMPLES[] = {
    {true, "Refresh", "更新"},
    {false, "Refresh", "Refresh"},
    {false, "読込中...", "Loading..."},
    {true, "読込中...", "読込中..."},
    {true, "Loading...", "読込中..."},
    {false, "Loading...", "Loading..."},
    {false, "送信中...", "Sending..."},
    {true, "LOGGING", "ログ設定"},
    {true, "Logging Settings", "ログ設定"},
    {true, "Logging", "ログ設定"},
    {false, "Logging", "Logging"},
    {true, "Club Log Call", "Club Logコールサイン"},
    {true, "Club Log Callsign", "Club Logコールサイン"},
    {true, "Club Log API URL", "Club Log API URL"},
    {true, "CLOSE", "終了"},
    {true,
     "LOCAL time: start included, end excluded. Overnight ranges supported. 00:00–24:00 or equal "
     "times means all day.",
     "LOCAL時間で設定・判定します。開始を含み終了を含みません。日付またぎに対応。00:00～24:"
     "00または開始＝終了は24時間です。"},
    {true, "Save backup…", "バックアップを保存…"},
    {true, "Cancel", "キャンセル"},
    // Engine texts reach the window through the same translator, rewrites included.
    {true, "Radio Model", "無線機の機種"},
    {true, "LOAD", "読み込み"},
    {false, "設定を読み込みました。", "Settings loaded."},
    {true, "Settings loaded.", "設定を読み込みました。"},
    {false, "SAVE失敗: timeout", "SAVE failed: timeout"},
    {false, "LATITUDE は -90.0 ～ 90.0 の範囲で入力してください。",
     "LATITUDE must be between -90.0 and 90.0."},
    {true, "Kavrel", "Kavrel"},
};

TEST(WindowTexts, ShowsEachExampleInItsLanguage) {
    for (const Shown& example : EXAMPLES) {
        EXPECT_EQ(window_translate(u(example.text), example.japanese ? JAPANESE : ENGLISH),
                  u(example.shown))
            << example.text;
    }
}

TEST(WindowTexts, LookupsMatchWholeTextsExactly) {
    EXPECT_EQ(window_translate(u("Radio"), JAPANESE), u("無線機"));
    for (const char* text : {"refresh", "Refresh ", "Radio ", "radio", "Logging settings",
                             "CLOSE:", "読込中", "読込中... "}) {
        EXPECT_EQ(window_translate(u(text), JAPANESE), u(text)) << text;
        EXPECT_EQ(window_translate(u(text), ENGLISH), u(text)) << text;
    }
}

// The window's rows, as the engine's tables would see them if they were there.
QStringList window_sources() {
    QStringList sources;
    for (const TextPair& row : window_japanese_rows()) {
        sources.append(u(row.source));
    }
    for (const TextPair& row : window_english_rows()) {
        sources.append(u(row.source));
        sources.append(u(row.shown));
    }
    return sources;
}

TEST(WindowTexts, TheEngineCarriesNoWindowText) {
    const QStringList sources = window_sources();
    ASSERT_FALSE(sources.isEmpty());
    for (const QString& source : sources) {
        EXPECT_FALSE(ui_ja().contains(source)) << source.toStdString();
        EXPECT_FALSE(message_en().contains(source)) << source.toStdString();
    }
    // What kavrelctl and kavrel-sim render with knows none of the window's words.
    EXPECT_EQ(translate(u("Refresh"), JAPANESE), u("Refresh"));
    EXPECT_EQ(translate(u("読込中..."), ENGLISH), u("読込中..."));
}

TEST(WindowTexts, EachRowIsWrittenOnceAndRendersBothWays) {
    QSet<QString> seen;
    for (const QString& source : window_sources()) {
        EXPECT_FALSE(seen.contains(source)) << source.toStdString();
        seen.insert(source);
    }
    for (const TextPair& row : window_japanese_rows()) {
        const QString source = u(row.source);
        const QString japanese = u(row.shown);
        EXPECT_FALSE(japanese.isEmpty()) << row.source;
        EXPECT_EQ(window_translate(source, JAPANESE), japanese) << row.source;
        EXPECT_EQ(window_translate(source, ENGLISH), source) << row.source;
        EXPECT_EQ(window_translate(japanese, JAPANESE), japanese) << row.source;
    }
    for (const TextPair& row : window_english_rows()) {
        const QString source = u(row.source);
        const QString english = u(row.shown);
        EXPECT_NE(english, source) << row.source;
        EXPECT_EQ(window_translate(source, ENGLISH), english) << row.source;
        EXPECT_EQ(window_translate(source, JAPANESE), source) << row.source;
        EXPECT_EQ(window_translate(english, JAPANESE), source) << row.source;
        EXPECT_EQ(window_translate(english, ENGLISH), english) << row.source;
    }
}

}  // namespace
}  // namespace kavrel::i18n
