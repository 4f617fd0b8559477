// Every caption the window and its logging editor show has a Japanese text, in the window's rows
// or the engine's: a new caption without one fails here rather than showing English in Japanese.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>

#include "configurator/i18n_widgets/widget_walk.h"
#include "configurator/i18n_widgets/window_texts.h"
#include "configurator/window/logging_editor.h"
#include "core/i18n/translator.h"
#include "tests/configurator/window/pages_fixture.h"

namespace kavrel::testing {
namespace {

// Captions that read the same in both languages: names, units and marks.
const QSet<QString> SAME_IN_BOTH = {
    QStringLiteral("Kavrel Configurator"),
    QStringLiteral("Language"),
    QStringLiteral("Club Log API URL"),
    QStringLiteral("eQSL API URL"),
    QStringLiteral("bps"),
    QStringLiteral(" LOCAL"),
    QStringLiteral(".local"),
};

// A widget whose texts are values, not captions: the walk leaves it and its children alone.
bool inside_live_value(const QWidget* widget, const QWidget* root) {
    for (const QWidget* at = widget; at != nullptr && at != root; at = at->parentWidget()) {
        if (qobject_cast<const QComboBox*>(at) != nullptr ||
            at->property(i18n::LIVE_VALUE_PROPERTY).toBool()) {
            return true;
        }
    }
    return false;
}

// The source text of every caption below `root`, as shown in English.
QStringList captions_below(QWidget* root) {
    QStringList captions{root->windowTitle()};
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (inside_live_value(widget, root)) {
            continue;
        }
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            captions.append(label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            captions.append(button->text());
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            captions.append(group->title());
        }
        captions.append(widget->property(i18n::SPOKEN_CAPTION_PROPERTY).toString());
    }
    for (const QMenu* menu : root->findChildren<QMenu*>()) {
        for (const QAction* action : menu->actions()) {
            captions.append(action->text());
        }
    }
    for (const QTabWidget* tabs : root->findChildren<QTabWidget*>()) {
        for (int index = 0; index < tabs->count(); ++index) {
            captions.append(tabs->tabText(index));
        }
    }
    return captions;
}

// True for a text with a letter to translate; numbers, units in symbols and marks have none.
bool has_words(const QString& text) {
    int letters = 0;
    for (const QChar character : text) {
        letters += character.isLetter() ? 1 : 0;
    }
    return letters > 1;
}

class WindowCaptionsTest : public PagesTest {};

TEST_F(WindowCaptionsTest, EveryCaptionHasAJapaneseText) {
    start_pages();
    window->change_ui_language(i18n::ENGLISH);
    child<QPushButton>("logging_button")->click();
    const auto editors = window->findChildren<window::LoggingEditor*>();
    ASSERT_EQ(editors.size(), 1);

    QStringList captions = captions_below(window.get());
    captions += captions_below(editors.front());
    captions.append(window->status_line().shown_text());
    int checked = 0;
    for (const QString& caption : captions) {
        if (!has_words(caption) || SAME_IN_BOTH.contains(caption)) {
            continue;
        }
        ++checked;
        EXPECT_NE(i18n::window_translate(caption, i18n::JAPANESE), caption)
            << "no Japanese for \"" << caption.toStdString() << "\"";
    }
    EXPECT_GT(checked, 60) << "the walk must reach the pages, the menu and the editor";
}

}  // namespace
}  // namespace kavrel::testing
