// What kavrelctl prints as results, for people and for scripts.
#include "kavrelctl/report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include "core/backup/backup_file.h"
#include "core/link/trace.h"
#include "core/records/control_values.h"
#include "core/records/general_load.h"
#include "core/records/radio_values.h"
#include "kavrelctl/setting_captions.h"
#include "kavrelctl/setting_values.h"
#include "kavrelctl/texts.h"

namespace kavrel::ctl {
namespace {

const QString LINE_END = QStringLiteral("\n");
// Fixes the order of the groups in the text reports. In JSON it only decides which groups are
// visited, since QJsonObject sorts its keys itself.
const QString SECTIONS[] = {backup::SECTION_GENERAL, backup::SECTION_RADIO,
                            backup::SECTION_CONTROL};
const QString JSON_KEY = QStringLiteral("key");
const QString JSON_UNIT = QStringLiteral("unit");
const QString JSON_FILE = QStringLiteral("file");
const QString JSON_DIFFERS = QStringLiteral("differs");

const QString JSON_FORMAT_VERSION = QStringLiteral("format_version");
// The general settings have one format, the SAVEALL line's; the other groups carry the unit's.
constexpr int GENERAL_FORMAT_VERSION = 1;

using records::rendered;

// Decides by the key alone, so a secret setting is masked whatever its value, even an empty one.
bool masked(const records::SettingLine& line, const ShowForm& form) {
    return !form.with_secrets && backup::is_secret_key(line.key);
}

QString shown_value(const records::SettingLine& line, const ShowForm& form,
                    const records::Translate& translate) {
    // The mask is tested before `raw`, so asking for raw values does not uncover passwords; only
    // `with_secrets` does.
    if (masked(line, form)) {
        return link::MASKED_VALUE;
    }
    return form.raw ? line.value : readable_value(line.key, line.value, translate);
}

// The JSON counterpart of shown_value, with the same precedence of the mask. Raw values stay
// strings as sent; otherwise typed_value picks the JSON type from the key.
QJsonValue json_value(const records::SettingLine& line, const ShowForm& form) {
    if (masked(line, form)) {
        return link::MASKED_VALUE;
    }
    return form.raw ? QJsonValue(line.value) : typed_value(line.key, line.value);
}

// The general group gets the constant; radio and control look up their own version line among
// `lines`. The version passes through json_value, so it is a string in raw form like the other
// values, and it is null when the group has no version line.
QJsonValue format_version(const QString& name, const QList<records::SettingLine>& lines,
                          const ShowForm& form) {
    if (name == backup::SECTION_GENERAL) {
        return GENERAL_FORMAT_VERSION;
    }
    const QString& key = name == backup::SECTION_RADIO ? records::RADIO_CONFIG_VERSION
                                                       : records::CONTROL_CONFIG_VERSION;
    const std::optional<QString> version = backup::value_of(lines, key);
    return version ? json_value({key, *version}, form) : QJsonValue();
}

// What the unit sent, as people read it: control characters escaped as in the trace, so that the
// unit cannot drive the terminal.
QString visible(const QString& text) {
    return link::escape_controls(text);
}

// Returns a reference into `settings`, which must outlive its use. A name that is neither radio
// nor control yields the general group.
const QList<records::SettingLine>& group(const SettingGroups& settings, const QString& name) {
    if (name == backup::SECTION_RADIO) {
        return settings.radio;
    }
    return name == backup::SECTION_CONTROL ? settings.control : settings.general;
}

// The quotes make an empty value, or one with blanks at its ends, visible in the differences.
QString quoted(const QString& value) {
    return QLatin1Char('"') + value + QLatin1Char('"');
}

QString json_text(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

}  // namespace

QString settings_text(const SettingGroups& settings, const ShowForm& form,
                      const records::Translate& translate) {
    QString text;
    for (const QString& name : SECTIONS) {
        text += QLatin1Char('[') + name + QLatin1Char(']') + LINE_END;
        for (const records::SettingLine& line : group(settings, name)) {
            // The caption is looked up with the key as sent; only the copy to be printed is
            // escaped, because an escaped key might no longer match.
            const QString shown_caption = caption(line.key, translate);
            const QString key = visible(line.key);
            const QString label =
                shown_caption.isEmpty() ? key : shown_caption + QStringLiteral(" (") + key + u')';
            // Escaping comes last, after masking and conversion, so it also covers whatever
            // readable_value carries over from the unit's text.
            text += label + QStringLiteral(": ") + visible(shown_value(line, form, translate)) +
                    LINE_END;
        }
    }
    return text;
}

QString settings_json(const SettingGroups& settings, const ShowForm& form) {
    QJsonObject root;
    for (const QString& name : SECTIONS) {
        const QList<records::SettingLine>& lines = group(settings, name);
        // Only radio and control can become null. An empty general group still gives an object,
        // holding just its format version.
        if (lines.isEmpty() && name != backup::SECTION_GENERAL) {
            root.insert(name, QJsonValue::Null);  // the unit has no such settings
            continue;
        }
        QJsonObject values{{JSON_FORMAT_VERSION, format_version(name, lines, form)}};
        for (const records::SettingLine& line : lines) {
            // insert() replaces an existing entry, so if the unit sent a key twice the last line
            // wins here, while settings_text prints both.
            values.insert(line.key, json_value(line, form));
        }
        root.insert(name, values);
    }
    return json_text(root);
}

QString differences_text(const QList<Difference>& found, const records::Translate& translate) {
    QString text;
    for (const QString& name : SECTIONS) {
        // The group's lines are gathered first, so that its heading is printed only if there are
        // any; without differences the whole text is empty. Within a group the order of `found` is
        // kept.
        QString lines;
        for (const Difference& d : found) {
            if (d.group != name) {
                continue;
            }
            lines += visible(d.key) + QStringLiteral(": ");
            // For a secret neither value is printed, and unlike in show there is no option that
            // reveals them.
            lines += d.secret ? rendered(translate, TEXT_DIFFERS)
                              : rendered(translate, TEXT_DEVICE) + QLatin1Char(' ') +
                                    quoted(visible(d.device_value)) + QStringLiteral(", ") +
                                    rendered(translate, TEXT_FILE) + QLatin1Char(' ') +
                                    quoted(visible(d.file_value));
            lines += LINE_END;
        }
        if (!lines.isEmpty()) {
            text += QLatin1Char('[') + name + QLatin1Char(']') + LINE_END + lines;
        }
    }
    return text;
}

QString differences_json(const QList<Difference>& found) {
    QJsonObject root;
    for (const QString& name : SECTIONS) {
        // Every group gets a list, empty when nothing differs, so a script can index all three
        // without testing for them first.
        QJsonArray entries;
        for (const Difference& d : found) {
            if (d.group != name) {
                continue;
            }
            QJsonObject entry{{JSON_KEY, d.key}};
            if (d.secret) {
                entry.insert(JSON_DIFFERS, true);
            } else {
                // The values go in unescaped by visible(), since the JSON writer escapes control
                // characters itself and scripts need the exact text.
                entry.insert(JSON_UNIT, d.device_value);
                entry.insert(JSON_FILE, d.file_value);
            }
            entries.append(entry);
        }
        root.insert(name, entries);
    }
    return json_text(root);
}

}  // namespace kavrel::ctl
