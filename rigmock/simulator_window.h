// Rigmock's one window: port and timing choice, connect and disconnect, live log, manual changes.
#pragma once

#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "rigmock/command_line.h"
#include "rigmock/faults_box.h"
#include "rigmock/played_radios.h"
#include "rigmock/radio.h"
#include "rigmock/tracking_trace.h"
#include "rigmock/window_dialogs.h"
#include "rigmock/worker_events.h"
#include "serial/clock.h"
#include "serial/port_record.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace rigmock {

class PlotControls;
class TimingBox;
class TrackingPlot;

inline constexpr int POLL_INTERVAL_MS = 50;
inline constexpr int MAX_EVENTS_PER_POLL = 500;
inline constexpr int LOG_TRIM_AT_LINE_BREAKS = 2000;
inline constexpr int LOG_TRIM_LINES = 200;

// Everything a worker thread is started with; the references point into the window.
struct WorkerJob {
    QString port;
    int baud = 0;
    EventQueue& events;
    ActionQueue& actions;
    const StopEvent& stop;
    Radio& radio;
    int response_delay_ms = 0;
    int char_delay_ms = 0;
    const kavrel::serial::Clock& clock;
    // The radio model to serve; none serves `radio` as the TS-2000.
    radios::ServedRadio* served = nullptr;
    WorkerFaults faults = {};
};

// Starts a thread for the job and gives it; the window joins it after its "closed" event.
using WorkerStarter = std::function<std::unique_ptr<QThread>(const WorkerJob&)>;

// The serial worker on a new QThread, already started.
std::unique_ptr<QThread> start_serial_worker(const WorkerJob& job);

struct WindowServices {
    WindowDialogs& dialogs;
    const kavrel::serial::Clock& clock;
    // The ports to offer, in their order (serial::list_ports in the program).
    std::function<QList<kavrel::serial::PortRecord>()> list_ports;
    WorkerStarter start_worker = start_serial_worker;
    // Told, instead of a dialog, why the connection asked for at start-up failed (the program
    // then ends with status 2). Unset: the window shows the dialog as for any other connect.
    std::function<void(const QString&)> start_failed = nullptr;
};

class SimulatorWindow final : public QWidget {
  public:
    explicit SimulatorWindow(WindowServices services, QWidget* parent = nullptr);
    ~SimulatorWindow() override;
    SimulatorWindow(const SimulatorWindow&) = delete;
    SimulatorWindow& operator=(const SimulatorWindow&) = delete;

    // The handlers, callable from tests as a user's action would call them.
    void refresh();
    void connect_or_disconnect();
    void apply(int side);
    void save_log();
    void poll();
    void add_log(const QString& line);

    // Fills the Faults group: every following connection injects these into its replies.
    void set_faults(const WorkerFaults& faults);

    // Takes the command line's choices; with `connect` set, connects at once, and a failure of
    // that connection goes to the start_failed service.
    void apply_start_options(const StartOptions& options);
    // As choosing in the radio list, which only works while disconnected.
    void choose_radio(radios::RadioModel model);
    radios::RadioModel radio_model() const { return model_; }

    bool worker_running() const { return worker_ != nullptr; }
    // True once the window has closed itself after a close request.
    bool finished() const { return finished_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    struct ManualRow {
        QLabel* caption = nullptr;
        QLineEdit* frequency = nullptr;
        QComboBox* mode = nullptr;
        QPushButton* apply = nullptr;
    };

    void build();
    QLayout* build_port_bar();
    QLayout* build_timing_row();
    QLayout* build_radio_row();
    // Speeds, CI-V address, switches, rows and title for the radio being played.
    void show_radio();
    void show_manual_rows();
    // Shows a refusal of Connect, or passes it on when the start-up connection asked for it.
    void refuse_connect(const QString& title, const QString& message);
    QWidget* build_manual_group();
    void build_manual_row(QGridLayout* grid, int side, const char* caption,
                          const RadioState& initial);
    void set_tab_order();

    void handle(const Event& event);
    void on_opened(const QString& description);
    void on_error(const QString& text);
    void on_closed();
    void set_line_controls_enabled(bool enabled);
    void set_apply_enabled(bool enabled);
    void trim_log();
    QWidget* build_log_and_plot();
    QLayout* build_bottom_row();
    void plot_state(const SidesReading& reading);

    WindowServices services_;
    PlayedRadios radios_;
    radios::RadioModel model_ = radios::RadioModel::Ts2000;
    bool start_connect_pending_ = false;
    FaultsBox* faults_box_ = nullptr;
    QString start_failure_;
    QString named_port_;  // a --port path, offered whether the system lists it or not
    EventQueue events_;
    ActionQueue actions_;
    StopEvent stop_;
    std::unique_ptr<QThread> worker_;
    bool closing_ = false;
    bool finished_ = false;
    QString connected_description_;
    std::optional<Heartbeat> heartbeat_;
    QTimer poll_timer_;

    QComboBox* port_chooser_ = nullptr;
    QPushButton* refresh_button_ = nullptr;
    QComboBox* speed_chooser_ = nullptr;
    QComboBox* radio_chooser_ = nullptr;
    QLineEdit* civ_address_ = nullptr;
    QCheckBox* echo_switch_ = nullptr;
    QCheckBox* transceive_switch_ = nullptr;
    QPushButton* connect_button_ = nullptr;
    TimingBox* response_delay_box_ = nullptr;
    TimingBox* char_delay_box_ = nullptr;
    std::array<ManualRow, 2> rows_{};
    QLabel* state_label_ = nullptr;
    QLabel* status_label_ = nullptr;
    QPlainTextEdit* log_view_ = nullptr;
    QPushButton* save_log_button_ = nullptr;
    TrackingPlot* plot_ = nullptr;
    PlotControls* plot_controls_ = nullptr;
    // Set by the worker's local-change line: the state that follows it is the manual change's.
    bool manual_pending_ = false;
};

}  // namespace rigmock
