// Kavrel_Configurator's command line, read before the application object needs a display.
#include "configurator/command_line.h"

#include "configurator/i18n_widgets/window_texts.h"

namespace kavrel {
namespace {

// Qt's own switches that take the next argument as their value.
const QStringList QT_SWITCHES_WITH_VALUE = {
    QStringLiteral("-platform"),        QStringLiteral("-platformpluginpath"),
    QStringLiteral("-platformtheme"),   QStringLiteral("-plugin"),
    QStringLiteral("-qwindowgeometry"), QStringLiteral("-qwindowicon"),
    QStringLiteral("-qwindowtitle"),    QStringLiteral("-session"),
    QStringLiteral("-style"),           QStringLiteral("-stylesheet"),
    QStringLiteral("-display"),         QStringLiteral("-geometry"),
    QStringLiteral("-title"),           QStringLiteral("-name"),
    QStringLiteral("-visual"),          QStringLiteral("-qmljsdebugger")};
// Qt's own switches that stand alone.
const QStringList QT_FLAGS = {QStringLiteral("-reverse"), QStringLiteral("-widgetcount"),
                              QStringLiteral("-nograb"), QStringLiteral("-dograb"),
                              QStringLiteral("-sync")};
const QChar VALUE_SEPARATOR = u'=';

// Qt accepts its switches with one dash or two.
QString single_dash(const QString& argument) {
    return argument.startsWith(QStringLiteral("--")) ? argument.mid(1) : argument;
}

// The argument printed on one line: control characters made visible, a huge one cut.
QString printable(const QString& argument) {
    constexpr qsizetype SHOWN_LIMIT = 80;
    QString shown;
    for (const QChar c : argument.left(SHOWN_LIMIT)) {
        shown += c.isPrint() ? QString(c) : QStringLiteral("?");
    }
    return argument.size() > SHOWN_LIMIT ? shown + QStringLiteral("...") : shown;
}

}  // namespace

std::optional<CommandLineExit> read_configurator_command_line(const QStringList& arguments,
                                                              const QString& display_language,
                                                              const QString& version) {
    const auto text = [&display_language](const QString& source) {
        return i18n::window_translate(source, display_language);
    };
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QString& argument = arguments[index];
        if (argument == HELP_SWITCH || argument == HELP_SHORT_SWITCH) {
            return CommandLineExit{0, text(CONFIGURATOR_USAGE), {}};
        }
        if (argument == VERSION_SWITCH) {
            return CommandLineExit{0, text(CONFIGURATOR_VERSION_LINE).arg(version), {}};
        }
        const QString qt_form = single_dash(argument).section(VALUE_SEPARATOR, 0, 0);
        if (QT_SWITCHES_WITH_VALUE.contains(qt_form)) {
            // A value given after "=" belongs to this argument; otherwise the next one is it.
            if (!argument.contains(VALUE_SEPARATOR)) {
                ++index;
            }
            continue;
        }
        if (QT_FLAGS.contains(qt_form)) {
            continue;
        }
        return CommandLineExit{
            EXIT_USAGE, {}, text(CONFIGURATOR_UNKNOWN_ARGUMENT).arg(printable(argument))};
    }
    return std::nullopt;
}

}  // namespace kavrel
