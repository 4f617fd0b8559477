// Draws Kavrel_Configurator's main window with an example station filled in, in a given display
// language and on a given page, into a PNG file:
// `kavrel_window_screenshot <file.png> <Japanese|English> [station|network|control|mail|radio]`.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

#include "configurator/i18n_widgets/localized_dialogs.h"
#include "configurator/window/main_window.h"
#include "configurator/window/pages/pages_form.h"
#include "configurator/window/pages/radio_page.h"
#include "configurator/window/program_state.h"
#include "configurator/window/startup.h"
#include "core/records/device_settings.h"
#include "core/records/general_form.h"
#include "serial/port_order.h"

namespace {

namespace records = kavrel::records;

// An example station, as a LOAD from a configured device would show it.
void fill_example(kavrel::window::pages::PagesForm& form) {
    records::GeneralForm general = form.general();
    const QList<std::pair<QString, QString>> texts = {
        {records::KEY_STATION_NAME, QStringLiteral("QX0AAA/QZ9")},
        {records::KEY_LATITUDE, QStringLiteral("12.500000")},
        {records::KEY_LONGITUDE, QStringLiteral("-45.250000")},
        {records::KEY_LOCATOR, QStringLiteral("GK72jm")},
        {records::KEY_HOSTNAME, QStringLiteral("shack-unit")},
        {records::KEY_SSID, QStringLiteral("shack-net")},
        {records::KEY_PASS, QStringLiteral("example-pass")},
        {records::KEY_MAIL_ADDRESS, QStringLiteral("station@example.org")},
        {records::KEY_SMTP_SERVER, QStringLiteral("smtp.example.org")},
        {records::KEY_SMTP_USER, QStringLiteral("station")},
        {records::KEY_SMTP_PASSWORD, QStringLiteral("example-mail-pass")},
        {records::KEY_SMTP_SENDER, QStringLiteral("kavrel@example.org")},
    };
    for (const auto& [key, text] : texts) {
        records::set_entry_value(general, key, text);
    }
    general.dst = true;
    general.alert_enable = true;
    general.mail_enable = true;
    general.current_ip = QStringLiteral("192.168.1.57");
    form.set_general(general);
    form.update_dhcp_state();

    records::ControlForm control = form.control();
    control.min_elevation = QStringLiteral("10.0");
    control.min_elevation_enable = true;
    records::set_clock_minutes(control, records::CLOCK_TRACK, false, 22 * 60);
    records::set_clock_minutes(control, records::CLOCK_TRACK, true, 6 * 60);
    records::set_clock_minutes(control, records::CLOCK_MAIL, false, 7 * 60 + 30);
    form.set_control(control);
}

// The example as the unit holds it, as after a LOAD, with one edit of the user's not yet saved on
// each of the two pictured pages, so that the pictures show a changed field's mark.
void mark_one_edit(kavrel::window::MainWindow& window, kavrel::window::pages::PagesForm& form) {
    form.change_marks()->set_known(
        records::device_settings(form.general(), form.control(), form.radio_page()->shown_radio()));
    window.status_line().show_result({kavrel::operations::Exchange::Load,
                                      kavrel::operations::ExchangeOutcome::Succeeded,
                                      QStringLiteral("COM3"),
                                      {}});
    records::GeneralForm general = form.general();
    records::set_entry_value(general, records::KEY_ALTITUDE, QStringLiteral("38"));
    form.set_general(general);
    records::ControlForm control = form.control();
    control.min_elevation = QStringLiteral("12.5");
    form.set_control(control);
}

int page_index(const QString& name) {
    for (std::size_t index = 0; index < kavrel::window::PAGE_COUNT; ++index) {
        if (name == QString::fromLatin1(kavrel::window::TAB_LABELS[index].name)) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString page = arguments.size() > 3 ? arguments[3] : QStringLiteral("station");
    // IC-9700 on COM unless told otherwise, so the Radio page shows a notice.
    const QString model = arguments.size() > 4 ? arguments[4] : QStringLiteral("IC-9700");
    if (arguments.size() < 3 || arguments.size() > 5 || page_index(page) < 0) {
        std::fprintf(stderr,
                     "usage: kavrel_window_screenshot <file.png> <Japanese|English> "
                     "[station|network|control|mail|radio [radio model]]\n");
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
    settings.write("[SETTING]\nui_language = " + arguments[2].toUtf8() +
                   "\n[Radio]\nmodel = " + model.toUtf8() + "\nicom_connection = 1\n");
    settings.close();

    kavrel::window::ProgramState state;
    kavrel::i18n::LocalizedDialogs dialogs([&state] { return state.display_language; });
    kavrel::window::pages::PagesForm form;
    // A fixed port list, so the picture does not depend on the machine's ports.
    auto window = kavrel::window::start_configurator(
        state, dialogs,
        {[] { return kavrel::serial::records_named({QStringLiteral("COM3")}); },
         form.page_builders(),
         {},
         [] { return QTime(9, 41); }});
    fill_example(form);
    mark_one_edit(*window, form);
    window->findChild<QTabWidget*>(QStringLiteral("notebook"))->setCurrentIndex(page_index(page));
    window->show();
    // Layout changes reach a scrolled page's frame a few event rounds later.
    for (int round = 0; round < 5; ++round) {
        QApplication::processEvents();
    }
    if (!window->grab().save(target)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
