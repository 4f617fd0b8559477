// The backup file: writing it whole and safely, and reading it back strictly over the INI lines.
#include "core/backup/backup_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/backup/backup_texts.h"
#include "core/backup/form_overlay.h"
#include "core/backup/known_keys.h"
#include "core/common/failures.h"
#include "core/records/control_values.h"
#include "core/records/general_load.h"
#include "core/records/radio_values.h"
#include "core/store/atomic_write.h"
#include "core/store/ini_lines.h"

namespace kavrel::backup {
namespace {

// Turns setting groups into commented INI text and back, and moves that text to and from disk.
// Reading goes from read_backup_file, which bounds the size, to parse_backup, which splits the
// bytes into numbered lines and hands them in file order to one StrictPass. The pass keeps the
// current section as state, gathers the settings with their line numbers, and after the last line
// compares them with what SAVE would send, by way of overlay and form_settings. Writing is the
// shorter path: format_backup builds the bytes and write_backup_file replaces the file with them.
const QString LINE_END = QStringLiteral("\n");
const QString SETTING_SEPARATOR = QStringLiteral("=");
const QString SECTION_OPEN = QStringLiteral("[");
const QString SECTION_CLOSE = QStringLiteral("]");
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

using records::rendered;

// For messages only; the file calls below take the path as given. On Windows C:/a/b is shown with
// backslashes.
QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The section header is written even when no setting follows, which the reader accepts. Without
// secrets a password's whole line goes, not just its value, so that laying the file over a form
// keeps the password the form has.
void append_section(QString& text, const QString& name, const QList<records::SettingLine>& lines,
                    bool with_secrets) {
    text += SECTION_OPEN + name + SECTION_CLOSE + LINE_END;
    for (const records::SettingLine& line : lines) {
        // A key the reader would refuse (one of newer firmware) is left out: SAVE never sends it.
        if ((!with_secrets && is_secret_key(line.key)) || !known_keys(name).contains(line.key)) {
            continue;
        }
        text += line.key + SETTING_SEPARATOR + line.value + LINE_END;
    }
}

// The pointer leads into `groups` itself and holds only while that object stays in place. Names
// match exactly, so "General" yields nullptr just as an unknown name does.
QList<records::SettingLine>* section_lines(SettingGroups& groups, const QString& name) {
    if (name == SECTION_GENERAL) {
        return &groups.general;
    }
    if (name == SECTION_RADIO) {
        return &groups.radio;
    }
    return name == SECTION_CONTROL ? &groups.control : nullptr;
}

// Checked against what the unit reports, never sent.
const QStringList NOT_COMPARED = {records::RADIO_CONFIG_VERSION, records::CONTROL_CONFIG_VERSION};

// The first group holding the key wins, in the order general, radio, control; check_save_forms has
// to allow for a key that two groups share.
std::optional<QString> sent_value(const SettingGroups& sent, const QString& key) {
    for (const QList<records::SettingLine>* lines : {&sent.general, &sent.radio, &sent.control}) {
        if (std::optional<QString> value = value_of(*lines, key)) {
            return value;
        }
    }
    return std::nullopt;
}

// A file line's key and value with where it stands.
struct PlacedSetting {
    records::SettingLine setting;
    // Kept because the save-form check runs after the whole file is read and must still name a
    // line.
    int number;
};

// The backup's own rules over the INI lines: known sections only, KEY=value lines only, each
// known key once and in its own group.
class StrictPass {
  public:
    // `translate` is held by reference, so the caller's object has to outlive the pass.
    StrictPass(QString file_name, const records::Translate& translate)
        : file_name_(std::move(file_name)), translate_(translate) {}

    [[noreturn]] void fail_line(int number, const QString& reason) const {
        // The three parts go into one arg() call: text filled in is not searched again, so a file
        // name or value holding "%1" comes out as written.
        throw ValueError(
            rendered(translate_, TEXT_BAD_LINE).arg(file_name_, QString::number(number), reason));
    }

    QString render(const QString& source) const { return rendered(translate_, source); }

    // Throws at the first rule the line breaks. The tests build on each other: a section must be
    // open before its list is searched, and the key must be known before its home is compared.
    void take(const store::IniLine& line) {
        if (store::is_blank_or_comment(line.text)) {
            return;
        }
        if (const std::optional<QString> header = store::section_header_name(line.text)) {
            const QString name = header->trimmed();
            // A section that comes up again reopens the same list, so a key given once in each of
            // two [radio] blocks still counts as a duplicate.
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
        // The lookup minds letter case: a known key in other case is refused, though the
        // suggestion then finds it at distance 0.
        const std::optional<QString> home = known_section(setting->key);
        if (!home) {
            fail_unknown_key(line.number, setting->key);
        }
        if (*home != section_) {
            fail_line(line.number, render(TEXT_KEY_IN_WRONG_SECTION).arg(setting->key, section_));
        }
        if (value_of(*current_, setting->key)) {
            fail_line(line.number, render(TEXT_DUPLICATE_KEY).arg(setting->key));
        }
        // The form would cut it, so neither a comparison nor SAVE could use it as written.
        if (setting->value.size() > records::MAX_ENTRY_LENGTH) {
            // size() counts UTF-16 units, so a character outside the basic plane counts twice. A
            // value of exactly the maximum length passes.
            fail_line(line.number,
                      render(TEXT_VALUE_TOO_LONG)
                          .arg(setting->key, QString::number(records::MAX_ENTRY_LENGTH)));
        }
        // Stored twice: the group is what result() hands back, while the placed copy keeps file
        // order and line numbers for check_save_forms.
        current_->append(*setting);
        placed_.append({*setting, line.number});
    }

    bool found_section() const { return !section_.isEmpty(); }

    // Each value must be written in the form SAVE sends it, so that what the user reads in the
    // file is what the unit gets. Values SAVE's rules refuse are left to those rules.
    void check_save_forms() const {
        // The general values on their own, so that the control group's copy of the alert
        // settings does not stand in for the general one.
        OverlayBase general_only = standalone_base();
        // overlay and form_settings test these two fields, so with both cleared the control values
        // cannot be written into the general form.
        general_only.radio_version.clear();
        general_only.control_present = false;
        SettingGroups general_file;
        general_file.general = groups_.general;
        const std::optional<SettingGroups> general = sent_for(general_only, general_file);
        // One refused radio or control value empties this whole result, and then no radio or
        // control key is compared; the general keys still have their own result.
        const std::optional<SettingGroups> rest = sent_for(standalone_base(), groups_);
        for (const PlacedSetting& placed : placed_) {
            const QString& key = placed.setting.key;
            const QString sent_key = records::KEY_ALIASES.value(key, key);
            const std::optional<SettingGroups>& sent =
                known_section(key) == SECTION_GENERAL ? general : rest;
            if (!sent || NOT_COMPARED.contains(key)) {
                continue;
            }
            const std::optional<QString> value = sent_value(*sent, sent_key);
            // A key that SAVE sends nothing for has no value here and passes.
            if (value && *value != placed.setting.value) {
                fail_line(placed.number,
                          render(TEXT_SAVE_FORM).arg(key, placed.setting.value, *value));
            }
        }
    }

    SettingGroups result() const { return groups_; }

  private:
    [[noreturn]] void fail_unknown_key(int number, const QString& key) const {
        // For an 8-letter key the limit is max(2, 8 / 3) = 2 edits, for a 12-letter key 4; beyond
        // that no key is suggested.
        const std::optional<QString> nearest = nearest_known_key(key);
        fail_line(number, nearest ? render(TEXT_UNKNOWN_KEY_NEAREST).arg(key, *nearest)
                                  : render(TEXT_UNKNOWN_KEY).arg(key));
    }

    // What SAVE would send for `file` laid over `base`; nothing when SAVE's rules refuse it.
    static std::optional<SettingGroups> sent_for(const OverlayBase& base,
                                                 const SettingGroups& file) {
        try {
            // No translator is passed because the catch drops the message; only whether the values
            // were accepted matters.
            return form_settings({overlay(base, file, {}, GeneralRules::Skip), base.radio_version,
                                  base.control_present});
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    QString file_name_;
    const records::Translate& translate_;
    SettingGroups groups_;
    // Points into groups_, so a copied or moved pass would still refer to the old object. Null
    // means that no section header has been read yet.
    QList<records::SettingLine>* current_ = nullptr;
    QString section_;
    QList<PlacedSetting> placed_;
};

// One bad line rejects the file, even within a comment. NUL needs its own test because it is valid
// UTF-8.
bool is_text(const std::vector<store::IniLine>& lines) {
    return std::all_of(lines.begin(), lines.end(), [](const store::IniLine& line) {
        return line.valid_utf8 && !line.text.contains(NUL);
    });
}

// Drops a second byte-order mark from the first line, which some editors add to the one the INI
// reader drops.
void drop_second_mark(std::vector<store::IniLine>& lines) {
    if (!lines.empty() && lines.front().text.startsWith(BYTE_ORDER_MARK)) {
        lines.front().text.remove(0, 1);
    }
}

}  // namespace

QByteArray format_backup(const BackupHeader& header, const SettingGroups& settings) {
    // The lines up to the first section start with "#", so parsing takes nothing from them; they
    // inform whoever opens the file.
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
    std::vector<store::IniLine> lines = store::split_ini_lines(bytes);
    if (!is_text(lines)) {
        throw ValueError(rendered(translate, TEXT_NOT_TEXT).arg(file_name));
    }
    StrictPass pass(file_name, translate);
    drop_second_mark(lines);
    for (const store::IniLine& line : lines) {
        pass.take(line);
    }
    if (!pass.found_section()) {
        throw ValueError(rendered(translate, TEXT_NOT_A_BACKUP).arg(file_name));
    }
    // Has to wait for the last line, because a value is judged together with the others of its
    // form.
    pass.check_save_forms();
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
    // Asking for one byte past the limit tells a file of exactly 262144 bytes, which is accepted,
    // from a larger one without reading the rest.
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
    // The result is a reason for failure, so an empty optional means that the file was replaced.
    if (const std::optional<QString> reason =
            store::replace_file(path, bytes, store::FileAccess::OwnerOnly)) {
        fail(*reason);
    }
}

}  // namespace kavrel::backup
