// Kavrel_Configurator's composition root: owns the program-wide state and runs the window.
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>

#include "configurator/command_line.h"
#include "configurator/i18n_widgets/localized_dialogs.h"
#include "configurator/program.h"
#include "widgets/after_first_frame.h"

namespace {

// The terminal's language, as LANG tells it: Japanese for "ja...", English otherwise.
QString terminal_language() {
    const char* lang = std::getenv("LANG");
    return lang != nullptr && QByteArray(lang).startsWith("ja") ? kavrel::i18n::JAPANESE
                                                                : kavrel::i18n::ENGLISH;
}

}  // namespace

int main(int argc, char** argv) {
    // Answered before the application object exists, so no display is needed for them.
    QStringList arguments;
    for (int index = 1; index < argc; ++index) {
        arguments.append(QString::fromLocal8Bit(argv[index]));
    }
    if (const auto done = kavrel::read_configurator_command_line(arguments, terminal_language(),
                                                                 QStringLiteral(KAVREL_VERSION))) {
        std::fputs(done->to_stdout.toLocal8Bit().constData(), stdout);
        std::fputs(done->to_stderr.toLocal8Bit().constData(), stderr);
        return done->status;
    }
    QApplication app(argc, argv);
    // The desktop entry's name lets the desktop match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kavrel.Configurator"));
    // The program ends when the close path has written settings.ini, not when a window hides.
    QApplication::setQuitOnLastWindowClosed(false);

    kavrel::window::ProgramState state;
    kavrel::i18n::LocalizedDialogs dialogs([&state] { return state.display_language; });
    const kavrel::serial::SteadyClock clock;
    // The pages' form outlives the window that its builders fill; LOAD and SAVE work through it.
    kavrel::window::pages::PagesForm form;

    // The ports are listed, the hidden pages built and the icon read once the first frame is on
    // screen.
    const kavrel::StartedConfigurator program = kavrel::start_program(
        state, dialogs, clock, form, kavrel::window::PortListing::AfterFirstFrame,
        kavrel::window::HiddenPages::BuiltAfterFirstFrame);
    kavrel::widgets::after_first_frame(*program.window, [] {
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/org.kavrel.Configurator.png")));
    });
    QObject::connect(program.window.get(), &kavrel::window::MainWindow::close_completed, &app,
                     &QApplication::quit);
    return QApplication::exec();
}
