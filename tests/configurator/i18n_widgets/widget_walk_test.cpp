// Tests of the widget walk on a small window shaped like the configurator's (offscreen).
#include "configurator/i18n_widgets/widget_walk.h"

#include <gtest/gtest.h>

#include "tests/support/qstring_printer.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "configurator/i18n_widgets/window_texts.h"
#include "core/i18n/translator.h"
#include "tests/support/qt_application.h"

namespace kavrel::i18n {
namespace {

// Builds a small window with a second window below it and runs translate_widgets over them,
// comparing the visible texts before and after. FirstTexts keeps the text a widget had first, and
// later walks translate from that rather than from what is shown at the moment. The tests cover
// repeated walks, captions changed in between, widgets marked as live values, and widgets
// destroyed before or after the FirstTexts that knew them.
QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A main window in miniature: captions, a busy button, live values and an open logging editor.
class WalkedWindow : public ::testing::Test {
  protected:
    WalkedWindow() {
        auto* layout = new QVBoxLayout(&root);
        refresh = new QLabel(u("Refresh"));
        load = new QPushButton(u("LOAD"));
        show = new QCheckBox(u("Show"));
        group = new QGroupBox(u("Automatic Control"));
        auto* group_layout = new QVBoxLayout(group);
        nested = new QLabel(u("Minimum elevation"));
        group_layout->addWidget(nested);
        combo = new QComboBox;
        combo->addItems({u("Japanese"), u("Radio")});
        // The list view sits in a popup that is a separate window, so its title is watched to show
        // that the walk leaves it empty.
        combo_popup = combo->view()->window();
        entry = new QLineEdit(u("Radio"));
        live_ip = new QLabel(u("Refresh"));
        // Has the same text as the refresh caption on purpose: after a Japanese walk that one
        // reads 更新 and this one must still read Refresh.
        mark_live_value(live_ip);
        live_container = new QWidget;
        mark_live_value(live_container);
        // Carries no mark itself; it must stay untranslated because its parent is marked.
        inside_live = new QLabel(u("SAVE"), live_container);
        // The casts give the braced list one element type, without which the loop would not
        // compile.
        for (QWidget* widget : {static_cast<QWidget*>(refresh), static_cast<QWidget*>(load),
                                static_cast<QWidget*>(show), static_cast<QWidget*>(group),
                                static_cast<QWidget*>(combo), static_cast<QWidget*>(entry),
                                static_cast<QWidget*>(live_ip), live_container}) {
            layout->addWidget(widget);
        }
        // Qt::Window makes this a separate window although root is its parent, so root still
        // deletes it but a walk of root must stop short of it.
        editor = new QWidget(&root, Qt::Window);
        editor->setWindowTitle(u("Logging Settings"));
        auto* editor_layout = new QVBoxLayout(editor);
        save_ini = new QPushButton(u("SAVE INI"));
        editor_frame = new QGroupBox(u("Logging"));
        editor_layout->addWidget(save_ini);
        editor_layout->addWidget(editor_frame);
    }

    // Each window walks itself, as every window of the program does on a language change.
    void walk_windows(const QString& language) {
        // Both walks share one FirstTexts, so a language change starts from the same remembered
        // texts in either window.
        translate_widgets(&root, language, first_texts);
        translate_widgets(editor, language, first_texts);
    }

    // Every caption and title the walk may touch, in a fixed order.
    QStringList shown() const {
        // Tests pick entries by position, such as 0 for refresh, 11 for save_ini and 12 for
        // editor_frame, so a new entry belongs at the end or those indices must change.
        return {refresh->text(),       load->text(),          show->text(),
                group->title(),        nested->text(),        combo->itemText(0),
                combo->itemText(1),    entry->text(),         live_ip->text(),
                inside_live->text(),   editor->windowTitle(), save_ini->text(),
                editor_frame->title(), root.windowTitle(),    combo_popup->windowTitle()};
    }

    // Members are destroyed in reverse order, so first_texts goes before root and the child
    // widgets root deletes. FirstTexts must cope with widgets that outlive it.
    QWidget root;
    FirstTexts first_texts;
    QLabel* refresh;
    QPushButton* load;
    QCheckBox* show;
    QGroupBox* group;
    QLabel* nested;
    QComboBox* combo;
    QWidget* combo_popup;  // a window of its own below the combo box
    QLineEdit* entry;
    QLabel* live_ip;
    QWidget* live_container;
    QLabel* inside_live;
    QWidget* editor;
    QPushButton* save_ini;
    QGroupBox* editor_frame;
};

TEST_F(WalkedWindow, TranslatesCaptionsAndLeavesAWindowBelowToItself) {
    root.setWindowTitle(u("Kavrel Configurator"));
    translate_widgets(&root, JAPANESE, first_texts);
    QStringList expected = {u("更新"),
                            u("読み込み"),
                            u("表示"),
                            u("自動制御設定"),
                            u("最低仰角（°）"),
                            u("Japanese"),
                            u("Radio"),
                            u("Radio"),
                            u("Refresh"),
                            u("SAVE"),
                            u("Logging Settings"),
                            u("SAVE INI"),
                            u("Logging"),
                            u("Kavrel Configurator"),
                            QString()};
    EXPECT_EQ(shown(), expected);

    // The editor's own walk reaches its captions; its title is the editor's to set.
    translate_widgets(editor, JAPANESE, first_texts);
    // Only these two entries change; entry 10, the editor's title, still reads Logging Settings.
    expected[11] = u("INI保存");
    expected[12] = u("ログ設定");
    EXPECT_EQ(shown(), expected);
}

TEST_F(WalkedWindow, WalkingAgainOrBackAndForthGivesTheSameResult) {
    walk_windows(JAPANESE);
    const QStringList japanese = shown();
    // The second walk meets captions that are already Japanese and must not alter them.
    walk_windows(JAPANESE);
    EXPECT_EQ(shown(), japanese);
    walk_windows(ENGLISH);
    const QStringList english = shown();
    EXPECT_EQ(english[0], u("Refresh"));
    EXPECT_EQ(english[11], u("SAVE INI"));
    walk_windows(ENGLISH);
    EXPECT_EQ(shown(), english);
    walk_windows(JAPANESE);
    EXPECT_EQ(shown(), japanese);
}

TEST_F(WalkedWindow, BusyCaptionGivesWayToTheFirstTextInTheNewLanguage) {
    translate_widgets(&root, JAPANESE, first_texts);
    // Stands in for the program changing the caption during an exchange; the walk below must bring
    // back LOAD, not a translation of the busy text.
    load->setText(window_translate(u("読込中..."), JAPANESE));
    translate_widgets(&root, ENGLISH, first_texts);
    EXPECT_EQ(load->text(), u("LOAD"));
    load->setText(window_translate(u("読込中..."), ENGLISH));
    EXPECT_EQ(load->text(), u("Loading..."));
    translate_widgets(&root, JAPANESE, first_texts);
    EXPECT_EQ(load->text(), u("読み込み"));
}

TEST_F(WalkedWindow, EmptyCaptionWaitsForItsFirstText) {
    auto* late = new QLabel(&root);
    translate_widgets(&root, JAPANESE, first_texts);
    EXPECT_EQ(late->text(), QString());
    // An empty caption is not remembered, otherwise the text set later could not become the first
    // one.
    EXPECT_EQ(first_texts.first_text(late), QString());
    late->setText(u("CLOSE"));
    translate_widgets(&root, JAPANESE, first_texts);
    EXPECT_EQ(late->text(), u("終了"));
    // A first text is known by now, yet a caption cleared on purpose must not be filled again.
    late->clear();
    translate_widgets(&root, JAPANESE, first_texts);
    EXPECT_EQ(late->text(), QString());
}

TEST_F(WalkedWindow, DestroyedWidgetLeavesNoFirstText) {
    walk_windows(JAPANESE);
    const qsizetype before = first_texts.size();
    // After the delete this pointer serves only as a lookup key and must not be dereferenced.
    const QObject* gone = save_ini;
    EXPECT_EQ(first_texts.first_text(gone), u("SAVE INI"));
    delete editor;
    EXPECT_EQ(first_texts.first_text(gone), QString());
    // Two entries go with the editor: its button and its group box.
    EXPECT_EQ(first_texts.size(), before - 2);
}

TEST(FirstTexts, OutlivedByItsWidgets) {
    auto widget = std::make_unique<QLabel>(u("LOAD"));
    {
        FirstTexts texts;
        EXPECT_EQ(texts.remember(widget.get(), u("LOAD")), u("LOAD"));
        // The second call offers a busy text but gets the first one back, since a remembered text
        // is not replaced.
        EXPECT_EQ(texts.remember(widget.get(), u("保存中...")), u("LOAD"));
    }
    widget.reset();  // must not reach the destroyed FirstTexts
    SUCCEED();
}

}  // namespace
}  // namespace kavrel::i18n
