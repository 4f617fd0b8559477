// The widget walk over a window's children: captions from first texts, live values left alone.
#include "configurator/i18n_widgets/widget_walk.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>
#include <optional>

#include "configurator/i18n_widgets/window_texts.h"

namespace kavrel::i18n {
namespace {

bool shows_live_value(const QWidget* widget) {
    return qobject_cast<const QComboBox*>(widget) != nullptr ||
           widget->property(LIVE_VALUE_PROPERTY).toBool();
}

// The widget's caption, or nothing for a kind of widget that has none.
std::optional<QString> caption_of(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        return group->title();
    }
    return std::nullopt;
}

void set_caption(QWidget* widget, const QString& caption) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(caption);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(caption);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(caption);
    }
}

// A screen reader finds a caption through its buddy only when both share a parent; the buddy's
// accessible name carries the caption wherever the field sits.
void name_buddy(QWidget* widget, QString caption) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (label == nullptr || label->buddy() == nullptr ||
        qobject_cast<const QLabel*>(label->buddy()) != nullptr) {
        return;
    }
    label->buddy()->setAccessibleName(caption.remove(QLatin1Char('&')).trimmed());
}

void translate_caption(QWidget* widget, const QString& language, FirstTexts& first_texts) {
    const std::optional<QString> caption = caption_of(widget);
    if (!caption || caption->isEmpty()) {
        return;
    }
    const QString shown = window_translate(first_texts.remember(widget, *caption), language);
    if (shown != *caption) {
        set_caption(widget, shown);
    }
    const QString spoken = widget->property(SPOKEN_CAPTION_PROPERTY).toString();
    // A spoken caption names its buddy through the Label relation, never by a name of its own
    // that would differ from what the caption shows.
    if (spoken.isEmpty()) {
        name_buddy(widget, shown);
    } else {
        widget->setAccessibleName(window_translate(spoken, language));
    }
}

}  // namespace

void mark_live_value(QWidget* widget) {
    if (widget != nullptr) {
        widget->setProperty(LIVE_VALUE_PROPERTY, true);
    }
}

void set_spoken_caption(QWidget* caption, const QString& spoken) {
    if (caption != nullptr) {
        caption->setProperty(SPOKEN_CAPTION_PROPERTY, spoken);
        caption->setAccessibleName(spoken);
    }
}

QString FirstTexts::remember(const QObject* widget, const QString& current) {
    const auto known = texts_.constFind(widget);
    if (known != texts_.constEnd()) {
        return known.value();
    }
    if (widget == nullptr || current.isEmpty()) {
        return {};
    }
    texts_.insert(widget, current);
    // A later widget may get this address; it must not inherit this widget's first text.
    QObject::connect(widget, &QObject::destroyed, &watcher_,
                     [this, widget] { texts_.remove(widget); });
    return current;
}

QString FirstTexts::first_text(const QObject* widget) const {
    return texts_.value(widget);
}

void translate_widgets(QWidget* parent, const QString& display_language, FirstTexts& first_texts) {
    if (parent == nullptr) {
        return;
    }
    // A copy: the walk must not depend on the child list staying unchanged while captions change.
    const QObjectList children = parent->children();
    for (QObject* object : children) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child == nullptr || child->isWindow() || shows_live_value(child)) {
            continue;
        }
        translate_caption(child, display_language, first_texts);
        translate_widgets(child, display_language, first_texts);
    }
}

}  // namespace kavrel::i18n
