// A fixture for the pages' tests: a window started with the five real pages and their form.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "configurator/window/pages/pages_form.h"
#include "core/store/ini_file.h"
#include "tests/configurator/window/window_fixture.h"

namespace kavrel::testing {

class PagesTest : public WindowTest {
  protected:
    void TearDown() override {
        WindowTest::TearDown();
        form.reset();
    }

    // Starts (or starts again, as a new program run would) with the five pages.
    window::MainWindow& start_pages() {
        window.reset();
        form = std::make_unique<window::pages::PagesForm>();
        return start({QStringLiteral("/dev/ttyA")}, form->page_builders());
    }

    QLineEdit* entry(const QString& key) const {
        return child<QLineEdit>(key.toLatin1().constData());
    }
    QComboBox* list(const char* name) const { return child<QComboBox>(name); }

    // The caption label whose buddy is `field`, or nullptr.
    QLabel* caption_of(const QWidget* field) const {
        for (auto* caption : window->findChildren<QLabel*>()) {
            if (caption->buddy() == field) {
                return caption;
            }
        }
        return nullptr;
    }

    // A user's choice in a list: the list shows it and reports the activation.
    static void choose(QComboBox* list, const QString& text) {
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    // settings.ini as written, read back as the program reads it.
    static store::IniStore written_settings() { return store::load_ini(store::INI_FILE).store; }

    std::unique_ptr<window::pages::PagesForm> form;
};

}  // namespace kavrel::testing
