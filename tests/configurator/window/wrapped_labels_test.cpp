// Every word-wrapped label gets the height its text needs: on every page and in the logging
// editor, in both languages, at the default and the smallest window size, for every radio model.
#include <QApplication>
#include <QLabel>
#include <QTabWidget>

#include "configurator/window/logging_editor.h"
#include "configurator/window/scrollable_tab.h"
#include "core/i18n/translator.h"
#include "core/records/radio_models.h"
#include "core/records/radio_profiles.h"
#include "tests/configurator/window/pages_fixture.h"

namespace kavrel::testing {
namespace {

// A layout change reaches a scrolled page's frame only a few event rounds later.
constexpr int LAYOUT_ROUNDS = 5;

// Lets the window settle as the screen would show it, then checks its visible wrapped labels;
// gives how many it checked.
int expect_wrapped_labels_fit(QWidget* root, const std::string& where) {
    for (int round = 0; round < LAYOUT_ROUNDS; ++round) {
        QApplication::processEvents();
    }
    int checked = 0;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->isVisible() || !label->wordWrap() || label->text().isEmpty()) {
            continue;
        }
        ++checked;
        EXPECT_GE(label->height(), label->heightForWidth(label->width()))
            << where << ": \"" << label->text().toStdString() << "\" at width " << label->width();
    }
    return checked;
}

class WrappedLabelsTest : public PagesTest {};

TEST_F(WrappedLabelsTest, EveryWrappedLabelIsAsTallAsItsTextNeeds) {
    const QSize sizes[] = {{window::WINDOW_WIDTH, window::WINDOW_HEIGHT},
                           {window::WINDOW_MIN_WIDTH, window::WINDOW_MIN_HEIGHT}};
    auto& main = start_pages();
    main.show();
    auto* notebook = child<QTabWidget>("notebook");
    for (const QString& language : {i18n::JAPANESE, i18n::ENGLISH}) {
        main.change_ui_language(language);
        for (const QSize& size : sizes) {
            main.resize(size);
            const std::string at = language.toStdString() + " " + std::to_string(size.width()) +
                                   "x" + std::to_string(size.height());
            for (int page = 0; page < notebook->count(); ++page) {
                notebook->setCurrentIndex(page);
                EXPECT_GT(expect_wrapped_labels_fit(&main, at + " page " + std::to_string(page)), 0)
                    << "every page shows wrapped notes";
            }
            notebook->setCurrentWidget(&main.tab_page(window::PageKey::Radio));
            for (const records::RadioModel model : records::ALL_RADIO_MODELS) {
                for (const int connection : {0, 1}) {
                    records::RadioProfiles radio = records::default_radio_profiles();
                    radio.active_radio_model = model;
                    radio.icom_connection = connection;
                    form->set_radio(radio);
                    expect_wrapped_labels_fit(
                        &main, at + " " + records::radio_model_id(model).toStdString() +
                                   " interface " + std::to_string(connection));
                }
            }
            window::LoggingEditor* editor = main.open_logging_editor();
            ASSERT_NE(editor, nullptr);
            expect_wrapped_labels_fit(editor, at + " logging editor");
        }
    }
}

}  // namespace
}  // namespace kavrel::testing
