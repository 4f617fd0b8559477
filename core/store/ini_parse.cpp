// Reading settings.ini text: lenient about layout, strict about what it keeps.
#include <optional>

#include "core/store/ini_file.h"
#include "core/store/ini_lines.h"
#include "core/store/ini_rules.h"

namespace kavrel::store {
namespace {

// %1 is the file, %2 the line number; the value is never shown, since it may be a password.
const QString NOT_UTF8_TEXT = QStringLiteral("%1 line %2: the text is not valid UTF-8.");
const QString BAD_LINE_TEXT =
    QStringLiteral("%1 line %2: not a section header, a key line or a comment.");
const QString KEY_BEFORE_SECTION_TEXT =
    QStringLiteral("%1 line %2: a key line before the first section.");
const QString DUPLICATE_SECTION_TEXT = QStringLiteral("%1 line %2: section [%3] appears again.");
const QString DUPLICATE_KEY_TEXT = QStringLiteral("%1 line %2: key %3 of [%4] appears again.");
const QString LONE_PERCENT_TEXT =
    QStringLiteral("%1 line %2: the value of %3 in [%4] holds a single \"%\".");

constexpr QChar HEADER_OPEN = u'[';
constexpr QStringView SEPARATORS = u"=:";

// Takes the lines in file order and gathers the store and the first problem in result_. The
// current section carries over from line to line. A refused line is left out and reading goes on.
// file_name_ is a reference, so the name must outlive the parser.
class Parser {
  public:
    explicit Parser(const QString& file_name) : file_name_(file_name) {}

    void read_line(const IniLine& line) {
        number_ = line.number;
        // Tested before the comment check, so bad bytes inside a comment are reported too.
        if (!line.valid_utf8) {
            report(NOT_UTF8_TEXT.arg(file_name_, line_number()));
            return;
        }
        const QString& text = line.text;
        if (is_blank_or_comment(text)) {
            return;
        }
        // Whatever opens with "[" counts as a header, not a key: "[a=b" is a bad line and also
        // ends the current section.
        if (text.front() == HEADER_OPEN) {
            read_header(text);
            return;
        }
        read_key_line(text);
    }

    // The result is moved out, so call this once, after the last line.
    LoadedIni finish() {
        result_.store.set_source_unreadable(!result_.problem.isEmpty());
        return std::move(result_);
    }

  private:
    void report(const QString& problem) {
        if (result_.problem.isEmpty()) {
            result_.problem = problem;
        }
    }

    QString line_number() const { return QString::number(number_); }

    void report_bad_line() { report(BAD_LINE_TEXT.arg(file_name_, line_number())); }

    void read_header(const QString& text) {
        const std::optional<QString> name = section_header_name(text);
        if (!name || check_section(*name) != IniFault::None) {
            // Keys under a header that cannot be read have no known home; they are left out.
            section_.reset();
            report_bad_line();
            return;
        }
        if (result_.store.has_section(*name)) {
            // The keys of a repeated section join the first one, where they do not repeat it.
            report(DUPLICATE_SECTION_TEXT.arg(file_name_, line_number(), *name));
        }
        result_.store.ensure_section(*name);
        section_ = name;
    }

    void read_key_line(const QString& text) {
        const qsizetype split = first_separator(text);
        // Without a separator left(-1) gives the whole line, and the split < 0 test below rejects
        // it whatever it looks like.
        const QString key = text.left(split).trimmed().toLower();
        if (split < 0 || check_key(key) != IniFault::None) {
            report_bad_line();
            return;
        }
        if (!section_) {
            report(KEY_BEFORE_SECTION_TEXT.arg(file_name_, line_number()));
            return;
        }
        // Only the first separator splits, so "a=b:c" gives "b:c". "a=" gives an empty value,
        // which is allowed.
        const QString value = text.mid(split + 1).trimmed();
        // The check needs the text as the file holds it: after undoubling, "50%" and "50%%" would
        // look the same.
        const IniFault fault = check_file_value(value);
        if (fault == IniFault::LonePercent) {
            report(LONE_PERCENT_TEXT.arg(file_name_, line_number(), key, *section_));
            return;
        }
        // The fault left here is a carriage return inside the line, since split_ini_lines() has
        // cut at the line feeds.
        if (fault != IniFault::None) {
            report_bad_line();
            return;
        }
        // The first value stays; a repeated key does not overwrite it.
        if (result_.store.has_key(*section_, key)) {
            report(DUPLICATE_KEY_TEXT.arg(file_name_, line_number(), key, *section_));
            return;
        }
        // set() throws on a bad section, key or value, but all three have passed the same rules by
        // now, and undoubling adds no line break.
        result_.store.set(*section_, key, undouble_percent(value));
    }

    static qsizetype first_separator(const QString& text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (SEPARATORS.contains(text[i])) {
                return i;
            }
        }
        return -1;
    }

    const QString& file_name_;
    int number_ = 0;
    std::optional<QString> section_;
    LoadedIni result_;
};

}  // namespace

LoadedIni parse_ini(const QByteArray& bytes, const QString& file_name) {
    Parser parser(file_name);
    for (const IniLine& line : split_ini_lines(bytes)) {
        parser.read_line(line);
    }
    return parser.finish();
}

}  // namespace kavrel::store
