// The main window: its layout, the busy state, the TEST MAIL rule, the language and the close path.
#include "configurator/window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <algorithm>
#include <exception>
#include <utility>

#include "configurator/i18n_widgets/widget_walk.h"
#include "configurator/i18n_widgets/window_dialogs.h"
#include "configurator/i18n_widgets/window_texts.h"
#include "configurator/window/layout_helpers.h"
#include "configurator/window/logging_editor.h"
#include "configurator/window/pc_settings.h"
#include "configurator/window/program_state.h"
#include "configurator/window/scrollable_tab.h"
#include "core/common/failures.h"
#include "core/i18n/translator.h"
#include "core/store/ini_file.h"
#include "core/store/ini_keys.h"
#include "core/store/window_position.h"
#include "serial/port_description.h"
#include "serial/port_items.h"
#include "serial/port_order.h"
#include "serial/port_selection.h"

namespace kavrel::window {
namespace {

using operations::Exchange;

// Assembles the main window from a port bar, a notebook of pages, a button row and a status line,
// and decides when its actions may run. LOAD, SAVE and TEST MAIL call handlers set from outside;
// the progress of an exchange comes back through exchange_started, exchange_result and
// exchange_finished, which update the buttons, the status line and the page parts. While a handler
// runs, a request to close is only remembered. The close itself settles unsaved changes, writes
// the settings file, removes the logging editors and then emits close_completed.
struct ExchangeCaption {
    Exchange exchange;
    QString caption;       // source text
    QString busy_caption;  // source text, shown while the button's exchange runs
};

const std::array<ExchangeCaption, 3>& exchange_captions() {
    static const std::array<ExchangeCaption, 3> texts{{
        {Exchange::Load, QStringLiteral("LOAD"), QStringLiteral("読込中...")},
        {Exchange::Save, QStringLiteral("SAVE"), QStringLiteral("保存中...")},
        {Exchange::TestMail, QStringLiteral("TEST MAIL"), QStringLiteral("送信中...")},
    }};
    return texts;
}

constexpr int LIST_CHARACTERS = 12;
constexpr int BUTTON_CHARACTERS = 9;
constexpr int TEST_MAIL_BUTTON_CHARACTERS = 11;
constexpr int EDGE_PAD = 12;
constexpr int PORT_BAR_COLUMNS = 6;
// Shown under the port bar while no listed port may be the unit's.
const QString NO_UNIT_NOTICE = QStringLiteral("No Kavrel unit found: plug it in and press Refresh");
constexpr char NO_UNIT_COLOUR[] = "#b03000";
const QString ERROR_TITLE = QStringLiteral("ERROR");

QPushButton* make_button(QWidget* parent, const QString& caption, const char* name,
                         int characters) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumWidth(characters_wide(button, characters));
    return button;
}

QComboBox* make_list(QWidget* parent, const char* name) {
    auto* list = character_wide_list(parent, LIST_CHARACTERS);
    list->setObjectName(QString::fromLatin1(name));
    i18n::mark_live_value(list);
    return list;
}

}  // namespace

// Each function is moved out of seams once, while hidden_pages is left in place and can still be
// read further down.
MainWindow::MainWindow(ProgramState& state, WindowDialogs& dialogs, WindowSeams seams)
    : state_(state),
      dialogs_(dialogs),
      list_ports_(std::move(seams.list_ports)),
      is_device_port_(std::move(seams.is_device_port)),
      page_builders_(std::move(seams.page_builders)) {
    status_line_ = new StatusLine(this, std::move(seams.now));
    setObjectName(QStringLiteral("main_window"));
    setWindowTitle(APP_TITLE);
    resize(WINDOW_WIDTH, WINDOW_HEIGHT);
    setMinimumSize(WINDOW_MIN_WIDTH, WINDOW_MIN_HEIGHT);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // Row 0 is the port bar, 1 the notebook, 2 the button row and 3 the status line; only the
    // notebook's row takes extra height.
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    build_port_bar(grid);
    build_notebook(grid);
    // The first page is the one the window opens on; the others may wait for the first frame.
    build_pages(0, 1);
    if (seams.hidden_pages == HiddenPages::BuiltWithWindow) {
        build_pages(1, PAGE_COUNT);
    }
    build_button_row(grid);
    grid->addWidget(status_line_, 3, 0);
    // Connected only after the tabs and buttons exist: adding the first tab already emits
    // currentChanged, and update_mail_button needs the button that build_button_row creates.
    connect(notebook_, &QTabWidget::currentChanged, this, [this] { update_mail_button(); });
    connect(this, &MainWindow::display_language_changed, this, &MainWindow::apply_ui_language);
}

MainWindow::~MainWindow() = default;

void MainWindow::build_port_bar(QGridLayout* grid) {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("port_bar"));
    auto* bar_grid = new QGridLayout(bar);
    bar_grid->setContentsMargins(EDGE_PAD, EDGE_PAD, EDGE_PAD, 8);
    bar_grid->setColumnStretch(5, 1);

    auto* port_caption = new QLabel(QStringLiteral("COM Port"), bar);
    port_caption->setContentsMargins(0, 0, 8, 0);
    port_combo_ = make_list(bar, "port_combo");
    port_caption->setBuddy(port_combo_);

    auto* language_caption = new QLabel(QStringLiteral("Language"), bar);
    language_caption->setContentsMargins(EDGE_PAD, 0, 6, 0);
    ui_language_combo_ = make_list(bar, "ui_language_combo");
    ui_language_combo_->addItems({i18n::JAPANESE, i18n::ENGLISH});
    ui_language_combo_->setCurrentText(state_.display_language);
    language_caption->setBuddy(ui_language_combo_);

    refresh_button_ = new QPushButton(QStringLiteral("Refresh"), bar);
    refresh_button_->setObjectName(QStringLiteral("refresh_button"));

    bar_grid->addWidget(port_caption, 0, 0);
    bar_grid->addWidget(port_combo_, 0, 1, Qt::AlignLeft);
    bar_grid->addWidget(language_caption, 0, 2);
    bar_grid->addWidget(ui_language_combo_, 0, 3);
    auto* refresh_cell = new QHBoxLayout;
    refresh_cell->setContentsMargins(EDGE_PAD, 0, 0, 0);
    refresh_cell->addWidget(refresh_button_);
    bar_grid->addLayout(refresh_cell, 0, 4);
    // The empty last column takes the extra width, so the bar's widgets stay together.
    bar_grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 5);
    note(bar, 1, QStringLiteral("PC ↔ ESP32-S3 settings connection (115200 bps)."),
         PORT_BAR_COLUMNS);
    note(bar, 2, QStringLiteral("Language changes this PC application's display only."),
         PORT_BAR_COLUMNS);
    no_unit_notice_ = note(bar, 3, NO_UNIT_NOTICE, PORT_BAR_COLUMNS);
    no_unit_notice_->setObjectName(QStringLiteral("no_unit_notice"));
    no_unit_notice_->setStyleSheet(QStringLiteral("color: %1;").arg(NO_UNIT_COLOUR));
    // Stays hidden until show_ports has a list of ports to judge.
    no_unit_notice_->hide();
    grid->addWidget(bar, 0, 0);

    connect(refresh_button_, &QPushButton::clicked, this, &MainWindow::refresh_ports);
    // activated fires only when the user picks an entry, so the setCurrentText calls here and in
    // change_ui_language do not start another language change.
    connect(ui_language_combo_, &QComboBox::activated, this,
            [this](int index) { change_ui_language(ui_language_combo_->itemText(index)); });
}

void MainWindow::build_notebook(QGridLayout* grid) {
    notebook_ = new QTabWidget(this);
    notebook_->setObjectName(QStringLiteral("notebook"));
    for (std::size_t index = 0; index < PAGE_COUNT; ++index) {
        auto* page = new ScrollableTab(notebook_);
        page->setObjectName(QString::fromLatin1(TAB_LABELS[index].name));
        tab_pages_[index] = page;
        notebook_->addTab(page, QString::fromLatin1(TAB_LABELS[index].caption));
    }
    auto* cell = new QHBoxLayout;
    cell->setContentsMargins(EDGE_PAD, 0, EDGE_PAD, 0);
    cell->addWidget(notebook_);
    grid->addLayout(cell, 1, 0);
}

void MainWindow::build_pages(std::size_t first, std::size_t end) {
    for (std::size_t index = first; index < end; ++index) {
        // Taking the builder empties its slot, so a page is built at most once even if its range
        // is asked for again. hidden_pages_pending relies on this: a slot that still holds a
        // builder is a page still to be built.
        const PageBuilder builder = std::exchange(page_builders_[index], nullptr);
        if (!builder) {
            continue;
        }
        // A builder may return no part, so positions in page_parts_ do not correspond to page
        // indexes.
        if (auto part = builder(*tab_pages_[index], *this)) {
            page_parts_.push_back(std::move(part));
        }
    }
}

bool MainWindow::hidden_pages_pending() const {
    return std::any_of(page_builders_.begin(), page_builders_.end(),
                       [](const PageBuilder& builder) { return static_cast<bool>(builder); });
}

void MainWindow::build_hidden_pages() {
    if (!hidden_pages_pending()) {
        return;
    }
    build_pages(1, PAGE_COUNT);
    // Nothing can have changed the first page's fields yet (this runs before any input), so
    // filling the defaults again only reaches the new fields.
    set_default_values();
    // The widgets and parts just added missed any earlier language call, so the whole window is
    // translated again.
    apply_ui_language();
    update_mail_button();
}

void MainWindow::build_button_row(QGridLayout* grid) {
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("button_row"));
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(8, EDGE_PAD, 8, EDGE_PAD);
    buttons->setSpacing(8);  // 4 pixels on each side of each button
    load_button_ = make_button(row, QStringLiteral("LOAD"), "load_button", BUTTON_CHARACTERS);
    save_button_ = make_button(row, QStringLiteral("SAVE"), "save_button", BUTTON_CHARACTERS);
    test_mail_button_ = make_button(row, QStringLiteral("TEST MAIL"), "test_mail_button",
                                    TEST_MAIL_BUTTON_CHARACTERS);
    logging_button_ =
        make_button(row, QStringLiteral("LOGGING"), "logging_button", BUTTON_CHARACTERS);
    close_button_ = make_button(row, QStringLiteral("CLOSE"), "close_button", BUTTON_CHARACTERS);
    // Must run before the loop below, which adds the backup_button_ created in it.
    build_backup_menu(row);
    buttons->addStretch();
    for (auto* button : {load_button_, save_button_, test_mail_button_, backup_button_,
                         logging_button_, close_button_}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    grid->addWidget(row, 2, 0);
    for (const auto& text : exchange_captions()) {
        // exchange_started replaces a button's style sheet with the busy background; this copy is
        // what exchange_finished puts back. The index is the numeric value of the Exchange, not
        // the position in exchange_captions.
        default_button_styles_[static_cast<std::size_t>(text.exchange)] =
            exchange_button(text.exchange)->styleSheet();
    }

    // The lambdas read handlers_ at the moment of the click, so set_exchange_handlers may be
    // called after the window is built.
    connect(load_button_, &QPushButton::clicked, this,
            [this] { run_button_handler(handlers_.load); });
    connect(save_button_, &QPushButton::clicked, this,
            [this] { run_button_handler(handlers_.save); });
    connect(test_mail_button_, &QPushButton::clicked, this,
            [this] { run_button_handler(handlers_.test_mail); });
    connect(logging_button_, &QPushButton::clicked, this, [this] { open_logging_editor(); });
    connect(close_button_, &QPushButton::clicked, this, &MainWindow::close_application);
}

void MainWindow::build_backup_menu(QWidget* row) {
    backup_button_ = make_button(row, BACKUP_CAPTION, "backup_button", BUTTON_CHARACTERS);
    auto* menu = new QMenu(backup_button_);
    menu->setObjectName(QStringLiteral("backup_menu"));
    save_backup_action_ = menu->addAction(SAVE_BACKUP_ACTION);
    save_backup_action_->setObjectName(QStringLiteral("save_backup_action"));
    open_backup_action_ = menu->addAction(OPEN_BACKUP_ACTION);
    open_backup_action_->setObjectName(QStringLiteral("open_backup_action"));
    menu->addSeparator();
    // Passwords go into a backup only when asked for, each time the program runs.
    include_passwords_action_ = menu->addAction(INCLUDE_PASSWORDS_ACTION);
    include_passwords_action_->setObjectName(QStringLiteral("include_passwords_action"));
    include_passwords_action_->setCheckable(true);
    backup_button_->setMenu(menu);
    connect(save_backup_action_, &QAction::triggered, this, [this] {
        // Calling an empty std::function would throw, hence the first test. The second refuses the
        // action during an exchange, whatever state the menu button is in.
        if (backup_handlers_.save && !busy_) {
            backup_handlers_.save(include_passwords_action_->isChecked());
        }
    });
    connect(open_backup_action_, &QAction::triggered, this, [this] {
        if (backup_handlers_.open && !busy_) {
            backup_handlers_.open();
        }
    });
}

void MainWindow::set_backup_handlers(BackupHandlers handlers) {
    backup_handlers_ = std::move(handlers);
}

// The key's numeric value is the tab index, so PageKey and TAB_LABELS must keep the same order.
ScrollableTab& MainWindow::tab_page(PageKey key) const {
    return *tab_pages_[static_cast<std::size_t>(key)];
}

void MainWindow::set_exchange_handlers(ExchangeHandlers handlers) {
    handlers_ = std::move(handlers);
}

QPushButton* MainWindow::exchange_button(Exchange exchange) const {
    switch (exchange) {
        case Exchange::Load:
            return load_button_;
        case Exchange::Save:
            return save_button_;
        case Exchange::TestMail:
            return test_mail_button_;
    }
    return load_button_;
}

QString MainWindow::selected_port() const {
    return port_combo_->currentText();
}

// Does nothing without a handler or while an exchange is running. If the user closes the window
// during the handler, close_application finds a count of 1, sets close_requested_ and returns;
// once the count is back to 0, the close is started again from here.
void MainWindow::run_button_handler(const std::function<void()>& handler) {
    if (!handler || busy_) {
        return;
    }
    // Events pumped by the exchange may ask to close the window; the handler below still uses
    // it, so the close waits until the handler has returned.
    ++running_exchanges_;
    handler();
    --running_exchanges_;
    if (running_exchanges_ == 0 && close_requested_) {
        // Cleared before the call, so that a close the user then cancels is not repeated after the
        // next exchange.
        close_requested_ = false;
        close_application();
    }
}

void MainWindow::exchange_started(Exchange exchange) {
    for (const auto& part : page_parts_) {
        part->exchange_started(exchange);
    }
    set_busy(true);
    // Only the button of the running exchange gets the busy caption and background; the other two
    // are merely disabled by set_busy.
    for (const auto& text : exchange_captions()) {
        if (text.exchange != exchange) {
            continue;
        }
        auto* widget = exchange_button(exchange);
        widget->setText(i18n::window_translate(text.busy_caption, state_.display_language));
        widget->setStyleSheet(QStringLiteral("background-color: %1;").arg(BUSY_BACKGROUND));
        widget->setEnabled(false);
    }
    // Draw now: the port's open wait that follows processes no events.
    repaint();
}

void MainWindow::exchange_stage(const operations::StageReport& report) {
    status_line_->show_stage(report);
}

void MainWindow::exchange_result(const operations::ExchangeResult& result) {
    // Kept for settle_unsaved_changes, which reads it after the SAVE handler has returned.
    last_result_ = result;
    // The baseline is the port of the last LOAD or SAVE that succeeded, or of a SAVE that was
    // partly stored. After a LOAD from COM3 it is COM3; a TEST MAIL or a failed exchange leaves it
    // as it was.
    const bool general_stored = result.exchange == Exchange::Save &&
                                result.outcome == operations::ExchangeOutcome::PartlySaved;
    if ((result.outcome == operations::ExchangeOutcome::Succeeded &&
         result.exchange != Exchange::TestMail) ||
        general_stored) {
        baseline_port_ = result.port;
    }
    status_line_->show_result(result);
    for (const auto& part : page_parts_) {
        part->exchange_result(result);
    }
}

void MainWindow::field_refused(const QString& field) {
    for (const auto& part : page_parts_) {
        part->field_refused(field);
    }
}

// SAVE asks first when there is no baseline port or another port is selected: with a baseline of
// COM3, saving to COM3 passes and saving to COM4 asks. LOAD asks when the form has unsaved
// changes, and TEST MAIL passes without a question. Any answer other than Yes declines.
bool MainWindow::exchange_approved(Exchange exchange) {
    if (exchange == Exchange::Save &&
        (baseline_port_.isEmpty() || baseline_port_ != selected_port())) {
        return dialogs_.ask_choice({QUESTION_TITLE,
                                    SAVE_WITHOUT_BASELINE_QUESTION,
                                    {Choice::Yes, Choice::No},
                                    Choice::No},
                                   this) == Choice::Yes;
    }
    if (exchange == Exchange::Load && isWindowModified()) {
        return dialogs_.ask_choice({QUESTION_TITLE,
                                    LOAD_OVER_CHANGES_QUESTION,
                                    {Choice::Yes, Choice::No},
                                    Choice::No},
                                   this) == Choice::Yes;
    }
    return true;
}

void MainWindow::set_unsaved_changes(bool modified) {
    if (modified == isWindowModified()) {
        return;
    }
    // The title holds the marker's place whenever the marker shows.
    if (modified) {
        // Qt warns when a window is marked modified while its title lacks the placeholder, so the
        // title changes first here and last when the mark is cleared.
        apply_title(true);
        setWindowModified(true);
    } else {
        setWindowModified(false);
        apply_title(false);
    }
}

// The state is a parameter because set_unsaved_changes sets the title before the window's own flag
// has changed.
void MainWindow::apply_title(bool modified) {
    // The marker's place is in the title only while it shows, so the plain title reads as ever.
    const QString marker = modified ? MODIFIED_PLACEHOLDER : QString();
    const bool japanese = state_.display_language == i18n::JAPANESE;
    setWindowTitle(APP_TITLE + marker + (japanese ? JAPANESE_TITLE_SUFFIX : QString()));
}

void MainWindow::exchange_finished() {
    status_line_->exchange_over();
    for (const auto& text : exchange_captions()) {
        auto* widget = exchange_button(text.exchange);
        widget->setText(text.caption);
        widget->setStyleSheet(default_button_styles_[static_cast<std::size_t>(text.exchange)]);
        widget->setEnabled(true);
    }
    set_busy(false);
    for (const auto& text : exchange_captions()) {
        exchange_button(text.exchange)
            ->setText(i18n::window_translate(text.caption, state_.display_language));
    }
    update_mail_button();
}

// busy_ is set first because update_mail_button reads it. That call must also come last: the loop
// enables TEST MAIL along with the others, and the mail rule then takes it back unless the Mail
// page is showing.
void MainWindow::set_busy(bool busy) {
    busy_ = busy;
    for (const auto& part : page_parts_) {
        part->set_exchange_controls_enabled(!busy);
    }
    for (auto* button : {load_button_, save_button_, test_mail_button_}) {
        button->setEnabled(!busy);
    }
    // A backup laid over the form would mix with what a running exchange puts into it.
    backup_button_->setEnabled(!busy);
    update_mail_button();
}

// Has to run after every change of tab or busy state, since the button's state depends on both.
void MainWindow::update_mail_button() {
    const bool mail_showing = notebook_->currentWidget() == &tab_page(PageKey::Mail);
    test_mail_button_->setEnabled(!busy_ && mail_showing);
}

// The current selection is passed on as the preferred port, so that a refresh can keep it.
void MainWindow::refresh_ports() {
    show_ports(list_ports_(), port_combo_->currentText());
}

// The saved port is selected only if it is present now; otherwise the selection stays as it is. If
// the port was plugged in after the list was filled, findText gives -1 and the list is filled
// again first. The final call sets the index directly, whatever port show_ports chose.
void MainWindow::select_saved_port() {
    const QString saved = saved_port_from(state_.config);
    if (saved.isEmpty()) {
        return;
    }
    const QList<serial::PortRecord> ports = list_ports_();
    if (!serial::port_names(ports).contains(saved)) {
        return;
    }
    if (port_combo_->findText(saved) < 0) {
        show_ports(ports, saved);
    }
    port_combo_->setCurrentIndex(port_combo_->findText(saved));
}

void MainWindow::fill_ports_at_start() {
    show_ports(list_ports_(), saved_port_from(state_.config));
}

void MainWindow::show_ports(const QList<serial::PortRecord>& ports, const QString& preferred) {
    // Remembered so that apply_ui_language can show the same ports in another language without
    // listing them again.
    shown_ports_ = ports;
    const QString language = state_.display_language;
    // Only the text for a port without details is ours to translate; the rest is the system's.
    serial::fill_port_items(
        *port_combo_->model(), ports, [&language](const serial::PortRecord& port) {
            const QString text = serial::describe_port(port);
            return text == serial::PORT_WITHOUT_DETAILS ? i18n::window_translate(text, language)
                                                        : text;
        });
    const QStringList names = serial::port_names(ports);
    // The index is a position among the port names, so the list's rows must be in the same order.
    // A name that is not found gives -1, which leaves nothing selected and makes selected_port
    // empty.
    port_combo_->setCurrentIndex(static_cast<int>(
        names.indexOf(serial::select_device_port(ports, preferred, is_device_port_))));
    // Without a device test the notice stays hidden. With one, an empty list also shows it,
    // because none_of is true when there is nothing to check.
    no_unit_notice_->setVisible(is_device_port_ &&
                                std::none_of(ports.begin(), ports.end(), is_device_port_));
}

void MainWindow::set_default_values() {
    for (const auto& part : page_parts_) {
        part->set_default_values();
    }
}

void MainWindow::apply_ui_language() {
    const QString& language = state_.display_language;
    i18n::translate_widgets(this, language, state_.first_texts);
    for (const auto& part : page_parts_) {
        part->apply_language(language);
    }
    for (std::size_t index = 0; index < PAGE_COUNT; ++index) {
        // Translation starts from the source caption, not from the text now on the tab, so the
        // language can be switched back and forth. The menu actions below do the same.
        notebook_->setTabText(
            static_cast<int>(index),
            i18n::window_translate(QString::fromLatin1(TAB_LABELS[index].caption), language));
    }
    // The text for a port without details depends on the language, so the items are filled again,
    // with the current port as the preferred one.
    show_ports(shown_ports_, port_combo_->currentText());
    status_line_->apply_language(language);
    // The menu is a window of its own, which the caption walk leaves alone.
    save_backup_action_->setText(i18n::window_translate(SAVE_BACKUP_ACTION, language));
    open_backup_action_->setText(i18n::window_translate(OPEN_BACKUP_ACTION, language));
    include_passwords_action_->setText(i18n::window_translate(INCLUDE_PASSWORDS_ACTION, language));
    apply_title(isWindowModified());
}

void MainWindow::change_ui_language(const QString& language) {
    // Must be set before the signal, because apply_ui_language takes the language from state_ and
    // not from the signal's argument. Open logging editors receive it through the argument. If the
    // write below fails, the error is shown and the new language stays in use.
    state_.display_language = language;
    if (ui_language_combo_->currentText() != language) {
        ui_language_combo_->setCurrentText(language);
    }
    emit display_language_changed(language);
    try {
        write_settings_ini();
    } catch (const std::exception& failure) {
        dialogs_.error(ERROR_TITLE, failure_text(failure), this);
    }
}

// Everything is gathered in the config first and the file is written last. Parts are asked after
// the window's own values, and a page not built yet has no part to ask. Failures are thrown on to
// the caller, which shows them.
void MainWindow::write_settings_ini() {
    compose_pc_settings(state_.config, {port_combo_->currentText(), state_.display_language, pos(),
                                        state_.logging_vars.trimmed()});
    for (const auto& part : page_parts_) {
        part->store_settings(state_.config);
    }
    store::save_file(state_.config, state_.settings_path);
}

// Returns false and leaves the window where it is when no position is stored, so the caller can
// tell the two cases apart.
bool MainWindow::restore_window_position() {
    const auto stored = store::read_position(state_.config, store::SECTION_WINDOW_SETUP);
    if (!stored) {
        return false;
    }
    move(*stored);
    return true;
}

// Each call opens another editor; they stay in step through the shared logging values. The main
// window is the parent, and the language signal re-captions an editor for as long as it exists.
LoggingEditor* MainWindow::open_logging_editor() {
    auto* editor = new LoggingEditor(this, state_, dialogs_, [this] { write_settings_ini(); });
    connect(this, &MainWindow::display_language_changed, editor, &LoggingEditor::apply_language);
    editor->show();
    return editor;
}

// A running exchange, a cancelled question or a failed write each ends the attempt with the window
// still open and closed_ false, so the user can try again. Once closed_ is set, further calls do
// nothing and close_completed is not emitted twice.
void MainWindow::close_application() {
    if (closed_) {
        return;
    }
    if (running_exchanges_ > 0) {
        close_requested_ = true;
        return;
    }
    if (!settle_unsaved_changes()) {
        return;
    }
    try {
        write_settings_ini();
    } catch (const std::exception& failure) {
        dialogs_.error(ERROR_TITLE, CLOSE_FAILED + u'\n' + failure_text(failure), this);
        return;
    }
    closed_ = true;
    // The editors go with the main window, without recording their positions.
    qDeleteAll(findChildren<LoggingEditor*>(Qt::FindDirectChildrenOnly));
    // The window is hidden and not closed here, because close() would lead back through closeEvent
    // into this method.
    hide();
    emit close_completed();
}

// Answers whether the close may go on. Without changes or after Discard it may; after Cancel, or
// when no SAVE handler is set, it may not.
bool MainWindow::settle_unsaved_changes() {
    if (!isWindowModified()) {
        return true;
    }
    const Choice choice = dialogs_.ask_choice({QUESTION_TITLE,
                                               CLOSE_WITH_CHANGES_QUESTION,
                                               {Choice::Save, Choice::Discard, Choice::Cancel},
                                               Choice::Cancel},
                                              this);
    if (choice == Choice::Discard) {
        return true;
    }
    if (choice != Choice::Save || !handlers_.save) {
        return false;
    }
    // The window closes only on a SAVE that stored and confirmed everything.
    last_result_.reset();
    // Raising the count makes close_application postpone any close requested while the handler
    // runs. Such a request is dropped afterwards, since this close is already under way.
    ++running_exchanges_;
    handlers_.save();
    --running_exchanges_;
    close_requested_ = false;
    // A partly saved result is not enough, so the window then stays open with its changes.
    return last_result_ && last_result_->exchange == Exchange::Save &&
           last_result_->outcome == operations::ExchangeOutcome::Succeeded;
}

// The title bar's close takes the same path as the CLOSE button. During an exchange closed_ is
// still false, so the event is ignored and run_button_handler closes the window later.
void MainWindow::closeEvent(QCloseEvent* event) {
    close_application();
    if (closed_) {
        event->accept();
        return;
    }
    event->ignore();
}

}  // namespace kavrel::window
