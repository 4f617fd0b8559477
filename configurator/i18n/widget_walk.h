// The widget walk: re-sets every caption below a widget from its first text, in a language.
#pragma once

#include <QHash>
#include <QPointer>
#include <QString>

class QWidget;
class QObject;

namespace kavrel::i18n {

// Widgets that show a live value rather than a caption carry this dynamic property set to true;
// the walk leaves them, their titles and their children alone. Combo boxes are always left alone.
inline constexpr const char* LIVE_VALUE_PROPERTY = "kavrelLiveValue";

// Marks a widget as showing a live value (see LIVE_VALUE_PROPERTY).
void mark_live_value(QWidget* widget);

// Each widget's first non-empty caption, kept for the life of the widget.
class FirstTexts {
public:
    // The widget's first text, recorded from `current` the first time it is non-empty.
    QString remember(const QObject* widget, const QString& current);

private:
    QHash<const QObject*, QString> texts_;
};

// Sets the caption of every widget below `parent` to tr(first text); a top-level window among
// them (a logging editor) gets the translation of "Logging Settings" as its title.
void translate_widgets(QWidget* parent, const QString& display_language, FirstTexts& first_texts);

}  // namespace kavrel::i18n
