// The window with each radio: the radio list and what follows it (speeds, CI-V address,
// switches, rows, title), refusals, the state line, start-up options and accessibility.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <optional>
#include <vector>

#include "rigmock/simulator_window.h"
#include "rigmock/window_texts.h"
#include "serial/port_order.h"
#include "tests/rigmock/window_harness.h"

namespace rigmock {
namespace {

using radios::RadioModel;

// Each test picks a radio through choose_radio() or the start options, then reads the outcome from
// the window's child widgets or from the WorkerJob caught when the window connects. The worker
// thread does nothing, so a test queues the events a worker would send and calls poll() to have
// the window take them. There is no job before the window connects, so put() may be used only
// after that. The clock stands still, since nothing checked here depends on time passing.
class NoClock final : public kavrel::serial::Clock {
  public:
    double now() const override { return 100.0; }
};

class WindowRadios : public ::testing::Test {
  protected:
    WindowRadios() {
        WindowServices services{dialogs, clock,
                                [this] { return kavrel::serial::records_named(ports); }};
        testing::play_worker(services, job);
        // Collects the reasons the window passes on when the connection asked for at start-up
        // fails.
        services.start_failed = [this](const QString& reason) { start_failures.push_back(reason); };
        window = std::make_unique<SimulatorWindow>(std::move(services));
        window->refresh();
    }

    template <typename T>
    T* child(const char* name) {
        return testing::named_child<T>(*window, name);
    }
    QStringList items(const char* name) {
        QStringList out;
        auto* chooser = child<QComboBox>(name);
        for (int i = 0; i < chooser->count(); ++i) {
            out << chooser->itemText(i);
        }
        return out;
    }
    // Finds a caption through the field it is the buddy of, the same link that gives the field its
    // accessible name. Gives an empty text if no label points to the field.
    QString caption_of(const char* name) {
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->buddy() == child<QWidget>(name)) {
                return label->text();
            }
        }
        return {};
    }
    // Events such as Closed carry no data, hence the default.
    void put(EventKind kind, EventData data = std::monostate{}) {
        job->events.put({kind, std::move(data)});
    }

    testing::RecordingWindowDialogs dialogs;
    NoClock clock;
    QStringList ports{QStringLiteral("COM5")};
    // Filled by the window's connect through a reference, so it is declared before the window and
    // destroyed after it.
    std::optional<WorkerJob> job;
    std::vector<QString> start_failures;
    std::unique_ptr<SimulatorWindow> window;
};

TEST_F(WindowRadios, TheRadioListSetsSpeedsAddressSwitchesRowsAndTitle) {
    EXPECT_EQ(items("radio_chooser"), (QStringList{"TS-2000", "IC-9700", "IC-820H", "FT-847"}));
    struct Case {
        RadioModel model;
        QStringList speeds;
        QString speed;
        QString address;
        QString rx_caption;
        QString tx_caption;
        // One mode the radio's list must offer; the whole list isn't compared.
        QString a_mode;
    };
    // The TS-2000 comes last so that the loop returns to it from another radio, and the title
    // check after the loop sees the default title restored.
    const std::vector<Case> cases = {
        {RadioModel::Ic9700,
         {"4800", "9600", "19200", "38400", "57600", "115200"},
         "9600",
         "0xA2",
         "Main",
         "Sub",
         "DV"},
        {RadioModel::Ic820h, {"300", "1200", "4800", "9600"}, "9600", "0x42", "Main", "Sub", "CW"},
        {RadioModel::Ft847, {"4800", "9600", "57600"}, "57600", "", "SAT RX", "SAT TX", "FM-N"},
        {RadioModel::Ts2000,
         {"4800", "9600", "19200", "38400", "57600", "115200"},
         "9600",
         "",
         "RX / FA",
         "TX / FB",
         "FM"},
    };
    for (const Case& c : cases) {
        window->choose_radio(c.model);
        // Just the two Icom radios have an address here, so an empty one also means that the
        // address and both switches must be disabled.
        const bool icom = !c.address.isEmpty();
        SCOPED_TRACE(c.rx_caption.toStdString());
        EXPECT_EQ(items("speed_chooser"), c.speeds);
        // Choosing a radio also selects its own default speed: 57600 for the FT-847, 9600 for the
        // rest.
        EXPECT_EQ(child<QComboBox>("speed_chooser")->currentText(), c.speed);
        EXPECT_EQ(child<QLineEdit>("civ_address")->text(), c.address);
        EXPECT_EQ(child<QLineEdit>("civ_address")->isEnabled(), icom);
        EXPECT_EQ(child<QCheckBox>("echo_switch")->isEnabled(), icom);
        EXPECT_EQ(child<QCheckBox>("transceive_switch")->isEnabled(), icom);
        EXPECT_EQ(caption_of("rx_frequency"), c.rx_caption);
        EXPECT_EQ(caption_of("tx_frequency"), c.tx_caption);
        EXPECT_TRUE(items("rx_mode").contains(c.a_mode));
        EXPECT_EQ(window->windowTitle().contains(child<QComboBox>("radio_chooser")->currentText()),
                  true);
    }
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(text::WINDOW_TITLE));
    window->choose_radio(RadioModel::Ic9700);
    EXPECT_TRUE(child<QCheckBox>("echo_switch")->isChecked()) << "bus echo is on by default";
    EXPECT_FALSE(child<QCheckBox>("transceive_switch")->isChecked());
}

// Every group fits the start-up size, for every radio: a window taller than 650 pixels would not
// fit a 768-pixel laptop screen.
TEST_F(WindowRadios, EveryRadioFitsTheStartUpSize) {
    window->show();
    for (const RadioModel model :
         {RadioModel::Ts2000, RadioModel::Ic9700, RadioModel::Ic820h, RadioModel::Ft847}) {
        window->choose_radio(model);
        // Lets the layout settle on the new radio's rows before it is measured.
        QApplication::processEvents();
        EXPECT_LE(window->minimumSizeHint().height(), 650) << static_cast<int>(model);
        // Choosing a radio must not make the window grow either.
        EXPECT_EQ(window->size(), QSize(900, 650)) << static_cast<int>(model);
    }
}

TEST_F(WindowRadios, ConnectHandsOverTheChosenRadioWithItsLineOptions) {
    window->choose_radio(RadioModel::Ic9700);
    // Spaces around the number and small hex letters are accepted: this arrives as 0x7C.
    child<QLineEdit>("civ_address")->setText(QStringLiteral(" 0x7c "));
    // Both switches and the speed are set away from their defaults, so a job that merely carried
    // the defaults would fail below.
    child<QCheckBox>("echo_switch")->setChecked(false);
    child<QCheckBox>("transceive_switch")->setChecked(true);
    child<QComboBox>("speed_chooser")->setCurrentText(QStringLiteral("19200"));
    window->connect_or_disconnect();
    ASSERT_TRUE(job.has_value());
    ASSERT_NE(job->served, nullptr);
    EXPECT_EQ(job->served->info().model, RadioModel::Ic9700);
    EXPECT_EQ(job->baud, 19200);
    // The address and the switches exist on Icom radios alone, so they are reached through a cast
    // that gives null for another kind.
    const auto* icom = dynamic_cast<civ::IcomRadio*>(job->served);
    ASSERT_NE(icom, nullptr);
    EXPECT_EQ(icom->options().address, 0x7C);
    EXPECT_FALSE(icom->options().echo);
    EXPECT_TRUE(icom->options().transceive);
    // While connected the radio and its line options stay as they are.
    for (const char* name : {"radio_chooser", "civ_address", "echo_switch", "transceive_switch"}) {
        EXPECT_FALSE(child<QWidget>(name)->isEnabled()) << name;
    }
    // A choice made from code while connected is refused as well, and the list keeps showing the
    // connected radio.
    window->choose_radio(RadioModel::Ft847);
    EXPECT_EQ(window->radio_model(), RadioModel::Ic9700);
    EXPECT_EQ(child<QComboBox>("radio_chooser")->currentText(), QStringLiteral("IC-9700"));
    put(EventKind::Closed);
    window->poll();
    EXPECT_TRUE(child<QWidget>("radio_chooser")->isEnabled());
}

TEST_F(WindowRadios, ABadCivAddressIsRefusedWithTheModelsRange) {
    // One below the range, one above it, no hex number, nothing at all, and a number far too
    // large.
    for (const char* bad : {"0x01", "0xE0", "zz", "", "0x1234"}) {
        window->choose_radio(RadioModel::Ic9700);
        child<QLineEdit>("civ_address")->setText(QLatin1String(bad));
        // Drops the box of the round before, so that the count below covers this address alone.
        dialogs.shown.clear();
        window->connect_or_disconnect();
        EXPECT_FALSE(job.has_value()) << bad;
        ASSERT_EQ(dialogs.shown.size(), 1u) << bad;
        EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("CI-V"));
        EXPECT_TRUE(dialogs.shown[0].message.endsWith(QStringLiteral("0x02–0xDF"))) << bad;
    }
}

TEST_F(WindowRadios, StateLinesAndManualChangesFollowTheModel) {
    window->choose_radio(RadioModel::Ic9700);
    window->connect_or_disconnect();
    ASSERT_TRUE(job.has_value());
    put(EventKind::Opened, std::string("COM5 / 9600 bps / 8N1"));
    // The mode bytes 0x01 and 0x00 read as USB and LSB, and the 1 after the satellite flag names
    // the second side, shown as "Band: Sub".
    SidesState icom{RadioModel::Ic9700, {435640000, 145965000}, {0x01, 0x00}, true, 1, true};
    put(EventKind::State, icom);
    window->poll();
    EXPECT_EQ(child<QLabel>("state_line")->text(),
              QString::fromUtf8("Actual / 現在: Main 435.640.000 Hz USB / Sub 145.965.000 Hz LSB\n"
                                "SAT / サテライト: ON   Band / バンド: Sub"));
    child<QLineEdit>("tx_frequency")->setText(QStringLiteral("145900000"));
    child<QComboBox>("tx_mode")->setCurrentText(QStringLiteral("DV"));
    window->apply(1);
    // The action holds the side, the frequency in hertz and the radio's own mode byte, 0x17 for
    // DV.
    EXPECT_EQ(job->actions.try_take(), (Action{1, 145900000, 0x17}));

    // Called without a window. For the FT-847 the line ends in the CAT state instead of a band,
    // and 0x88 reads as FM-N where 0x08 is FM.
    EXPECT_EQ(state_line(SidesState{
                  RadioModel::Ft847, {435640000, 145965000}, {0x08, 0x88}, false, -1, false}),
              QString::fromUtf8("Actual / 現在: SAT RX 435.640.000 Hz FM / SAT TX 145.965.000 Hz "
                                "FM-N\nSAT / サテライト: OFF   CAT: OFF"));
}

TEST_F(WindowRadios, StartOptionsChooseAndConnectAndAFailureIsPassedOn) {
    StartOptions options;
    options.radio = RadioModel::Ft847;
    // Not among the listed ports, yet the window has to connect to it.
    options.port = "/tmp/not-listed-anywhere";
    // Differs from the radio's default of 57600, so choosing the radio must not overwrite it.
    options.speed = 4800;
    options.connect = true;
    window->apply_start_options(options);
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(job->port, QStringLiteral("/tmp/not-listed-anywhere"));
    EXPECT_EQ(job->baud, 4800);
    EXPECT_EQ(job->served->info().model, RadioModel::Ft847);
    put(EventKind::Error, std::string("No such file or directory"));
    put(EventKind::Closed);
    window->poll();
    // The same two events bring up a box when the user connects by hand; here the reason goes to
    // start_failed instead.
    EXPECT_TRUE(dialogs.shown.empty()) << "no dialog for the start-up connection";
    EXPECT_EQ(start_failures, std::vector<QString>{QStringLiteral("No such file or directory")});
    // The named port stays offered after a refresh.
    window->refresh();
    EXPECT_TRUE(items("port_chooser").contains(QStringLiteral("/tmp/not-listed-anywhere")));
}

TEST_F(WindowRadios, NewFieldsHaveAccessibleNamesFromTheirCaptions) {
    window->choose_radio(RadioModel::Ic9700);
    for (const char* name : {"radio_chooser", "civ_address", "echo_switch", "transceive_switch"}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(child<QWidget>(name));
        ASSERT_NE(a, nullptr) << name;
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << name;
    }
    QAccessibleInterface* rx =
        QAccessible::queryAccessibleInterface(child<QWidget>("rx_frequency"));
    // The name follows the caption, so it changes with the radio.
    EXPECT_EQ(rx->text(QAccessible::Name), QStringLiteral("Main"));
}

}  // namespace
}  // namespace rigmock
