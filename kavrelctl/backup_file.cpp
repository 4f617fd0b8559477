// The backup file: writing it whole and safely, and reading it back strictly.
#include "kavrelctl/backup_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include "core/common/failures.h"
#include "core/records/general_form.h"
#include "kavrelctl/texts.h"

namespace kavrel::ctl {
namespace {

// The same on every platform. A file with carriage returns before its line feeds still reads,
// because take() trims each line.
const QString LINE_END = QStringLiteral("\n");
const QString SETTING_SEPARATOR = QStringLiteral("=");
const QString SECTION_OPEN = QStringLiteral("[");
const QString SECTION_CLOSE = QStringLiteral("]");
const QStringList COMMENT_STARTS = {QStringLiteral("#"), QStringLiteral(";")};
// The header lines from here on start with "#", so take() skips them on reading. They inform a
// person; the settings returned do not depend on them.
const QString HEADER_DATE = QStringLiteral("# date: %1");
const QString HEADER_PROGRAM = QStringLiteral("# program: kavrelctl %1");
const QString HEADER_RADIO_VERSION = QStringLiteral("# radio format version: %1");
const QString HEADER_RADIO = QStringLiteral("# radio settings: %1");
const QString HEADER_CONTROL = QStringLiteral("# control settings: %1");
const QString HEADER_SECRETS = QStringLiteral("# passwords: %1");
const QString PRESENT = QStringLiteral("present");
const QString ABSENT = QStringLiteral("absent");
const QString INCLUDED = QStringLiteral("included");
const QString LEFT_OUT = QStringLiteral("left out");
const QString NONE = QStringLiteral("none");
const QChar BYTE_ORDER_MARK = QChar(0xFEFF);

// Readable and writable by the owner alone, since the file may hold passwords.
constexpr QFileDevice::Permissions OWNER_ONLY = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// An empty translate function leaves the source text as it is. Placeholders are filled in after
// this call, so a translation must keep its %1, %2 and so on.
QString rendered(const records::Translate& translate, const QString& source) {
    return translate ? translate(source) : source;
}

// For messages only; files are opened by the path as given.
QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A key starting with "#" or ";" would be skipped as a comment on reading, one starting with "["
// could pass for a section header, and take() refuses an empty key.
bool writable_key(const QString& key) {
    if (key.isEmpty() || key.startsWith(SECTION_OPEN)) {
        return false;
    }
    for (const QString& start : COMMENT_STARTS) {
        if (key.startsWith(start)) {
            return false;
        }
    }
    return true;
}

// The section header is written even when no line follows it. Password keys are left out unless
// with_secrets is set, and keys the reader could not take back are left out either way.
void append_section(QString& text, const QString& name, const QList<records::SettingLine>& lines,
                    bool with_secrets) {
    text += SECTION_OPEN + name + SECTION_CLOSE + LINE_END;
    for (const records::SettingLine& line : lines) {
        if ((!with_secrets && is_secret_key(line.key)) || !writable_key(line.key)) {
            continue;
        }
        text += line.key + SETTING_SEPARATOR + line.value + LINE_END;
    }
}

// Which section a key belongs to, by the same routing as LOAD's.
QString section_of(const QString& key) {
    // A throwaway group receives the key with an empty value, and the list it lands in names the
    // section. The routing thus stays in SettingGroups::add() alone; a key in neither control nor
    // radio counts as general.
    SettingGroups probe;
    probe.add({key, {}});
    if (!probe.control.isEmpty()) {
        return SECTION_CONTROL;
    }
    return probe.radio.isEmpty() ? SECTION_GENERAL : SECTION_RADIO;
}

// Names must match exactly, including case. The pointer leads into the given groups, so they must
// outlive it; an unknown name gives null.
QList<records::SettingLine>* section_lines(SettingGroups& groups, const QString& name) {
    if (name == SECTION_GENERAL) {
        return &groups.general;
    }
    if (name == SECTION_RADIO) {
        return &groups.radio;
    }
    return name == SECTION_CONTROL ? &groups.control : nullptr;
}

// Takes the lines after the first one in file order and sorts them into groups_. Unlike a lenient
// reader it stops at the first bad line by throwing ValueError, so no partial result gets out.
// current_ points into groups_ and always changes together with section_; a copied parser would
// still point into the old one. translate_ is a reference and must outlive the parser.
class Parser {
  public:
    Parser(QString file_name, const records::Translate& translate)
        : file_name_(std::move(file_name)), translate_(translate) {}

    // All three arguments go into one arg() call, which fills them in a single pass, so a "%1"
    // inside the file name or the reason is not replaced in turn.
    [[noreturn]] void fail_line(int number, const QString& reason) const {
        throw ValueError(
            rendered(translate_, TEXT_BAD_LINE).arg(file_name_, QString::number(number), reason));
    }

    QString render(const QString& source) const { return rendered(translate_, source); }

    void take(int number, const QString& raw) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(COMMENT_STARTS[0]) ||
            line.startsWith(COMMENT_STARTS[1])) {
            return;
        }
        // Tested before the line is split, so "[a=b]" is a section header and not a key "[a".
        // Blanks inside the brackets are dropped.
        if (line.startsWith(SECTION_OPEN) && line.endsWith(SECTION_CLOSE)) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            current_ = section_lines(groups_, name);
            if (current_ == nullptr) {
                fail_line(number, render(TEXT_UNKNOWN_SECTION).arg(line));
            }
            section_ = name;
            return;
        }
        const std::optional<records::SettingLine> setting = records::split_setting_line(line);
        if (!setting || setting->key.isEmpty()) {
            fail_line(number, render(TEXT_MALFORMED_LINE));
        }
        // current_ is null until the first section header, and the lines below dereference it.
        if (current_ == nullptr) {
            fail_line(number, render(TEXT_KEY_OUTSIDE_SECTION));
        }
        // Each key must stand under the section that section_of() gives it, so a line moved to
        // another section by hand stops the read.
        if (section_of(setting->key) != section_) {
            fail_line(number, render(TEXT_KEY_IN_WRONG_SECTION).arg(setting->key, section_));
        }
        // A repeated key within its section stops the read instead of one of the two values being
        // picked.
        if (value_of(*current_, setting->key)) {
            fail_line(number, render(TEXT_DUPLICATE_KEY).arg(setting->key));
        }
        current_->append(*setting);
    }

    SettingGroups result() const { return groups_; }

  private:
    QString file_name_;
    const records::Translate& translate_;
    SettingGroups groups_;
    QList<records::SettingLine>* current_ = nullptr;
    QString section_;
};

}  // namespace

// Compares whole key names. append_section() relies on this to leave passwords out, so a new
// password key must be added here.
bool is_secret_key(const QString& key) {
    return key == records::KEY_PASS || key == records::KEY_SMTP_PASSWORD;
}

// The first line is what parse_backup() recognises the file by, so it must stay first and
// unchanged. The present or absent lines are needed because a section header is written even for
// settings the unit did not give.
QByteArray format_backup(const BackupHeader& header, const SettingGroups& settings) {
    QString text = BACKUP_FIRST_LINE + LINE_END;
    text += HEADER_DATE.arg(header.written_at) + LINE_END;
    text += HEADER_PROGRAM.arg(header.program_version) + LINE_END;
    text += HEADER_RADIO_VERSION.arg(header.radio_version.isEmpty() ? NONE : header.radio_version) +
            LINE_END;
    text += HEADER_RADIO.arg(header.radio_present ? PRESENT : ABSENT) + LINE_END;
    text += HEADER_CONTROL.arg(header.control_present ? PRESENT : ABSENT) + LINE_END;
    text += HEADER_SECRETS.arg(header.with_secrets ? INCLUDED : LEFT_OUT) + LINE_END;
    append_section(text, SECTION_GENERAL, settings.general, header.with_secrets);
    append_section(text, SECTION_RADIO, settings.radio, header.with_secrets);
    append_section(text, SECTION_CONTROL, settings.control, header.with_secrets);
    return text.toUtf8();
}

SettingGroups parse_backup(const QByteArray& bytes, const QString& file_name,
                           const records::Translate& translate) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    // Assigning to a QString runs the decoding, so hasError() has an answer on the next line.
    QString text = decoder(bytes);
    if (decoder.hasError() || text.contains(QChar(0))) {
        throw ValueError(rendered(translate, TEXT_NOT_TEXT).arg(file_name));
    }
    if (text.startsWith(BYTE_ORDER_MARK)) {
        text.remove(0, 1);
    }
    const QStringList lines = text.split(LINE_END);
    // split() gives at least one element even for empty text, so first() is valid and an empty
    // file is reported as not a backup.
    if (lines.first().trimmed() != BACKUP_FIRST_LINE) {
        throw ValueError(rendered(translate, TEXT_NOT_A_BACKUP).arg(file_name));
    }
    Parser parser(file_name, translate);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        parser.take(static_cast<int>(i + 1), lines[i]);
    }
    return parser.result();
}

// Folder, open and size problems each throw ValueError with their own text before any parsing
// starts.
SettingGroups read_backup_file(const QString& path, const records::Translate& translate) {
    const QFileInfo info(path);
    if (info.isDir()) {
        throw ValueError(rendered(translate, TEXT_IS_FOLDER).arg(shown(path)));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw ValueError(
            rendered(translate, TEXT_CANNOT_READ).arg(shown(path), file.errorString()));
    }
    // Asking for one byte more than the limit shows an oversized file without reading all of it:
    // exactly MAX_BACKUP_BYTES passes, one more is refused.
    const QByteArray bytes = file.read(MAX_BACKUP_BYTES + 1);
    if (bytes.size() > MAX_BACKUP_BYTES) {
        throw ValueError(rendered(translate, TEXT_TOO_LARGE)
                             .arg(shown(path), QString::number(MAX_BACKUP_BYTES)));
    }
    return parse_backup(bytes, shown(path), translate);
}

// QSaveFile writes to a temporary file, and commit() puts it in place of the target. A failure
// before that leaves an earlier backup as it was.
void write_backup_file(const QString& path, const QByteArray& bytes,
                       const records::Translate& translate) {
    // Always throws, so no code after a call to it runs.
    const auto fail = [&](const QString& reason) {
        throw ValueError(rendered(translate, TEXT_CANNOT_WRITE).arg(shown(path), reason));
    };
    if (QFileInfo(path).isDir()) {
        fail(rendered(translate, TEXT_IS_FOLDER).arg(shown(path)));
    }
    QSaveFile file(path);
    // The temporary file gets the final permissions before any byte of the settings is in it.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(OWNER_ONLY)) {
        // The reason is read first because cancelWriting() replaces the error text with its own.
        const QString reason = file.errorString();
        file.cancelWriting();
        fail(reason);
    }
    // A short write counts as a failure, and flush() brings out errors, such as a full disk, that
    // buffering would hide until later.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        fail(reason);
    }
    if (!file.commit()) {
        fail(file.errorString());
    }
}

}  // namespace kavrel::ctl
