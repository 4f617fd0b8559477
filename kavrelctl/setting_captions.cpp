// The caption table over the window's captions: model identifiers stay as they are, captions and
// qualifiers are translated.
#include "kavrelctl/setting_captions.h"

#include <QMap>

#include "core/records/captions.h"
#include "core/records/control_form.h"
#include "core/records/control_values.h"
#include "core/records/general_form.h"
#include "core/records/general_load.h"
#include "core/records/radio_models.h"
#include "core/records/radio_values.h"
#include "kavrelctl/texts.h"

namespace kavrel::ctl {
namespace {

// Builds the display caption of a wire key from parts held in one table. caption() looks the key
// up, passes the captions and the qualifier through the caller's translator, joins the parts with
// spaces and adds the qualifier last. The table holds source texts and not translated ones, so a
// single copy, built on first use and unchanged afterwards, serves each display language.
// captioned_keys() reads the same table, which keeps its list in step with the keys caption() can
// answer.
const QString CAPTION_PART_SEPARATOR = QStringLiteral(" ");

// A caption as parts: a model identifier in front (not translated, may be empty), the window's
// captions, and what tells it from another key's caption (translated, may be empty; %1 is the
// key).
struct CaptionParts {
    QString prefix;
    QStringList captions;
    QString qualifier;
};

// Relies on the order of CONTROL_CLOCKS: entry 0 has to be the tracking clock and entry 1 the mail
// clock, or the start and end captions of the two would be swapped.
QString tracking_caption() {
    return records::CONTROL_CLOCKS.at(0).title;
}

QString mail_caption() {
    return records::CONTROL_CLOCKS.at(1).title;
}

const QString& model_id(records::RadioModel model) {
    return records::radio_model_id(model);
}

// The table is a function-local static, so it is filled on the first call, and C++ runs that
// initialisation once even if threads race to it. The returned reference stays valid for the rest
// of the program.
const QMap<QString, CaptionParts>& caption_table() {
    static const QMap<QString, CaptionParts> table = [] {
        using records::RadioModel;
        QMap<QString, CaptionParts> t;
        // This loop has to come first: QMap::insert replaces the entry of a key already present,
        // so a row inserted further down wins over the plain label put in here.
        for (const records::GeneralTextField& field : records::GENERAL_TEXT_FIELDS) {
            t.insert(field.key, {{}, {field.label}, {}});
        }
        // The unit sends the alert settings twice, in the general and the control settings; the
        // window shows one field for both.
        const QString minutes = records::entry_label(records::KEY_ALERT_MINUTES);
        t.insert(records::KEY_ALERT_MINUTES, {{}, {minutes}, TEXT_OF_GENERAL});
        t.insert(records::CONTROL_ALERT_MINUTES, {{}, {minutes}, TEXT_OF_CONTROL});
        t.insert(records::KEY_ALERT_ENABLE, {{}, {records::CAPTION_ALERT_ENABLE}, TEXT_OF_GENERAL});
        t.insert(records::CONTROL_ALERT_ENABLE,
                 {{}, {records::CAPTION_ALERT_ENABLE}, TEXT_OF_CONTROL});

        t.insert(records::KEY_CURRENT_IP, {{}, {records::CAPTION_CURRENT_IP}, {}});
        t.insert(records::KEY_DHCP, {{}, {records::CAPTION_DHCP}, {}});
        t.insert(records::KEY_DST, {{}, {records::CAPTION_SUMMER_TIME}, {}});
        // KEY_DST keeps the bare summer time caption. This key and the next share that caption, so
        // each is told apart by its own key, which caption() puts into TEXT_SENT_AS.
        t.insert(records::KEY_SUMMER_TIME, {{}, {records::CAPTION_SUMMER_TIME}, TEXT_SENT_AS});
        t.insert(records::KEY_DAYLIGHT_SAVING, {{}, {records::CAPTION_SUMMER_TIME}, TEXT_SENT_AS});
        t.insert(records::KEY_LANGUAGE, {{}, {records::CAPTION_KAVREL_LANGUAGE}, {}});
        t.insert(records::KEY_DEBUG, {{}, {records::CAPTION_DEBUG}, {}});
        t.insert(records::KEY_DEBUG_LEVEL, {{}, {records::CAPTION_DEBUG}, TEXT_SENT_AS});
        t.insert(records::KEY_MAIL_ENABLE, {{}, {records::CAPTION_MAIL_ENABLE}, {}});

        const QString& baud = records::CAPTION_BAUD_RATE;
        const QString& address = records::CAPTION_CIV_ADDRESS;
        t.insert(records::RADIO_CONFIG_VERSION, {{}, {TEXT_RADIO_FORMAT}, {}});
        t.insert(records::RADIO_MODEL, {{}, {records::CAPTION_RADIO_MODEL}, {}});
        t.insert(records::RADIO_IC820_BAUD, {model_id(RadioModel::Ic820h), {baud}, {}});
        t.insert(records::RADIO_FT847_BAUD, {model_id(RadioModel::Ft847), {baud}, {}});
        t.insert(records::RADIO_IC820_ADDRESS, {model_id(RadioModel::Ic820h), {address}, {}});
        t.insert(records::RADIO_ICOM_CONNECTION, {{}, {records::CAPTION_RADIO_INTERFACE}, {}});
        t.insert(records::RADIO_IC9700_BAUD, {model_id(RadioModel::Ic9700), {baud}, {}});
        t.insert(records::RADIO_IC9700_ADDRESS, {model_id(RadioModel::Ic9700), {address}, {}});
        t.insert(records::RADIO_TS2000_BAUD, {model_id(RadioModel::Ts2000), {baud}, {}});

        const QString& elevation = records::CAPTION_MIN_ELEVATION;
        t.insert(records::CONTROL_CONFIG_VERSION, {{}, {TEXT_CONTROL_FORMAT}, {}});
        // Two captions are joined with a space, which sets this switch apart from the degrees
        // below, where the elevation caption stands alone.
        t.insert(records::CONTROL_MIN_ENABLE, {{}, {elevation, records::CAPTION_ENABLE}, {}});
        t.insert(records::CONTROL_MIN_DEGREES, {{}, {elevation}, {}});
        t.insert(records::CONTROL_TRACK_START, {{}, {tracking_caption(), TEXT_START}, {}});
        t.insert(records::CONTROL_TRACK_END, {{}, {tracking_caption(), TEXT_END}, {}});
        t.insert(records::CONTROL_MAIL_START, {{}, {mail_caption(), TEXT_START}, {}});
        t.insert(records::CONTROL_MAIL_END, {{}, {mail_caption(), TEXT_END}, {}});
        return t;
    }();
    return table;
}

using records::rendered;

}  // namespace

// An unknown key gives an empty string and no error, so a caller can test the result to decide
// what to show instead.
QString caption(const QString& key, const records::Translate& translate) {
    const auto found = caption_table().constFind(key);
    if (found == caption_table().cend()) {
        return {};
    }
    QStringList parts;
    if (!found->prefix.isEmpty()) {
        parts.append(found->prefix);
    }
    // Each part is translated by itself before joining, because the translation tables are keyed
    // by whole source texts. The prefix above skips this step, as a model identifier reads the
    // same in each language.
    for (const QString& part : found->captions) {
        parts.append(rendered(translate, part));
    }
    QString text = parts.join(CAPTION_PART_SEPARATOR);
    if (!found->qualifier.isEmpty()) {
        // The two-argument arg() fills both places in one pass, so a percent sign and digit inside
        // the caption are not taken for a place marker. With caption C and key K, TEXT_SENT_AS
        // gives "C, sent as K" in English.
        text = rendered(translate, TEXT_QUALIFIED)
                   .arg(text, rendered(translate, found->qualifier).arg(key));
    }
    return text;
}

// QMap returns its keys in ascending order and each one once, not in the order of the insertions
// above.
QStringList captioned_keys() {
    return caption_table().keys();
}

}  // namespace kavrel::ctl
