// Draws Kavrel_Configurator's main window as a first start shows it, in a given display
// language, into a PNG file: `kavrel_window_screenshot <file.png> <Japanese|English>`.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>

#include "configurator/i18n/localized_dialogs.h"
#include "configurator/window/main_window.h"
#include "configurator/window/program_state.h"
#include "configurator/window/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: kavrel_window_screenshot <file.png> <Japanese|English>\n");
        return 2;
    }
    const QString target = QFileInfo(arguments[1]).absoluteFilePath();
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path())) {
        return 1;
    }
    QFile settings(kavrel::store::INI_FILE);
    if (!settings.open(QIODevice::WriteOnly)) {
        return 1;
    }
    settings.write("[SETTING]\nui_language = " + arguments[2].toUtf8() + "\n");
    settings.close();

    kavrel::window::ProgramState state;
    kavrel::i18n::LocalizedDialogs dialogs([&state] { return state.display_language; });
    // A fixed port list, so the picture does not depend on the machine's ports.
    auto window = kavrel::window::start_configurator(
        state, dialogs, {[] { return QStringList{QStringLiteral("COM3")}; }, {}});
    QApplication::processEvents();
    if (!window->grab().save(target)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
