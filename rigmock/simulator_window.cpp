// Rigmock's window: builds the layout, starts and stops the worker, and turns its events into
// the log, the status line and the state line.
#include "rigmock/simulator_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextCursor>
#include <QThread>
#include <QTime>
#include <QVBoxLayout>
#include <utility>

#include "rigmock/log_file.h"
#include "rigmock/plot_controls.h"
#include "rigmock/radios/log_lines.h"
#include "rigmock/radios/ts2000_radio.h"
#include "rigmock/serial_worker.h"
#include "rigmock/timing_box.h"
#include "rigmock/tracking_plot.h"
#include "rigmock/window_texts.h"
#include "serial/port_items.h"
#include "serial/port_order.h"
#include "serial/port_selection.h"
#include "widgets/wrapped_label.h"

namespace rigmock {

namespace {

constexpr int WINDOW_WIDTH = 900;
constexpr int WINDOW_HEIGHT = 650;
constexpr int FRAME_MARGIN = 12;
constexpr int HEADING_POINTS = 12;
// Caps the width of the status line, so that a long text wraps instead of widening the window.
constexpr int STATUS_WRAP_PX = 850;
// The log takes all the height the groups above leave; at least this many lines, so that the
// window fits its start-up size and a 768-pixel screen.
constexpr int LOG_MIN_LINES = 6;
constexpr int LOG_FONT_POINTS = 10;
constexpr char LOG_FONT_FAMILY[] = "Consolas";
constexpr char LOG_TIME_FORMAT[] = "HH:mm:ss";
constexpr int PORT_CHOOSER_CHARS = 16;
constexpr int SPEED_CHOOSER_CHARS = 9;
constexpr int TIMING_BOX_CHARS = 5;
constexpr int FREQUENCY_ENTRY_CHARS = 18;
constexpr int MODE_CHOOSER_CHARS = 8;
// Blank space either side of a manual row's controls; the grid itself adds none.
constexpr int FREQUENCY_ENTRY_PAD = 5;
constexpr int MODE_CHOOSER_PAD = 10;
constexpr int APPLY_BUTTON_PAD = 15;
constexpr int CIV_FIELD_CHARS = 5;
constexpr int RADIO_ROW_GAP = 12;
// How the log and the tracking plot share the width at first.
constexpr int LOG_SHARE = 1;
constexpr int PLOT_SHARE = 1;

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

// Consolas where it is installed, else the system's fixed-pitch font at the same size.
QFont log_font() {
    // Asking the font database is cheap; matching a missing family loads a stand-in font.
    if (QFontDatabase::hasFamily(QString::fromLatin1(LOG_FONT_FAMILY))) {
        QFont font(QString::fromLatin1(LOG_FONT_FAMILY), LOG_FONT_POINTS);
        font.setStyleHint(QFont::Monospace);
        return font;
    }
    QFont fallback = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fallback.setPointSize(LOG_FONT_POINTS);
    return fallback;
}

// Fixes the width at that many zeros plus two line heights of room for the frame. With digits 8
// pixels wide and a height of 16, 5 characters give 5 * 8 + 2 * 16 = 72 pixels. The font is
// measured at the time of the call, so a later font change does not resize the widget.
void set_width_in_chars(QWidget* widget, int chars) {
    const int char_width = widget->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    widget->setFixedWidth(char_width * chars + 2 * widget->fontMetrics().height());
}

// The width follows the given character count and not the longest item, so refilling the list with
// other ports, speeds or modes does not shift the row.
QComboBox* read_only_chooser(const QString& name, int chars) {
    auto* chooser = new QComboBox;
    chooser->setObjectName(name);
    chooser->setEditable(false);
    chooser->setMinimumContentsLength(chars);
    chooser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return chooser;
}

QLabel* caption_for(const char* text, QWidget* buddy) {
    auto* label = new QLabel(utf8(text));
    label->setBuddy(buddy);
    // Screen readers relate a caption to its buddy only among siblings, and some fields sit in
    // padding holders; the name reaches them wherever the field is.
    buddy->setAccessibleName(label->text());
    return label;
}

// A grid cell pads every widget in its row and column alike; a holder pads this one alone.
QWidget* padded(QWidget* widget, int horizontal) {
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(horizontal, 0, horizontal, 0);
    layout->addWidget(widget);
    return holder;
}

// A caption beside a padded field, in the field's holder: screen readers relate a caption to its
// buddy only among siblings.
constexpr char MODE_CAPTION[] = "Mode / モード";

// The cast relies on padded() giving its holder a QHBoxLayout; with another layout type there it
// would yield null and the insert would crash. Index 0 puts the caption to the left of the field.
QWidget* padded_with_caption(QWidget* widget, int horizontal, QLabel* caption) {
    QWidget* holder = padded(widget, horizontal);
    qobject_cast<QHBoxLayout*>(holder->layout())->insertWidget(0, caption);
    return holder;
}

// Events that carry no string, such as a state or a heartbeat, give an empty text, so handle() can
// call this before it looks at the kind.
std::string event_text(const Event& event) {
    const auto* text = std::get_if<std::string>(&event.data);
    return text ? *text : std::string();
}

}  // namespace

// The job is captured by value because the thread outlives this call. The TS-2000 wrapper is built
// on the worker's stack and used when the job names no served radio. The caller must wait for the
// thread before it destroys the returned pointer, since deleting a running QThread aborts the
// program.
std::unique_ptr<QThread> start_serial_worker(const WorkerJob& job) {
    std::unique_ptr<QThread> thread(QThread::create([job] {
        radios::Ts2000Radio ts2000(job.radio);
        serve_radio(job.port, job.baud, job.events, job.actions, job.stop,
                    job.served != nullptr ? *job.served : ts2000, job.response_delay_ms,
                    job.char_delay_ms, &job.clock, job.faults);
    }));
    thread->start();
    return thread;
}

SimulatorWindow::SimulatorWindow(WindowServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    build();
    // The timer fires once and is armed again at the end of poll(). If a dialog opened while
    // handling an event runs its own event loop, poll() is therefore not entered a second time
    // from within itself.
    poll_timer_.setSingleShot(true);
    poll_timer_.setInterval(POLL_INTERVAL_MS);
    QObject::connect(&poll_timer_, &QTimer::timeout, this, [this] { poll(); });
    // Needs the port chooser, so it must come after build().
    refresh();
}

SimulatorWindow::~SimulatorWindow() {
    // Only reached with a live worker when the program is torn down without an orderly close;
    // the worker still holds references into this window, so it must end first.
    stop_.set();
    if (worker_) {
        worker_->wait();
    }
}

// Lays the window out from top to bottom. The order also carries dependencies: the plot must exist
// before the bottom row, whose controls take a reference to it, and both the tab order and
// show_radio() reach into widgets made by the steps before them.
void SimulatorWindow::build() {
    setWindowTitle(utf8(text::WINDOW_TITLE));
    resize(WINDOW_WIDTH, WINDOW_HEIGHT);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(FRAME_MARGIN, FRAME_MARGIN, FRAME_MARGIN, FRAME_MARGIN);
    frame->setSpacing(0);

    auto* heading = new QLabel(utf8(text::HEADING));
    QFont heading_font = heading->font();
    heading_font.setBold(true);
    heading_font.setPointSize(HEADING_POINTS);
    heading->setFont(heading_font);
    frame->addWidget(heading);
    frame->addSpacing(3);
    frame->addWidget(new QLabel(utf8(text::NOTE)));
    frame->addSpacing(10);
    frame->addLayout(build_port_bar());
    frame->addSpacing(8);
    frame->addLayout(build_radio_row());
    frame->addSpacing(8);
    frame->addLayout(build_timing_row());
    frame->addSpacing(12);
    frame->addWidget(build_manual_group());
    frame->addSpacing(12);
    faults_box_ = new FaultsBox;
    frame->addWidget(faults_box_);
    frame->addSpacing(12);

    status_label_ = new kavrel::widgets::WrappedLabel(utf8(text::DISCONNECTED));
    status_label_->setObjectName(QStringLiteral("status_line"));
    status_label_->setMaximumWidth(STATUS_WRAP_PX);
    frame->addWidget(status_label_);
    frame->addSpacing(8);

    // The only item with a stretch factor, so extra window height goes to the log and the plot.
    frame->addWidget(build_log_and_plot(), 1);
    frame->addSpacing(8);
    frame->addLayout(build_bottom_row());

    // Runs after the layouts are attached, because Qt chains tab stops only between widgets of the
    // same window, and attaching a layout is what gives the widgets their parent.
    set_tab_order();
    // Fills in what depends on the model: speeds, CI-V fields, captions, modes and the plot's side
    // names. Until this runs the speed chooser is empty.
    show_radio();
}

// The log on the left and the tracking plot on the right, the split movable by the user.
QWidget* SimulatorWindow::build_log_and_plot() {
    log_view_ = new QPlainTextEdit;
    log_view_->setObjectName(QStringLiteral("log_view"));
    log_view_->setAccessibleName(utf8(text::LOG_NAME));
    log_view_->setLineWrapMode(QPlainTextEdit::NoWrap);
    log_view_->setFont(log_font());
    log_view_->setTabChangesFocus(true);
    // An undo history of a log that runs for hours would grow without bound.
    log_view_->setUndoRedoEnabled(false);
    log_view_->setMinimumHeight(log_view_->fontMetrics().lineSpacing() * LOG_MIN_LINES);
    plot_ = new TrackingPlot(services_.clock);
    auto* split = new QSplitter(Qt::Horizontal);
    split->setObjectName(QStringLiteral("log_plot_split"));
    split->setChildrenCollapsible(false);
    split->addWidget(log_view_);
    split->addWidget(plot_);
    split->setStretchFactor(0, LOG_SHARE);
    split->setStretchFactor(1, PLOT_SHARE);
    // The two sizes add up to twice the window width. The splitter treats them as proportions of
    // the room it has, so equal shares start as two halves.
    split->setSizes({LOG_SHARE * WINDOW_WIDTH, PLOT_SHARE * WINDOW_WIDTH});
    return split;
}

// Dereferences `plot_`, so build_log_and_plot() must have run first.
QLayout* SimulatorWindow::build_bottom_row() {
    auto* bottom = new QHBoxLayout;
    plot_controls_ = new PlotControls(*plot_);
    bottom->addWidget(plot_controls_);
    bottom->addStretch(1);
    save_log_button_ = new QPushButton(utf8(text::SAVE_LOG));
    save_log_button_->setObjectName(QStringLiteral("save_log_button"));
    QObject::connect(save_log_button_, &QPushButton::clicked, this, [this] { save_log(); });
    bottom->addWidget(save_log_button_);
    return bottom;
}

QLayout* SimulatorWindow::build_port_bar() {
    auto* bar = new QHBoxLayout;
    bar->setSpacing(0);
    port_chooser_ = read_only_chooser(QStringLiteral("port_chooser"), PORT_CHOOSER_CHARS);
    bar->addWidget(caption_for(text::PORT_CAPTION, port_chooser_));
    bar->addSpacing(5);
    bar->addWidget(port_chooser_);
    bar->addSpacing(10);

    refresh_button_ = new QPushButton(utf8(text::REFRESH));
    refresh_button_->setObjectName(QStringLiteral("refresh_button"));
    QObject::connect(refresh_button_, &QPushButton::clicked, this, [this] { refresh(); });
    bar->addWidget(refresh_button_);
    bar->addSpacing(5 + 12);

    speed_chooser_ = read_only_chooser(QStringLiteral("speed_chooser"), SPEED_CHOOSER_CHARS);
    bar->addWidget(speed_chooser_);
    bar->addSpacing(3);
    bar->addWidget(caption_for(text::SPEED_CAPTION, speed_chooser_));
    bar->addStretch(1);

    connect_button_ = new QPushButton(utf8(text::CONNECT));
    connect_button_->setObjectName(QStringLiteral("connect_button"));
    QObject::connect(connect_button_, &QPushButton::clicked, this,
                     [this] { connect_or_disconnect(); });
    bar->addWidget(connect_button_);
    return bar;
}

QLayout* SimulatorWindow::build_radio_row() {
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    radio_chooser_ = read_only_chooser(QStringLiteral("radio_chooser"), SPEED_CHOOSER_CHARS);
    // Each entry carries its model as an integer, which is what the handler below and the
    // findData() lookups elsewhere go by; the label is only for show.
    for (const radios::ModelInfo& info : radios::radio_models()) {
        radio_chooser_->addItem(
            QString::fromUtf8(info.label.data(), static_cast<qsizetype>(info.label.size())),
            static_cast<int>(info.model));
    }
    // `activated` fires for a user's choice and not for setCurrentIndex(), so choose_radio() and
    // show_radio() can set the list themselves without calling back into this handler.
    QObject::connect(radio_chooser_, &QComboBox::activated, this, [this](int index) {
        choose_radio(static_cast<radios::RadioModel>(radio_chooser_->itemData(index).toInt()));
    });
    civ_address_ = new QLineEdit;
    civ_address_->setObjectName(QStringLiteral("civ_address"));
    set_width_in_chars(civ_address_, CIV_FIELD_CHARS);
    echo_switch_ = new QCheckBox(utf8(text::ECHO_SWITCH));
    echo_switch_->setObjectName(QStringLiteral("echo_switch"));
    echo_switch_->setChecked(true);
    transceive_switch_ = new QCheckBox(utf8(text::TRANSCEIVE_SWITCH));
    transceive_switch_->setObjectName(QStringLiteral("transceive_switch"));

    row->addWidget(caption_for(text::RADIO_CAPTION, radio_chooser_));
    row->addSpacing(5);
    row->addWidget(radio_chooser_);
    row->addSpacing(RADIO_ROW_GAP);
    row->addWidget(caption_for(text::CIV_CAPTION, civ_address_));
    row->addSpacing(5);
    row->addWidget(civ_address_);
    row->addSpacing(RADIO_ROW_GAP);
    row->addWidget(echo_switch_);
    row->addSpacing(RADIO_ROW_GAP);
    row->addWidget(transceive_switch_);
    row->addStretch(1);
    return row;
}

QLayout* SimulatorWindow::build_timing_row() {
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    // The boxes start at the same delays the worker uses by default. Their text is parsed again on
    // connecting, so an edit made before then counts for the whole connection.
    response_delay_box_ =
        new TimingBox(MIN_RESPONSE_DELAY_MS, MAX_RESPONSE_DELAY_MS, DEFAULT_RESPONSE_DELAY_MS);
    response_delay_box_->setObjectName(QStringLiteral("response_delay"));
    set_width_in_chars(response_delay_box_, TIMING_BOX_CHARS);
    char_delay_box_ = new TimingBox(MIN_CHAR_DELAY_MS, MAX_CHAR_DELAY_MS, DEFAULT_CHAR_DELAY_MS);
    char_delay_box_->setObjectName(QStringLiteral("char_delay"));
    set_width_in_chars(char_delay_box_, TIMING_BOX_CHARS);

    row->addWidget(caption_for(text::DELAY_CAPTION, response_delay_box_));
    row->addSpacing(5);
    row->addWidget(response_delay_box_);
    row->addSpacing(5);
    row->addWidget(caption_for(text::GAP_CAPTION, char_delay_box_));
    row->addSpacing(5);
    row->addWidget(char_delay_box_);
    row->addSpacing(5);
    row->addWidget(new QLabel(utf8(text::GAP_UNIT)));
    row->addStretch(1);
    return row;
}

QWidget* SimulatorWindow::build_manual_group() {
    auto* group = new QGroupBox(utf8(text::MANUAL_GROUP));
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(0);
    // A fresh radio supplies the first values. They are replaced when show_radio() runs at the end
    // of build() and fills the rows from the chosen model's state.
    const RadioState initial = Radio{}.snapshot();
    build_manual_row(grid, 0, text::RX_CAPTION, initial);
    build_manual_row(grid, 1, text::TX_CAPTION, initial);

    state_label_ = new QLabel(utf8(text::INITIAL_STATE_LINE));
    state_label_->setObjectName(QStringLiteral("state_line"));
    state_label_->setContentsMargins(0, 8, 0, 0);
    // Row 2 lies under the two manual rows, and the label spans columns 0 to 4, the ones those
    // rows fill. Column 5 holds nothing and takes the spare width, which keeps the controls
    // together on the left.
    grid->addWidget(state_label_, 2, 0, 1, 5, Qt::AlignLeft);
    grid->setColumnStretch(5, 1);
    return group;
}

// Builds one row of the grid: caption, frequency, units, mode and button in columns 0 to 4. `side`
// is at once the grid row, the index into `rows_` and the side sent in the Action, so it must be 0
// or 1.
void SimulatorWindow::build_manual_row(QGridLayout* grid, int side, const char* caption,
                                       const RadioState& initial) {
    static constexpr std::array<const char*, 2> SIDE_NAMES{"rx", "tx"};
    const QString prefix = QLatin1String(SIDE_NAMES[static_cast<std::size_t>(side)]);
    ManualRow& row = rows_[static_cast<std::size_t>(side)];

    row.frequency = new QLineEdit(QString::number(side == 0 ? initial.rx : initial.tx));
    row.frequency->setObjectName(prefix + QStringLiteral("_frequency"));
    set_width_in_chars(row.frequency, FREQUENCY_ENTRY_CHARS);

    row.mode = read_only_chooser(prefix + QStringLiteral("_mode"), MODE_CHOOSER_CHARS);
    for (const ModeName& mode : MODES) {
        row.mode->addItem(QLatin1String(mode.name), mode.code);
    }
    row.mode->setCurrentText(mode_name(side == 0 ? initial.rx_mode : initial.tx_mode));

    row.apply = new QPushButton(utf8(text::APPLY));
    row.apply->setObjectName(prefix + QStringLiteral("_apply"));
    // Stays off until a connection opens, since changes are carried out by the worker and would
    // otherwise wait in the queue with nothing to take them.
    row.apply->setEnabled(false);
    QObject::connect(row.apply, &QPushButton::clicked, this, [this, side] { apply(side); });

    auto* label = caption_for(caption, row.frequency);
    label->setContentsMargins(5, 4, 5, 4);
    // Kept because show_manual_rows() rewrites the caption whenever the radio changes.
    row.caption = label;
    grid->addWidget(label, side, 0);
    grid->addWidget(padded(row.frequency, FREQUENCY_ENTRY_PAD), side, 1);
    auto* units = new QLabel(utf8(text::FREQUENCY_UNITS));
    units->setObjectName(prefix + QStringLiteral("_units"));
    units->setToolTip(utf8(text::FREQUENCY_MESSAGE));
    row.frequency->setToolTip(utf8(text::FREQUENCY_MESSAGE));
    row.frequency->setAccessibleDescription(units->text());
    grid->addWidget(units, side, 2);
    grid->addWidget(
        padded_with_caption(row.mode, MODE_CHOOSER_PAD, caption_for(MODE_CAPTION, row.mode)), side,
        3);
    grid->addWidget(padded(row.apply, APPLY_BUTTON_PAD), side, 4);
}

// Widgets were created group by group and some sit in holders, so the order is spelled out. Each
// setTabOrder() call links one neighbour to the next, which makes 19 links for 20 widgets. A new
// control has to be added here and the array size changed with it.
void SimulatorWindow::set_tab_order() {
    const std::array<QWidget*, 20> order{port_chooser_,
                                         refresh_button_,
                                         speed_chooser_,
                                         connect_button_,
                                         radio_chooser_,
                                         civ_address_,
                                         echo_switch_,
                                         transceive_switch_,
                                         response_delay_box_,
                                         char_delay_box_,
                                         rows_[0].frequency,
                                         rows_[0].mode,
                                         rows_[0].apply,
                                         rows_[1].frequency,
                                         rows_[1].mode,
                                         rows_[1].apply,
                                         log_view_,
                                         plot_controls_->show_switch(),
                                         plot_controls_->clear_button(),
                                         save_log_button_};
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void SimulatorWindow::refresh() {
    const QString chosen = port_chooser_->currentText();
    QList<kavrel::serial::PortRecord> ports =
        services_.list_ports ? services_.list_ports() : QList<kavrel::serial::PortRecord>();
    // A port named at start-up may be one the system does not list, such as a pseudo-terminal. It
    // is added to the records here, so that refreshing does not take it out of the chooser.
    if (!named_port_.isEmpty() && !kavrel::serial::port_names(ports).contains(named_port_)) {
        ports.append(kavrel::serial::records_named({named_port_}));
    }
    if (ports.isEmpty()) {
        return;  // the old name stays in place
    }
    kavrel::serial::fill_port_items(*port_chooser_->model(), ports);
    const QStringList names = kavrel::serial::port_names(ports);
    // The earlier choice was read before the list was refilled, because refilling can change the
    // current item. The index is looked up in the same name list that filled the chooser, so the
    // two agree.
    port_chooser_->setCurrentIndex(
        static_cast<int>(names.indexOf(kavrel::serial::select_port(names, chosen))));
}

// One button serves both ways. With a worker present it only asks it to stop; the rest happens in
// on_closed() when the last event arrives. Otherwise every input is checked before anything is
// started, and a refusal returns with no worker running and the controls still usable.
void SimulatorWindow::connect_or_disconnect() {
    if (worker_) {
        stop_.set();
        // Off until "closed" has been handled, so a second click cannot land while the worker is
        // winding down.
        connect_button_->setEnabled(false);
        return;
    }
    const QString port = port_chooser_->currentText();
    if (port.isEmpty()) {
        refuse_connect(utf8(text::PORT_TITLE), utf8(text::PORT_MESSAGE));
        return;
    }
    const std::optional<Timing> timing =
        parse_timing(response_delay_box_->text(), char_delay_box_->text());
    if (!timing) {
        refuse_connect(utf8(text::TIMING_TITLE), utf8(text::TIMING_MESSAGE));
        return;
    }
    const std::variant<WorkerFaults, QString> faults = faults_box_->faults();
    // The box hands back either the settings or the text saying why they cannot be used.
    if (const auto* refusal = std::get_if<QString>(&faults)) {
        refuse_connect(utf8(text::FAULTS_TITLE), *refusal);
        return;
    }
    const radios::ModelInfo& info = radios::model_info(model_);
    // Null for a radio that is not an Icom, in which case the address and the two switches are not
    // read at all.
    if (civ::IcomRadio* radio = radios_.icom(model_)) {
        const std::optional<int> address = parse_civ_field(civ_address_->text(), info);
        if (!address) {
            refuse_connect(utf8(text::CIV_TITLE),
                           utf8(text::CIV_MESSAGE_PREFIX) + civ_range_text(info));
            return;
        }
        // The options are written straight into the radio, which is allowed only because no worker
        // is running yet. Once one is, the radio belongs to its thread.
        radio->set_options({static_cast<unsigned char>(*address), echo_switch_->isChecked(),
                            transceive_switch_->isChecked()});
    }
    // The event is still set after an earlier disconnect. Left that way, the new worker would open
    // the port and leave its serving loop at once.
    stop_.clear();
    // Changes queued too late for the previous connection are thrown away; otherwise the new
    // worker would apply them on its first pass.
    while (actions_.try_take()) {
    }
    // Comes back as "disconnect" in on_opened(), or as "connect" in on_closed() if the port would
    // not open.
    connect_button_->setEnabled(false);
    set_line_controls_enabled(false);
    // The worker gets references to the queues, the stop event and the radio, all owned outside
    // its thread, so they must stay alive until it has been waited for. From here the radio's
    // state is read through State events.
    worker_ = services_.start_worker(
        WorkerJob{port, speed_chooser_->currentData().toInt(), events_, actions_, stop_,
                  radios_.ts2000_state, timing->response_delay_ms, timing->char_delay_ms,
                  services_.clock, &radios_.served(model_), std::get<WorkerFaults>(faults)});
}

// Checks the entry here and leaves the change to the worker, which takes the queue at the start of
// each pass. The state line and the plot move only when the resulting State event comes back, not
// on the click.
void SimulatorWindow::apply(int side) {
    const ManualRow& row = rows_.at(static_cast<std::size_t>(side));
    // The mode is picked by its text from the chosen model's own table, because the codes differ
    // from one protocol to another.
    const std::optional<Action> action = parse_manual_change(
        side, row.frequency->text(), row.mode->currentText(), radios::model_info(model_).modes);
    if (!action) {
        services_.dialogs.error(utf8(text::FREQUENCY_TITLE), utf8(text::FREQUENCY_MESSAGE), this);
        return;
    }
    actions_.put(*action);
}

void SimulatorWindow::save_log() {
    // An empty result means that no file was chosen, and nothing is written or reported.
    const std::optional<QString> path = services_.dialogs.save_file_name(
        QLatin1String(text::LOG_FILE_NAME), QLatin1String(text::LOG_FILE_SUFFIX), this);
    if (!path) {
        return;
    }
    try {
        write_log_file(*path, log_file_bytes(log_view_->toPlainText()));
    } catch (const LogFileError& e) {
        services_.dialogs.error(utf8(text::LOG_TITLE), QString::fromStdString(e.what()), this);
    }
}

// Writes through a cursor of its own, so the view's cursor and any selection are not used for the
// insertion. Each call ends with a line break, which leaves one empty last block, and the view is
// then scrolled to the bottom.
void SimulatorWindow::add_log(const QString& line) {
    QTextCursor end(log_view_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QTime::currentTime().toString(QLatin1String(LOG_TIME_FORMAT)) +
                   QLatin1Char(' ') + line + QLatin1Char('\n'));
    trim_log();
    QScrollBar* bar = log_view_->verticalScrollBar();
    bar->setValue(bar->maximum());
}

// A document of n blocks holds n - 1 line breaks.
void SimulatorWindow::trim_log() {
    // Text with a break inside it, such as a port error followed by its hint, counts as two lines
    // here. The empty last block explains the minus one: after 3 single lines there are 4 blocks
    // and 3 breaks.
    QTextDocument* document = log_view_->document();
    if (document->blockCount() - 1 < LOG_TRIM_AT_LINE_BREAKS) {
        return;
    }
    QTextCursor head(document);
    head.movePosition(QTextCursor::Start);
    // The selection runs from the start of the first line to the start of the line after the last
    // one removed, so the breaks go too and no blank line stays on top. Cutting a batch at a time
    // avoids editing the head of the document for each new line.
    head.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, LOG_TRIM_LINES);
    head.removeSelectedText();
}

// Moves the worker's events into the window on the GUI thread. The cap on events per call keeps a
// flooded line from blocking the interface; what is left waits for the next call, and the worker
// stops reading while too many are waiting.
void SimulatorWindow::poll() {
    for (int handled = 0; handled < MAX_EVENTS_PER_POLL; ++handled) {
        const std::optional<Event> event = events_.try_take();
        if (!event) {
            break;
        }
        handle(*event);
    }
    // Rebuilt on every poll and not only when a heartbeat arrives, because the text is also given
    // the current time. An empty description means there is no open connection.
    if (!connected_description_.isEmpty() && heartbeat_) {
        status_label_->setText(
            status_line(connected_description_, *heartbeat_, services_.clock.now()));
    }
    plot_->advance();
    // The second half of an orderly close. With the worker gone, close() runs closeEvent() again,
    // which now accepts, and the return leaves the timer unarmed.
    if (closing_ && !worker_) {
        finished_ = true;
        close();
        return;
    }
    poll_timer_.start();
}

void SimulatorWindow::handle(const Event& event) {
    const QString text = QString::fromStdString(event_text(event));
    switch (event.kind) {
        case EventKind::Opened:
            on_opened(text);
            return;
        case EventKind::State:
            // A State event holds one of two records: RadioState for the TS-2000 and SidesState
            // for the others. Both are reduced to the same pair of frequencies and set counters
            // for the plot.
            if (const auto* state = std::get_if<RadioState>(&event.data)) {
                state_label_->setText(state_line(*state));
                plot_state({{state->rx, state->tx}, state->frequency_sets});
            }
            if (const auto* sides = std::get_if<SidesState>(&event.data)) {
                state_label_->setText(state_line(*sides));
                plot_state({sides->frequencies, sides->frequency_sets});
            }
            return;
        case EventKind::Log:
            if (const auto* line = std::get_if<std::string>(&event.data)) {
                // The worker logs this line just before it applies a manual change and then
                // publishes the state. Remembering it marks the next State event as the user's
                // doing. The "or" keeps the mark if other log lines come in between.
                manual_pending_ = manual_pending_ || *line == LOCAL_CHANGE_LINE;
            }
            add_log(text);
            return;
        case EventKind::Heartbeat:
            if (const auto* beat = std::get_if<Heartbeat>(&event.data)) {
                heartbeat_ = *beat;
            }
            return;
        case EventKind::Error:
            on_error(text);
            return;
        case EventKind::Closed:
            on_closed();
            return;
    }
}

// The mark is used up by one reading. After a manual change the first state is drawn as manual,
// and the next, say after a controller's command, as the controller's again.
void SimulatorWindow::plot_state(const SidesReading& reading) {
    plot_->take(reading, manual_pending_ ? PointKind::Manual : PointKind::Controller);
    manual_pending_ = false;
}

void SimulatorWindow::on_opened(const QString& description) {
    // The port is open, so the start-up attempt has succeeded. A failure from now on is shown in a
    // dialog and no longer goes to the start-up callback.
    start_connect_pending_ = false;
    manual_pending_ = false;
    plot_->restart();
    connected_description_ = description;
    heartbeat_ = Heartbeat{services_.clock.now(), std::nullopt, 0, 0, 0};
    status_label_->setText(utf8(text::CONNECTED_PREFIX) + description);
    add_log(description);
    connect_button_->setText(utf8(text::DISCONNECT));
    // If the window is already closing, the stop has been requested and the button must not come
    // back to life.
    connect_button_->setEnabled(!closing_);
    set_apply_enabled(true);
}

void SimulatorWindow::on_error(const QString& message) {
    add_log(utf8(text::ERROR_PREFIX) + message);
    if (start_connect_pending_ && services_.start_failed) {
        // Only stored here. "Closed" follows every error, and on_closed() passes the message on
        // once the thread has ended, so the callback does not run with a live worker.
        start_failure_ = message;
        return;
    }
    if (!closing_) {
        services_.dialogs.error(utf8(text::SERIAL_TITLE), message, this);
    }
}

// The single place where a worker is let go, reached after a requested stop and after a failure
// alike. The pointer must be reset before the controls are enabled, since the other methods take a
// non-null worker to mean that the radio is in use.
void SimulatorWindow::on_closed() {
    if (worker_) {
        worker_->wait();  // "closed" is the worker's last act, so this returns at once
        worker_.reset();
    }
    connected_description_.clear();
    heartbeat_.reset();
    status_label_->setText(utf8(text::DISCONNECTED));
    connect_button_->setText(utf8(text::CONNECT));
    connect_button_->setEnabled(true);
    set_apply_enabled(false);
    set_line_controls_enabled(true);
    // Still pending means the worker ended without "opened" having been handled, so the start-up
    // connect failed.
    if (start_connect_pending_ && services_.start_failed) {
        start_connect_pending_ = false;
        services_.start_failed(start_failure_);
    }
}

// Locks what the worker took a copy of or is using, so the window cannot show settings that differ
// from the running connection.
void SimulatorWindow::set_line_controls_enabled(bool enabled) {
    for (QWidget* control :
         std::array<QWidget*, 6>{port_chooser_, speed_chooser_, refresh_button_,
                                 response_delay_box_, char_delay_box_, radio_chooser_}) {
        control->setEnabled(enabled);
    }
    faults_box_->set_fields_enabled(enabled);
    // The CI-V address and the switches need both an idle line and an Icom model, so with a
    // TS-2000 chosen they stay off even when the rest is enabled.
    const bool icom_line = enabled && radios_.icom(model_) != nullptr;
    for (QWidget* control :
         std::array<QWidget*, 3>{civ_address_, echo_switch_, transceive_switch_}) {
        control->setEnabled(icom_line);
    }
}

void SimulatorWindow::choose_radio(radios::RadioModel model) {
    if (worker_) {
        // The list goes back to the radio being played; nothing else is touched, since the
        // worker owns the radio's state until it ends.
        radio_chooser_->setCurrentIndex(radio_chooser_->findData(static_cast<int>(model_)));
        return;
    }
    model_ = model;
    show_radio();
}

// Brings every model-dependent control in line with `model_`. It overwrites the speed, the address
// and both switches, so values meant to last have to be set after this call.
void SimulatorWindow::show_radio() {
    const radios::ModelInfo& info = radios::model_info(model_);
    setWindowTitle(model_ == radios::RadioModel::Ts2000 ? utf8(text::WINDOW_TITLE)
                                                        : window_title(info));
    radio_chooser_->setCurrentIndex(radio_chooser_->findData(static_cast<int>(model_)));
    speed_chooser_->clear();
    for (const int speed : info.baud_rates) {
        // The number is stored as item data as well as text; connecting reads the data, so the
        // worker gets it without parsing the label.
        speed_chooser_->addItem(QString::number(speed), speed);
    }
    speed_chooser_->setCurrentText(QString::number(info.default_baud));
    const civ::IcomRadio* radio = radios_.icom(model_);
    civ_address_->setText(radio ? QString::fromStdString(civ_address_text(radio->options().address))
                                : QString());
    // Switches that do not apply to the radio show off.
    echo_switch_->setChecked(radio && radio->options().echo);
    transceive_switch_->setChecked(radio && radio->options().transceive);
    state_label_->setText(utf8(model_ == radios::RadioModel::Ts2000
                                   ? text::INITIAL_STATE_LINE
                                   : text::OTHER_INITIAL_STATE_LINE));
    show_manual_rows();
    // Runs last because whether the CI-V fields are enabled depends on the model as well as on the
    // worker.
    set_line_controls_enabled(!worker_);
}

// The rows' captions and modes follow the radio; the entries start from its state, which the
// window may read while no worker runs.
void SimulatorWindow::show_manual_rows() {
    static constexpr std::array<const char*, 2> TS2000_CAPTIONS{text::RX_CAPTION, text::TX_CAPTION};
    const radios::ModelInfo& info = radios::model_info(model_);
    const StateRecord record = radios_.served(model_).state();
    std::array<QString, 2> names;
    for (std::size_t side = 0; side < rows_.size(); ++side) {
        ManualRow& row = rows_[side];
        const QString caption =
            model_ == radios::RadioModel::Ts2000
                ? utf8(TS2000_CAPTIONS[side])
                : QString::fromUtf8(info.side_names[side].data(),
                                    static_cast<qsizetype>(info.side_names[side].size()));
        row.caption->setText(caption);
        row.frequency->setAccessibleName(caption);
        // Both rows' choosers are named by their "Mode" captions; the description tells a
        // screen reader whose mode it is.
        row.mode->setAccessibleDescription(caption + QStringLiteral(": ") + utf8(MODE_CAPTION));
        names[side] = caption;
        row.mode->clear();
        for (const radios::ModeEntry& mode : info.modes) {
            row.mode->addItem(
                QString::fromUtf8(mode.name.data(), static_cast<qsizetype>(mode.name.size())),
                mode.code);
        }
        const int index = static_cast<int>(side);
        row.frequency->setText(
            QString::number(static_cast<qlonglong>(side_frequency(record, index))));
        // The lookup goes by the model's mode code. A code missing from its table gives -1, which
        // leaves the chooser with nothing selected.
        row.mode->setCurrentIndex(row.mode->findData(side_mode(record, index)));
    }
    // Another radio's sides are other sides: its plot starts empty.
    if (plot_->side_names() != names) {
        plot_->clear();
        plot_->restart();
        plot_->set_side_names(names[0], names[1]);
    }
}

// A connect asked for at start-up reports its refusal through the callback, if one was given, and
// opens no dialog; the title is dropped then. Clearing the flag first makes sure that later
// attempts by hand use the dialog.
void SimulatorWindow::refuse_connect(const QString& title, const QString& message) {
    if (start_connect_pending_ && services_.start_failed) {
        start_connect_pending_ = false;
        services_.start_failed(message);
        return;
    }
    services_.dialogs.error(title, message, this);
}

// Only fills in the fields. They are read when a connection is started, so one already running
// keeps the faults it began with.
void SimulatorWindow::set_faults(const WorkerFaults& faults) {
    faults_box_->show_faults(faults);
}

// The radio comes first because choosing it resets the speed, address and echo that the later
// options override. Connecting comes last, since it reads all of these controls.
void SimulatorWindow::apply_start_options(const StartOptions& options) {
    choose_radio(options.radio);
    if (options.port) {
        // Stored before refresh(), which adds the name to the list if the system does not report
        // it. Only then can the chooser select it.
        named_port_ = QString::fromStdString(*options.port);
        refresh();
        port_chooser_->setCurrentText(named_port_);
    }
    if (options.speed) {
        // The chooser is not editable, so a speed the model does not offer matches no item and the
        // model's default stays selected.
        speed_chooser_->setCurrentText(QString::number(*options.speed));
    }
    if (options.civ_address) {
        civ_address_->setText(QString::fromStdString(civ_address_text(*options.civ_address)));
    }
    if (options.echo) {
        echo_switch_->setChecked(*options.echo);
    }
    if (options.connect) {
        // Set before the call, because a check that fails inside it is reported through
        // refuse_connect(), which looks at this flag.
        start_connect_pending_ = true;
        connect_or_disconnect();
    }
}

void SimulatorWindow::set_apply_enabled(bool enabled) {
    for (const ManualRow& row : rows_) {
        row.apply->setEnabled(enabled);
    }
}

// The first request is turned down and only asks the worker to stop, so the GUI thread does not
// block while a reply is being cut short. poll() closes the window for good once no worker is
// left, and that second call finds `finished_` set.
void SimulatorWindow::closeEvent(QCloseEvent* event) {
    if (finished_) {
        event->accept();
        return;
    }
    closing_ = true;
    stop_.set();
    connect_button_->setEnabled(false);
    event->ignore();
}

}  // namespace rigmock
