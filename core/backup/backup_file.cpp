// The backup file: writing it whole and safely, and reading it back strictly over the INI lines.
#include "core/backup/backup_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/backup/backup_texts.h"
#include "core/common/failures.h"
#include "core/store/atomic_write.h"
#include "core/store/ini_lines.h"

namespace kavrel::backup {
namespace {

const QString LINE_END = QStringLiteral("\n");
const QString SETTING_SEPARATOR = QStringLiteral("=");
const QString SECTION_OPEN = QStringLiteral("[");
const QString SECTION_CLOSE = QStringLiteral("]");
const QStringList COMMENT_STARTS = {QStringLiteral("#"), QStringLiteral(";")};
const QString HEADER_DATE = QStringLiteral("# date: %1");
const QString HEADER_PROGRAM = QStringLiteral("# program: %1");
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
const QChar NUL = QChar(0);

QString rendered(const records::Translate& translate, const QString& source) {
    return translate ? translate(source) : source;
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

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
    SettingGroups probe;
    probe.add({key, {}});
    if (!probe.control.isEmpty()) {
        return SECTION_CONTROL;
    }
    return probe.radio.isEmpty() ? SECTION_GENERAL : SECTION_RADIO;
}

QList<records::SettingLine>* section_lines(SettingGroups& groups, const QString& name) {
    if (name == SECTION_GENERAL) {
        return &groups.general;
    }
    if (name == SECTION_RADIO) {
        return &groups.radio;
    }
    return name == SECTION_CONTROL ? &groups.control : nullptr;
}

// The backup's own rules over the INI lines: known sections only, KEY=value lines only, each
// key once and in its own group.
class StrictPass {
  public:
    StrictPass(QString file_name, const records::Translate& translate)
        : file_name_(std::move(file_name)), translate_(translate) {}

    [[noreturn]] void fail_line(int number, const QString& reason) const {
        throw ValueError(
            rendered(translate_, TEXT_BAD_LINE).arg(file_name_, QString::number(number), reason));
    }

    QString render(const QString& source) const { return rendered(translate_, source); }

    void take(const store::IniLine& line) {
        if (store::is_blank_or_comment(line.text)) {
            return;
        }
        if (const std::optional<QString> header = store::section_header_name(line.text)) {
            const QString name = header->trimmed();
            current_ = section_lines(groups_, name);
            if (current_ == nullptr) {
                fail_line(line.number, render(TEXT_UNKNOWN_SECTION).arg(line.text));
            }
            section_ = name;
            return;
        }
        const std::optional<records::SettingLine> setting = records::split_setting_line(line.text);
        if (!setting || setting->key.isEmpty()) {
            fail_line(line.number, render(TEXT_MALFORMED_LINE));
        }
        if (current_ == nullptr) {
            fail_line(line.number, render(TEXT_KEY_OUTSIDE_SECTION));
        }
        if (section_of(setting->key) != section_) {
            fail_line(line.number, render(TEXT_KEY_IN_WRONG_SECTION).arg(setting->key, section_));
        }
        if (value_of(*current_, setting->key)) {
            fail_line(line.number, render(TEXT_DUPLICATE_KEY).arg(setting->key));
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

bool is_text(const std::vector<store::IniLine>& lines) {
    return std::all_of(lines.begin(), lines.end(), [](const store::IniLine& line) {
        return line.valid_utf8 && !line.text.contains(NUL);
    });
}

// The first line without a second byte-order mark, which some editors add to the one the INI
// reader drops.
QString first_line(const std::vector<store::IniLine>& lines) {
    if (lines.empty()) {
        return {};
    }
    QString text = lines.front().text;
    if (text.startsWith(BYTE_ORDER_MARK)) {
        text.remove(0, 1);
    }
    return text.trimmed();
}

}  // namespace

QByteArray format_backup(const BackupHeader& header, const SettingGroups& settings) {
    QString text = BACKUP_FIRST_LINE + LINE_END;
    text += HEADER_DATE.arg(header.written_at) + LINE_END;
    text += HEADER_PROGRAM.arg(header.program) + LINE_END;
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
    const std::vector<store::IniLine> lines = store::split_ini_lines(bytes);
    if (!is_text(lines)) {
        throw ValueError(rendered(translate, TEXT_NOT_TEXT).arg(file_name));
    }
    if (first_line(lines) != BACKUP_FIRST_LINE) {
        throw ValueError(rendered(translate, TEXT_NOT_A_BACKUP).arg(file_name));
    }
    StrictPass pass(file_name, translate);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        pass.take(lines[i]);
    }
    return pass.result();
}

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
    const QByteArray bytes = file.read(MAX_BACKUP_BYTES + 1);
    if (bytes.size() > MAX_BACKUP_BYTES) {
        throw ValueError(rendered(translate, TEXT_TOO_LARGE)
                             .arg(shown(path), QString::number(MAX_BACKUP_BYTES)));
    }
    return parse_backup(bytes, shown(path), translate);
}

void write_backup_file(const QString& path, const QByteArray& bytes,
                       const records::Translate& translate) {
    const auto fail = [&](const QString& reason) {
        throw ValueError(rendered(translate, TEXT_CANNOT_WRITE).arg(shown(path), reason));
    };
    if (QFileInfo(path).isDir()) {
        fail(rendered(translate, TEXT_IS_FOLDER).arg(shown(path)));
    }
    if (const std::optional<QString> reason =
            store::replace_file(path, bytes, store::FileAccess::OwnerOnly)) {
        fail(*reason);
    }
}

}  // namespace kavrel::backup
