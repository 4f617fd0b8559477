// The translator: table lookups, plus the fragment replacements and the range rewrite that render
// Japanese messages composed at run time into English.
#include "core/i18n/translator.h"

#include <QStringList>
#include <array>
#include <vector>

#include "core/i18n/translation_tables.h"

namespace kavrel::i18n {
namespace {

// Applied in this order, each to the result of the one before; the blanks belong to the fragments.
constexpr std::array REPLACEMENTS{
    TextPair{" は整数で入力してください。", " must be an integer."},
    TextPair{" は数値で入力してください。", " must be a number."},
    TextPair{"Logging設定を保存できませんでした。", "Could not save logging settings."},
    TextPair{"ウィンドウ位置を保存できませんでした。", "Could not save window position."},
    TextPair{"settings.iniを保存できませんでした。", "Could not save settings.ini."},
    TextPair{"テストメール送信失敗: ", "Test email failed: "},
    TextPair{"SAVE失敗: ", "SAVE failed: "},
    TextPair{"最後の応答: ", "Last response: "},
    TextPair{"ESP32から ", "ESP32 returned "},
    TextPair{" が返されました。", "."},
    // The lost connection's first line, where the system's text follows on a second line.
    TextPair{"デバイスとの接続が切れました。", "The connection to the device was lost."},
    // A port that did not open: each follows the port's name.
    TextPair{": ポートが見つかりません", ": no such port"},
    TextPair{" は他のプログラムが使用中です", " is in use by another program"},
    TextPair{": ポートを使う権限がありません", ": no permission to use the port"},
    TextPair{": シリアルポートではありません", ": not a serial port"},
    TextPair{": ポートを開けませんでした", ": the port could not be opened"},
    TextPair{"Linuxでは、dialoutグループのメンバーがシリアルポートを使えます。",
             "On Linux, membership in the dialout group grants access to serial ports."},
};

// The range check's message, "{name} は {low} ～ {high} の範囲で入力してください。", is rewritten
// as the pattern "(.+) は (.+) ～ (.+) の範囲で入力してください。" with greedy groups would, "."
// being any character but a line feed. Every match begins at a line start and runs to the last
// suffix of its line, so one linear pass per line gives the same result without the regular
// expression's backtracking, which takes quadratic time on a long line such as a hostile device
// reply.
constexpr const char* RANGE_NAME_SEPARATOR = " は ";
constexpr const char* RANGE_BOUND_SEPARATOR = " ～ ";  // full-width tilde U+FF5E
constexpr const char* RANGE_SUFFIX = " の範囲で入力してください。";
constexpr const char* RANGE_ENGLISH_MIDDLE = " must be between ";
constexpr const char* RANGE_ENGLISH_AND = " and ";
constexpr const char* RANGE_ENGLISH_END = ".";

struct Replacement {
    QString japanese;
    QString english;
};

const std::vector<Replacement>& replacements() {
    static const std::vector<Replacement> list = [] {
        std::vector<Replacement> built;
        built.reserve(REPLACEMENTS.size());
        for (const TextPair& pair : REPLACEMENTS) {
            built.push_back({QString::fromUtf8(pair.source), QString::fromUtf8(pair.shown)});
        }
        return built;
    }();
    return list;
}

struct RangeTexts {
    QString name_separator = QString::fromUtf8(RANGE_NAME_SEPARATOR);
    QString bound_separator = QString::fromUtf8(RANGE_BOUND_SEPARATOR);
    QString suffix = QString::fromUtf8(RANGE_SUFFIX);
    QString english_middle = QString::fromUtf8(RANGE_ENGLISH_MIDDLE);
    QString english_and = QString::fromUtf8(RANGE_ENGLISH_AND);
    QString english_end = QString::fromUtf8(RANGE_ENGLISH_END);
};

const RangeTexts& range_texts() {
    static const RangeTexts texts;
    return texts;
}

// One line, rewritten where it holds a range message. Each group must be non-empty; the name
// group takes the last separator that still leaves room for the rest, then the low bound does.
QString rewrite_range_line(const QString& line) {
    const RangeTexts& texts = range_texts();
    const qsizetype suffix = line.lastIndexOf(texts.suffix);
    const qsizetype last_bound_start = suffix - texts.bound_separator.size() - 1;
    if (suffix < 0 || last_bound_start < 0) {
        return line;
    }
    const qsizetype bound = line.lastIndexOf(texts.bound_separator, last_bound_start);
    const qsizetype last_name_start = bound - texts.name_separator.size() - 1;
    if (bound < 0 || last_name_start < 0) {
        return line;
    }
    const qsizetype name = line.lastIndexOf(texts.name_separator, last_name_start);
    if (name < 1) {
        return line;
    }
    const qsizetype low = name + texts.name_separator.size();
    const qsizetype high = bound + texts.bound_separator.size();
    return line.first(name) + texts.english_middle + line.sliced(low, bound - low) +
           texts.english_and + line.sliced(high, suffix - high) + texts.english_end +
           line.sliced(suffix + texts.suffix.size());
}

QString rewrite_range_messages(const QString& text) {
    if (!text.contains(range_texts().suffix)) {
        return text;
    }
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        line = rewrite_range_line(line);
    }
    return lines.join(QLatin1Char('\n'));
}

QString to_english(const QString& english_form) {
    QString text = english_form;
    for (const Replacement& replacement : replacements()) {
        text.replace(replacement.japanese, replacement.english);
    }
    return rewrite_range_messages(text);
}

}  // namespace

QString translate(const QString& text, const QString& display_language) {
    const QString english_form = message_en().value(text, text);
    if (display_language != JAPANESE) {
        return to_english(english_form);
    }
    const auto japanese = ui_ja().constFind(english_form);
    return japanese == ui_ja().constEnd() ? text : japanese.value();
}

}  // namespace kavrel::i18n
