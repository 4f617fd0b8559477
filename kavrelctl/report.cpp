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
#include "kavrelctl/texts.h"

namespace kavrel::ctl {
namespace {

const QString LINE_END = QStringLiteral("\n");
const QString CAPTION_PART_SEPARATOR = QStringLiteral(" ");
const QString SECTIONS[] = {backup::SECTION_GENERAL, backup::SECTION_RADIO,
                            backup::SECTION_CONTROL};
const QString JSON_KEY = QStringLiteral("key");
const QString JSON_UNIT = QStringLiteral("unit");
const QString JSON_FILE = QStringLiteral("file");
const QString JSON_DIFFERS = QStringLiteral("differs");

// A caption as parts: model identifiers and words stay as they are, captions are translated.
struct CaptionParts {
    QString prefix;  // not translated (a model identifier), may be empty
    QStringList captions;
};

const QMap<QString, CaptionParts>& caption_table() {
    static const QMap<QString, CaptionParts> table = [] {
        QMap<QString, CaptionParts> t;
        for (const records::GeneralTextField& field : records::GENERAL_TEXT_FIELDS) {
            t.insert(field.key, {{}, {field.label}});
        }
        const QString summer = QStringLiteral("Summer Time");
        const QString debug = QStringLiteral("DEBUG");
        t.insert(records::KEY_DHCP, {{}, {QStringLiteral("DHCP")}});
        t.insert(records::KEY_DST, {{}, {summer}});
        t.insert(records::KEY_SUMMER_TIME, {{}, {summer}});
        t.insert(records::KEY_DAYLIGHT_SAVING, {{}, {summer}});
        t.insert(records::KEY_LANGUAGE, {{}, {QStringLiteral("Kavrel Language")}});
        t.insert(records::KEY_DEBUG, {{}, {debug}});
        t.insert(records::KEY_DEBUG_LEVEL, {{}, {debug}});
        t.insert(records::KEY_ALERT_ENABLE, {{}, {QStringLiteral("Alert Enable")}});
        t.insert(records::KEY_MAIL_ENABLE, {{}, {QStringLiteral("Mail Enable")}});
        t.insert(records::KEY_CURRENT_IP, {{}, {QStringLiteral("Current IP")}});

        const QString baud = QStringLiteral("CAT/CI-V Baud Rate");
        const QString address = QStringLiteral("CI-V Address");
        t.insert(records::RADIO_CONFIG_VERSION, {{}, {TEXT_RADIO_FORMAT}});
        t.insert(records::RADIO_MODEL, {{}, {QStringLiteral("Radio Model")}});
        t.insert(records::RADIO_IC820_BAUD, {QStringLiteral("IC-820H"), {baud}});
        t.insert(records::RADIO_FT847_BAUD, {QStringLiteral("FT-847"), {baud}});
        t.insert(records::RADIO_IC820_ADDRESS, {QStringLiteral("IC-820H"), {address}});
        t.insert(records::RADIO_ICOM_CONNECTION, {{}, {TEXT_INTERFACE}});
        t.insert(records::RADIO_IC9700_BAUD, {QStringLiteral("IC-9700"), {baud}});
        t.insert(records::RADIO_IC9700_ADDRESS, {QStringLiteral("IC-9700"), {address}});
        t.insert(records::RADIO_TS2000_BAUD, {QStringLiteral("TS-2000"), {baud}});

        const QString elevation = QStringLiteral("Minimum elevation");
        const QString tracking = QStringLiteral("Tracking hours");
        const QString mail = QStringLiteral("Mail delivery hours");
        t.insert(records::CONTROL_CONFIG_VERSION, {{}, {TEXT_CONTROL_FORMAT}});
        t.insert(records::CONTROL_MIN_ENABLE, {{}, {elevation, QStringLiteral("Enable")}});
        t.insert(records::CONTROL_MIN_DEGREES, {{}, {elevation}});
        t.insert(records::CONTROL_TRACK_START, {{}, {tracking, TEXT_START}});
        t.insert(records::CONTROL_TRACK_END, {{}, {tracking, TEXT_END}});
        t.insert(records::CONTROL_ALERT_ENABLE, {{}, {QStringLiteral("Alert Enable")}});
        t.insert(records::CONTROL_ALERT_MINUTES, {{}, {QStringLiteral("Minutes before AOS")}});
        t.insert(records::CONTROL_MAIL_START, {{}, {mail, TEXT_START}});
        t.insert(records::CONTROL_MAIL_END, {{}, {mail, TEXT_END}});
        return t;
    }();
    return table;
}

QString rendered(const records::Translate& translate, const QString& source) {
    return translate ? translate(source) : source;
}

QString shown_value(const records::SettingLine& line) {
    return backup::is_secret_key(line.key) ? link::MASKED_VALUE : line.value;
}

// What the unit sent, as people read it: control characters escaped as in the trace, so that the
// unit cannot drive the terminal.
QString visible(const QString& text) {
    return link::escape_controls(text);
}

const QList<records::SettingLine>& group(const SettingGroups& settings, const QString& name) {
    if (name == backup::SECTION_RADIO) {
        return settings.radio;
    }
    return name == backup::SECTION_CONTROL ? settings.control : settings.general;
}

QString quoted(const QString& value) {
    return QLatin1Char('"') + value + QLatin1Char('"');
}

QString json_text(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

}  // namespace

QString caption(const QString& key, const records::Translate& translate) {
    const auto found = caption_table().constFind(key);
    if (found == caption_table().cend()) {
        return {};
    }
    QStringList parts;
    if (!found->prefix.isEmpty()) {
        parts.append(found->prefix);
    }
    for (const QString& part : found->captions) {
        parts.append(rendered(translate, part));
    }
    return parts.join(CAPTION_PART_SEPARATOR);
}

QString settings_text(const SettingGroups& settings, const records::Translate& translate) {
    QString text;
    for (const QString& name : SECTIONS) {
        text += QLatin1Char('[') + name + QLatin1Char(']') + LINE_END;
        for (const records::SettingLine& line : group(settings, name)) {
            const QString shown_caption = caption(line.key, translate);
            const QString key = visible(line.key);
            const QString label =
                shown_caption.isEmpty() ? key : shown_caption + QStringLiteral(" (") + key + u')';
            text += label + QStringLiteral(": ") + visible(shown_value(line)) + LINE_END;
        }
    }
    return text;
}

QString settings_json(const SettingGroups& settings) {
    QJsonObject root;
    for (const QString& name : SECTIONS) {
        QJsonObject values;
        for (const records::SettingLine& line : group(settings, name)) {
            values.insert(line.key, shown_value(line));
        }
        root.insert(name, values);
    }
    return json_text(root);
}

QString differences_text(const QList<Difference>& found, const records::Translate& translate) {
    QString text;
    for (const QString& name : SECTIONS) {
        QString lines;
        for (const Difference& d : found) {
            if (d.group != name) {
                continue;
            }
            lines += visible(d.key) + QStringLiteral(": ");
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
        QJsonArray entries;
        for (const Difference& d : found) {
            if (d.group != name) {
                continue;
            }
            QJsonObject entry{{JSON_KEY, d.key}};
            if (d.secret) {
                entry.insert(JSON_DIFFERS, true);
            } else {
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
