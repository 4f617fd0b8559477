// The form's unsaved changes against the unit's settings, marked on the pages' captions.
#include "configurator/window/pages/change_marks.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "configurator/i18n_widgets/window_texts.h"
#include "configurator/window/main_window.h"
#include "configurator/window/pages/pages_form.h"
#include "configurator/window/pages/radio_page.h"
#include "configurator/window/program_state.h"
#include "configurator/window/scrollable_tab.h"
#include "core/records/control_values.h"
#include "core/records/general_load.h"
#include "core/records/general_save.h"
#include "core/records/radio_values.h"

namespace kavrel::window::pages {
namespace {

using operations::Exchange;
using operations::ExchangeOutcome;

const QString RADIO_KEY_PREFIX = QStringLiteral("RADIO_");
// The dynamic property holds the style sheet a field had before the frame was put on. Its presence
// also tells that the field is framed now.
const char* const REFUSED_PROPERTY = "kavrelRefusedStyle";
const QString TIP_SEPARATOR = QStringLiteral("\n");

// Fields whose name differs from the setting a check refuses.
const QHash<QString, QString> REFUSED_FIELD_NAMES = {
    {records::CONTROL_MIN_DEGREES, records::SETTING_MIN_ELEVATION},
};

// The radio settings the Radio page shows for the active model, by list.
const QString RADIO_MODEL_LIST = QStringLiteral("radio_model_combo");
const QString RADIO_CONNECTION_LIST = QStringLiteral("radio_connection_combo");
const QString RADIO_BAUD_LIST = QStringLiteral("radio_baud_combo");
const QString RADIO_ADDRESS_LIST = QStringLiteral("radio_address_combo");

// Names that `settings` lacks are left out, not inserted with an empty value, because unit_value()
// tells "not known" from "(empty)" by whether the name is in the baseline.
records::DeviceSettings only(const records::DeviceSettings& settings, const QStringList& names) {
    records::DeviceSettings kept;
    for (const QString& name : names) {
        if (settings.contains(name)) {
            kept.insert(name, settings.value(name));
        }
    }
    return kept;
}

// The old style has to be read before the property is dropped. Setting an invalid QVariant removes
// a dynamic property, so a later refusal finds the field unframed and can frame it again.
void clear_refused(QWidget* field) {
    field->setStyleSheet(field->property(REFUSED_PROPERTY).toString());
    field->setProperty(REFUSED_PROPERTY, QVariant());
}

// Clears the frame at the field's first edit.
void watch_refused(QWidget* field) {
    // The signals below come from the user's own action: textEdited and activated are not sent
    // when code sets the text or index, so values written into the form leave the frame on. The
    // single-shot connection ends after its first signal.
    const auto clear = [field] { clear_refused(field); };
    if (auto* entry = qobject_cast<QLineEdit*>(field)) {
        QObject::connect(entry, &QLineEdit::textEdited, field, clear, Qt::SingleShotConnection);
    } else if (auto* list = qobject_cast<QComboBox*>(field)) {
        QObject::connect(list, &QComboBox::activated, field, clear, Qt::SingleShotConnection);
    } else if (auto* button = qobject_cast<QAbstractButton*>(field)) {
        QObject::connect(button, &QAbstractButton::clicked, field, clear, Qt::SingleShotConnection);
    }
}

}  // namespace

ChangeMarks::ChangeMarks(MainWindow& window, PagesForm& form) : window_(window), form_(form) {}

// Each call takes the values shown now as the baseline, so it belongs before edits that should be
// marked. The connections end with their widgets, but the lambda holds `this`, so this object must
// exist as long as those widgets can signal.
void ChangeMarks::start() {
    known_ = shown();
    started_ = true;
    const auto changed = [this] { refresh(); };
    // Pages built after an earlier start bring new fields; the ones already watched stay as they
    // are, so that one edit still means one comparison.
    const auto first_time = [this](QWidget* field) {
        if (watched_.contains(field)) {
            return false;
        }
        watched_.insert(field);
        return true;
    };
    for (auto* entry : window_.findChildren<QLineEdit*>()) {
        if (first_time(entry)) {
            // textChanged, unlike textEdited, is also sent when code sets the text, so values
            // written by the program are compared too.
            QObject::connect(entry, &QLineEdit::textChanged, entry, changed);
        }
    }
    for (auto* box : window_.findChildren<QCheckBox*>()) {
        if (first_time(box)) {
            QObject::connect(box, &QCheckBox::toggled, box, changed);
        }
    }
    for (auto* list : window_.findChildren<QComboBox*>()) {
        if (!first_time(list)) {
            continue;
        }
        // The port and language lists hold no device setting; a refresh for them finds nothing.
        QObject::connect(list, &QComboBox::currentIndexChanged, list, changed);
        // activated is sent for a user's choice even when the index stays the same. A choice that
        // does change it refreshes twice, the second time with the same result.
        QObject::connect(list, &QComboBox::activated, list, changed);
    }
    refresh();
}

void ChangeMarks::exchange_started(Exchange exchange) {
    if (exchange == Exchange::Save) {
        // The commands were built from these values a moment ago, with no event in between.
        sent_ = shown();
    }
    if (exchange == Exchange::Load) {
        received_.clear();
    }
}

// An alias is turned into the key it stands for, so that exchange_result() can match it against
// the form's setting names. Being a set, received_ counts a repeated key once.
void ChangeMarks::note_received(const QString& key) {
    received_.insert(records::KEY_ALIASES.value(key, key));
}

void ChangeMarks::exchange_result(const operations::ExchangeResult& result) {
    const QStringList general = records::general_device_settings(form_.general()).keys();
    if (result.exchange == Exchange::Save && result.outcome == ExchangeOutcome::Succeeded) {
        known_ = sent_;
    } else if (result.exchange == Exchange::Save &&
               result.outcome == ExchangeOutcome::PartlySaved) {
        // Settings outside the general group leave the baseline altogether, since what the unit
        // holds for them is no longer certain. unit_value() then reports them as "not known".
        known_ = only(sent_, general);
    } else if (result.exchange == Exchange::Load && result.outcome == ExchangeOutcome::Succeeded) {
        // The baseline is read back from the form, not from the received data, so the loaded
        // values must already be in the fields when this runs.
        const records::DeviceSettings now = shown();
        QStringList applied;
        bool control = false;
        bool radio = false;
        // A general setting counts only if its own key was received, while one control or radio
        // key brings in its whole group. Settings that no received key covers drop out of the
        // baseline.
        for (const QString& key : received_) {
            control = control || key.startsWith(records::CONTROL_KEY_PREFIX);
            radio = radio || key.startsWith(RADIO_KEY_PREFIX);
            if (general.contains(key)) {
                applied.append(key);
            }
        }
        if (control) {
            // The control values also set the alert switch and lead time.
            applied += records::control_device_settings(form_.control()).keys();
            applied += {records::KEY_ALERT_ENABLE, records::KEY_ALERT_MINUTES};
        }
        if (radio) {
            applied += records::radio_device_settings(form_.radio()).keys();
        }
        known_ = only(now, applied);
    } else {
        // Any other outcome keeps the old baseline and marks.
        return;
    }
    refresh();
}

// Has to follow start(), which would overwrite the baseline given here; before it, refresh()
// returns at once.
void ChangeMarks::set_known(records::DeviceSettings known) {
    known_ = std::move(known);
    refresh();
}

records::DeviceSettings ChangeMarks::shown() const {
    const RadioPage* radio = form_.radio_page();
    // Without a Radio page the form's stored radio values stand in, so the comparison still covers
    // the radio settings.
    return records::device_settings(form_.general(), form_.control(),
                                    radio != nullptr ? radio->shown_radio() : form_.radio());
}

void ChangeMarks::refresh() {
    // Until start() has taken a baseline, known_ does not yet describe the form, and comparing
    // with it would give false marks.
    if (!started_) {
        return;
    }
    changed_ = records::changed_settings(shown(), known_);
    window_.set_unsaved_changes(!changed_.isEmpty());
    show_marks();
}

void ChangeMarks::apply_language() {
    // The marks stay; their tooltips are rendered again.
    show_marks();
}

// Returns null when no widget bears the name, for example on a page not yet built; callers have to
// allow for that.
QWidget* ChangeMarks::field_of(const QString& name) const {
    if (name == records::RADIO_MODEL) {
        return window_.findChild<QWidget*>(RADIO_MODEL_LIST);
    }
    if (name == records::RADIO_ICOM_CONNECTION) {
        return window_.findChild<QWidget*>(RADIO_CONNECTION_LIST);
    }
    if (name.startsWith(RADIO_KEY_PREFIX)) {
        const records::RadioModel active = form_.radio().active_radio_model;
        for (const records::ProfileKeys& keys : records::PROFILE_KEYS) {
            // Both the model and the key must match, because the baud and address lists show the
            // active model only. A changed baud rate of an inactive model therefore ends at the
            // model list below.
            if (keys.model == active && name == keys.baud) {
                return window_.findChild<QWidget*>(RADIO_BAUD_LIST);
            }
            if (keys.model == active && name == keys.address) {
                return window_.findChild<QWidget*>(RADIO_ADDRESS_LIST);
            }
        }
        // Another model's profile: the model list stands for it.
        return window_.findChild<QWidget*>(RADIO_MODEL_LIST);
    }
    return window_.findChild<QWidget*>(name);
}

QList<QLabel*> ChangeMarks::captions_of(const QWidget* field) const {
    QList<QLabel*> captions;
    // A label without a buddy returns null from buddy(), so a null field would otherwise match
    // every such label in the window.
    if (field == nullptr) {
        return captions;
    }
    for (auto* caption : window_.findChildren<QLabel*>()) {
        if (caption->buddy() == field) {
            captions.append(caption);
        }
    }
    return captions;
}

QString ChangeMarks::unit_value(const QString& name) const {
    const auto known = known_.constFind(name);
    if (known == known_.constEnd()) {
        return VALUE_NOT_KNOWN;
    }
    // Tested before any branch that returns the stored value, so a password never reaches a
    // tooltip.
    if (records::SECRET_SETTINGS.contains(name)) {
        return PASSWORD_CHANGED;
    }
    if (records::SWITCH_SETTINGS.contains(name)) {
        return known.value() == records::WIRE_ON ? SWITCH_ON : SWITCH_OFF;
    }
    // Trimming serves the test only: a value of two spaces reads as "(empty)", while "AB " is
    // returned with its space.
    return known.value().trimmed().isEmpty() ? VALUE_EMPTY : known.value();
}

void ChangeMarks::show_marks() {
    const QString& language = window_.state().display_language;
    // Tips are gathered per widget first, since several settings can share one, such as the
    // profiles of inactive models on the model list. Each then adds a line to the same tooltip.
    QHash<QWidget*, QStringList> tips;
    for (const QString& name : changed_) {
        QWidget* field = field_of(name);
        if (field == nullptr) {
            continue;
        }
        QString value = unit_value(name);
        // The words of this program are translated; the unit's own values are shown as they are.
        if (value == VALUE_NOT_KNOWN || value == PASSWORD_CHANGED || value == VALUE_EMPTY ||
            value == SWITCH_ON || value == SWITCH_OFF) {
            value = i18n::window_translate(value, language);
        }
        const QString tip = i18n::window_translate(ON_THE_UNIT, language).arg(value);
        QList<QLabel*> captions = captions_of(field);
        if (records::CLOCK_SELECTOR_NAMES.contains(name)) {
            // The row's caption stands for all four selectors of its time window.
            const QString row_start =
                records::clock_selector_name(name.section(QLatin1Char('_'), 0, 0), false, false);
            for (QLabel* title : captions_of(field_of(row_start))) {
                // When the changed selector is the row's first one, its captions are already in
                // the list and would get the same tip twice.
                if (!captions.contains(title)) {
                    captions.append(title);
                }
            }
        }
        QList<QWidget*> marked_widgets(captions.begin(), captions.end());
        if (marked_widgets.isEmpty() && qobject_cast<QAbstractButton*>(field) != nullptr) {
            marked_widgets.append(field);  // a check box that is its own caption
        }
        if (!marked_widgets.contains(field)) {
            marked_widgets.append(field);
        }
        for (QWidget* widget : marked_widgets) {
            tips[widget].append(tip);
        }
    }
    // A copy is walked because mark_caption() removes entries from marked_ during the loop.
    const QSet<QWidget*> before = marked_;
    for (QWidget* caption : before) {
        if (!tips.contains(caption)) {
            mark_caption(caption, {});
        }
    }
    for (auto tip = tips.constBegin(); tip != tips.constEnd(); ++tip) {
        mark_caption(tip.key(), tip.value());
    }
}

void ChangeMarks::mark_caption(QWidget* caption, const QStringList& tips) {
    const bool marked = !tips.isEmpty();
    const QString tip = tips.join(TIP_SEPARATOR);
    // Set on every call, even for a widget already marked, because the unit's value or the display
    // language may have changed. An empty text takes the tooltip away.
    caption->setToolTip(tip);
    caption->setAccessibleDescription(tip);
    const bool is_caption = qobject_cast<QLabel*>(caption) != nullptr ||
                            qobject_cast<QAbstractButton*>(caption) != nullptr;
    // A field says it in its tooltip and description; its caption carries the mark.
    if (is_caption && marked != marked_.contains(caption)) {
        caption->setStyleSheet(marked ? CHANGE_MARK_STYLE : QString());
    }
    if (marked) {
        marked_.insert(caption);
    } else {
        marked_.remove(caption);
    }
}

void ChangeMarks::lead_to_field(const QString& field) {
    QWidget* widget = window_.findChild<QWidget*>(REFUSED_FIELD_NAMES.value(field, field));
    auto* notebook = window_.findChild<QTabWidget*>(QStringLiteral("notebook"));
    if (widget == nullptr || notebook == nullptr) {
        return;
    }
    for (int page = 0; page < notebook->count(); ++page) {
        if (!notebook->widget(page)->isAncestorOf(widget)) {
            continue;
        }
        // The page is brought to the front before scrolling and focusing, so that both act on a
        // page the user can see.
        notebook->setCurrentIndex(page);
        if (auto* scrolled = qobject_cast<ScrollableTab*>(notebook->widget(page))) {
            scrolled->ensureWidgetVisible(widget);
        }
    }
    // A second refusal before any edit must not save the framed style as the original, or the
    // frame would never come off. A field with no style of its own stores an empty string, which
    // is still a valid QVariant.
    if (!widget->property(REFUSED_PROPERTY).isValid()) {
        widget->setProperty(REFUSED_PROPERTY, widget->styleSheet());
        widget->setStyleSheet(widget->styleSheet() + REFUSED_FIELD_STYLE);
        watch_refused(widget);
    }
    widget->setFocus(Qt::OtherFocusReason);
}

}  // namespace kavrel::window::pages
