// The widget walk: re-sets every caption below a widget from its first text, in a language.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QWidget;

namespace kavrel::i18n {

// Widgets that show a live value rather than a caption carry this dynamic property set to true;
// the walk leaves them, their titles and their children alone. Combo boxes are always left alone.
inline constexpr const char* LIVE_VALUE_PROPERTY = "kavrelLiveValue";

// Marks a widget as showing a live value (see LIVE_VALUE_PROPERTY).
void mark_live_value(QWidget* widget);

// A caption whose shown text is short (a unit) and whose accessible name says more: the walk
// gives it window_translate(`spoken`) as its accessible name in each language.
inline constexpr const char* SPOKEN_CAPTION_PROPERTY = "kavrelSpokenCaption";
void set_spoken_caption(QWidget* caption, const QString& spoken);

// Each widget's first non-empty caption, kept for the life of the widget.
class FirstTexts {
  public:
    FirstTexts() = default;
    FirstTexts(const FirstTexts&) = delete;
    FirstTexts& operator=(const FirstTexts&) = delete;

    // The widget's first text, recorded from `current` the first time it is non-empty; empty while
    // the widget has shown no caption yet. The entry goes when the widget is destroyed.
    QString remember(const QObject* widget, const QString& current);

    // The widget's first text, or an empty text when none is recorded.
    QString first_text(const QObject* widget) const;

    qsizetype size() const { return texts_.size(); }

  private:
    QHash<const QObject*, QString> texts_;
    // Context of the destroyed() connections: they end with this object, before texts_ goes.
    QObject watcher_;
};

// Sets the caption of every widget below `parent` to window_translate(first text), and gives each
// caption's buddy the shown caption (or its spoken caption) as its accessible name. A buddy that
// is itself a label shows a value: its name stays that value, and its caption reaches screen
// readers through the Label relation. A window below `parent` is left alone
// with all its children: each window re-captions itself, title included.
void translate_widgets(QWidget* parent, const QString& display_language, FirstTexts& first_texts);

}  // namespace kavrel::i18n
