// kavrelctl's own texts: each rendered in Japanese by kavrelctl's table over the engine's, none
// hiding an engine text, and the engine's still reached through it.
#include <gtest/gtest.h>

#include <QSet>

#include "core/i18n/translation_tables.h"
#include "kavrelctl/language.h"
#include "kavrelctl/texts.h"
#include "tests/support/qstring_printer.h"

namespace kavrel::ctl {
namespace {

// Checks the two sources of kavrelctl's display: its text table and its choice of language. Each
// of its own rows is gathered into one set, which first exposes a repeated source and then shows
// that the named texts have rows. Rendering must give the Japanese text or, in English, the source
// itself. The remaining tests cover engine texts reached through the same call, and the language
// option against the locale variable.
TEST(Texts, EachOwnTextHasOneJapaneseRowThatHidesNoEngineText) {
    QSet<QString> sources;
    for (const i18n::TextPair& row : japanese_text_rows()) {
        const QString source = QString::fromUtf8(row.source);
        EXPECT_FALSE(sources.contains(source)) << row.source;
        sources.insert(source);
        EXPECT_FALSE(i18n::ui_ja().contains(source)) << row.source;
        EXPECT_EQ(render_text(source, Language::Japanese), QString::fromUtf8(row.shown));
        EXPECT_EQ(render_text(source, Language::English), source);
    }
    for (const QString& own : {TEXT_NO_COMMAND, TEXT_NEEDS_YES, TEXT_BACKUP_WRITTEN, TEXT_END}) {
        EXPECT_TRUE(sources.contains(own)) << own.toStdString();
    }
}

TEST(Texts, EngineTextsAndMessagesStillTranslate) {
    EXPECT_EQ(render_text("%1: is a folder.", Language::Japanese), "%1: フォルダーです。");
    EXPECT_EQ(render_text("テストメールを送信しました。", Language::English), "Test email sent.");
    EXPECT_EQ(render_text("LOAD", Language::Japanese), "読み込み");
}

TEST(Language, LangOptionWinsOverTheVariable) {
    // A missing option leaves the choice to the locale string.
    EXPECT_EQ(display_language(std::nullopt, "ja_JP.UTF-8"), Language::Japanese);
    EXPECT_EQ(display_language(std::nullopt, "C.UTF-8"), Language::English);
    EXPECT_EQ(display_language(Language::English, "ja_JP.UTF-8"), Language::English);
    EXPECT_EQ(display_language(Language::Japanese, ""), Language::Japanese);
    EXPECT_EQ(language_of_code("ja"), Language::Japanese);
    EXPECT_EQ(language_of_code("en"), Language::English);
    // Codes match in lower case only, so "JA" gives no language.
    EXPECT_EQ(language_of_code("JA"), std::nullopt);
}

}  // namespace
}  // namespace kavrel::ctl
