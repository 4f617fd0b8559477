// The main window of Kavrel_Configurator: port bar, five pages, button row, busy state, close path.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "configurator/window/pages.h"
#include "configurator/window/status_line.h"
#include "core/operations/exchange.h"
#include "serial/port_record.h"
#include "serial/port_selection.h"

class QAction;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QTabWidget;

namespace kavrel {
class WindowDialogs;
}

namespace kavrel::window {

class LoggingEditor;
class ScrollableTab;
struct ProgramState;

inline const QString APP_TITLE = QStringLiteral("Kavrel Configurator");
inline const QString JAPANESE_TITLE_SUFFIX = QStringLiteral(" - 設定");
inline const QString BUSY_BACKGROUND = QStringLiteral("#ccffcc");
inline const QString CLOSE_FAILED = QStringLiteral("settings.iniを保存できませんでした。");
// The title's place for Qt's modified marker, which shows "*" while the form has unsaved changes.
inline const QString MODIFIED_PLACEHOLDER = QStringLiteral("[*]");
inline const QString QUESTION_TITLE = QStringLiteral("Kavrel");
inline const QString SAVE_WITHOUT_BASELINE_QUESTION = QStringLiteral(
    "No settings were loaded from this unit in this session. SAVE will replace all of the unit's "
    "settings with the values in this window. Save anyway?");
inline const QString LOAD_OVER_CHANGES_QUESTION = QStringLiteral(
    "The changes in this window are not saved to the unit. LOAD will replace them with the "
    "unit's settings. Load anyway?");
inline const QString CLOSE_WITH_CHANGES_QUESTION = QStringLiteral(
    "The changes in this window are not saved to the unit. Save them before closing?");
inline constexpr int WINDOW_WIDTH = 560;
inline constexpr int WINDOW_HEIGHT = 610;
inline constexpr int WINDOW_MIN_WIDTH = 540;
inline constexpr int WINDOW_MIN_HEIGHT = 500;

// What the buttons LOAD, SAVE and TEST MAIL run; set by the composition root.
struct ExchangeHandlers {
    std::function<void()> load;
    std::function<void()> save;
    std::function<void()> test_mail;
};

// What the Backup menu's two actions run; set by the composition root.
struct BackupHandlers {
    std::function<void(bool include_passwords)> save;
    std::function<void()> open;
};

// The Backup menu's source texts.
inline const QString BACKUP_CAPTION = QStringLiteral("Backup");
inline const QString SAVE_BACKUP_ACTION = QStringLiteral("Save backup…");
inline const QString OPEN_BACKUP_ACTION = QStringLiteral("Open backup…");
inline const QString INCLUDE_PASSWORDS_ACTION = QStringLiteral("Include passwords");

// When the pages hidden behind the first one are built: with the window, or once its first frame
// is on screen (still before any input reaches it), which brings that frame sooner.
enum class HiddenPages { BuiltWithWindow, BuiltAfterFirstFrame };

// The edges of the window that the composition root and the tests choose.
struct WindowSeams {
    // The platform's ports and KAVREL_EXTRA_PORTS in their order (serial::list_ports).
    std::function<QList<serial::PortRecord>()> list_ports;
    PageBuilders page_builders;  // empty builders leave their pages empty
    // Which listed ports may be the unit's (serial::may_be_device_port); empty: every port.
    serial::DevicePortFilter is_device_port = {};
    TimeOfDay now = {};  // the clock of the status bar's times; unset: the local time
    HiddenPages hidden_pages = HiddenPages::BuiltWithWindow;
};

class MainWindow final : public QWidget, public operations::ExchangeHost {
    Q_OBJECT
  public:
    // Builds the port bar, the notebook with its pages filled (or only the first one, as the
    // seams choose), and the button row.
    MainWindow(ProgramState& state, WindowDialogs& dialogs, WindowSeams seams);
    ~MainWindow() override;

    ProgramState& state() { return state_; }
    WindowDialogs& dialogs() { return dialogs_; }
    ScrollableTab& tab_page(PageKey key) const;
    void set_exchange_handlers(ExchangeHandlers handlers);
    void set_backup_handlers(BackupHandlers handlers);

    // operations::ExchangeHost
    QString selected_port() const override;
    void exchange_started(operations::Exchange exchange) override;
    void exchange_stage(const operations::StageReport& report) override;
    void exchange_result(const operations::ExchangeResult& result) override;
    void exchange_finished() override;
    void field_refused(const QString& field) override;
    // SAVE without settings loaded from the selected port, and LOAD over unsaved changes, ask.
    bool exchange_approved(operations::Exchange exchange) override;

    // The port whose settings the form's comparison rests on: set by a LOAD that succeeded and
    // a SAVE that stored the general settings; empty before either.
    const QString& baseline_port() const { return baseline_port_; }
    // Shows Qt's modified marker in the title while `modified`; the pages' change marks call it.
    void set_unsaved_changes(bool modified);
    StatusLine& status_line() const { return *status_line_; }

    // True from exchange_started until exchange_finished: an exchange runs. The window is the
    // only owner of this state; its pages are told of each change through their hooks.
    bool busy() const { return busy_; }
    // TEST MAIL is usable exactly when idle and the Mail Settings page is showing.
    void update_mail_button();
    void refresh_ports();
    // Selects the stored port if a fresh listing still has it.
    void select_saved_port();
    // Start-up's port list in one listing: the stored port selected if listed, else the first.
    void fill_ports_at_start();
    void set_default_values();
    // Fills the pages that start-up left unbuilt, puts the defaults into their fields and shows
    // them in the display language; does nothing once every page is built.
    void build_hidden_pages();
    bool hidden_pages_pending() const;
    void apply_ui_language();
    void change_ui_language(const QString& language);
    // Writes settings.ini whole from the window and the store; throws on failure.
    void write_settings_ini();
    bool restore_window_position();
    LoggingEditor* open_logging_editor();
    // The close path. While a button's exchange runs, the close waits for it to end.
    void close_application();

  signals:
    // settings.ini was written on close; the program may end.
    void close_completed();
    // The user chose another display language; every window re-captions itself on it.
    void display_language_changed(const QString& language);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void build_port_bar(QGridLayout* grid);
    // Lists `ports` with their descriptions and selects `preferred` if listed, else the first
    // that may be the unit's; with none of those, selects nothing and says no unit was found.
    void show_ports(const QList<serial::PortRecord>& ports, const QString& preferred);
    void build_notebook(QGridLayout* grid);
    // Fills the pages from `first` up to `end` (not included) whose builders have not run yet.
    void build_pages(std::size_t first, std::size_t end);
    void build_button_row(QGridLayout* grid);
    void apply_title(bool modified);
    void build_backup_menu(QWidget* row);
    // Asks whether to save unsaved changes before closing; true when the close may go on.
    bool settle_unsaved_changes();
    QPushButton* exchange_button(operations::Exchange exchange) const;
    // The one place the busy state changes; the exchange buttons and the pages follow it.
    void set_busy(bool busy);
    // Runs an exchange handler, then any close that was asked for while it ran.
    void run_button_handler(const std::function<void()>& handler);

    ProgramState& state_;
    WindowDialogs& dialogs_;
    std::function<QList<serial::PortRecord>()> list_ports_;
    serial::DevicePortFilter is_device_port_;
    QList<serial::PortRecord> shown_ports_;  // described again when the language changes
    ExchangeHandlers handlers_;
    PageBuilders page_builders_;  // each is emptied once its page is built
    std::vector<std::unique_ptr<PagePart>> page_parts_;

    QComboBox* port_combo_ = nullptr;
    QComboBox* ui_language_combo_ = nullptr;
    QPushButton* refresh_button_ = nullptr;
    QLabel* no_unit_notice_ = nullptr;
    QTabWidget* notebook_ = nullptr;
    std::array<ScrollableTab*, PAGE_COUNT> tab_pages_{};
    QPushButton* load_button_ = nullptr;
    QPushButton* save_button_ = nullptr;
    QPushButton* test_mail_button_ = nullptr;
    QPushButton* logging_button_ = nullptr;
    QPushButton* close_button_ = nullptr;
    QPushButton* backup_button_ = nullptr;
    QAction* save_backup_action_ = nullptr;
    QAction* open_backup_action_ = nullptr;
    QAction* include_passwords_action_ = nullptr;
    BackupHandlers backup_handlers_;
    std::array<QString, 3> default_button_styles_;
    StatusLine* status_line_ = nullptr;
    QString baseline_port_;
    std::optional<operations::ExchangeResult> last_result_;

    bool busy_ = false;
    int running_exchanges_ = 0;
    bool close_requested_ = false;
    bool closed_ = false;
};

}  // namespace kavrel::window
