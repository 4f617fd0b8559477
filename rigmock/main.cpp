// Rigmock's entry: the command line first (no display needed for it), then the window.
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <string>
#include <vector>

#include "rigmock/command_line.h"
#include "rigmock/simulator_window.h"
#include "rigmock/window_dialogs.h"
#include "serial/clock.h"
#include "serial/system_ports.h"
#include "widgets/after_first_frame.h"

int main(int argc, char* argv[]) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const rigmock::CommandLineOutcome outcome = rigmock::read_command_line(arguments);
    if (outcome.exit_status) {
        std::fputs(outcome.to_stdout.c_str(), stdout);
        std::fputs(outcome.to_stderr.c_str(), stderr);
        return *outcome.exit_status;
    }

    QApplication app(argc, argv);
    // The desktop entry's name lets the desktop match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kavrel.Rigmock"));
    const kavrel::serial::SteadyClock clock;
    rigmock::QtWindowDialogs dialogs;
    // The ports are listed, and the icon read, once the first frame is on screen: the window's
    // own refresh at its construction finds no port, and the one after that frame fills the list.
    bool window_shown = false;
    rigmock::SimulatorWindow window(
        {dialogs, clock, [&window_shown] {
             return window_shown ? kavrel::serial::list_ports(kavrel::serial::PortOrderFor::Rigmock)
                                 : QList<kavrel::serial::PortRecord>();
         }});
    window.show();
    kavrel::widgets::after_first_frame(window, [&window, &window_shown] {
        window_shown = true;
        window.refresh();
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/org.kavrel.Rigmock.png")));
    });
    window.poll();
    return QApplication::exec();
}
