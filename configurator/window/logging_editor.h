// The logging settings editor: a non-modal window over the shared logging values.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;

namespace kavrel {
class WindowDialogs;
}

namespace kavrel::window {

struct ProgramState;

inline const QString LOGGING_EDITOR_TITLE = QStringLiteral("Logging Settings");
inline const QString LOGGING_SAVED_MESSAGE = QStringLiteral("[Logging] settings saved.");
inline const QString LOGGING_SAVE_FAILED = QStringLiteral("Logging設定を保存できませんでした。");
inline const QString LOGGING_POSITION_FAILED =
    QStringLiteral("ウィンドウ位置を保存できませんでした。");
inline const QString LOGGING_DIALOG_TITLE = QStringLiteral("Logging");
inline constexpr int LOGGING_EDITOR_OFFSET = 40;  // from the main window, without a stored place

class LoggingEditor final : public QWidget {
    Q_OBJECT
  public:
    // `main_window` owns the editor and stays below it; `write_settings_ini` writes settings.ini
    // whole and throws on failure.
    LoggingEditor(QWidget* main_window, ProgramState& state, WindowDialogs& dialogs,
                  std::function<void()> write_settings_ini);

    // SAVE INI: record the position, write settings.ini, say how it went.
    void save_logging();
    // CLOSE and the title bar's close: record the position, write, and close only on success.
    bool close_logging();

    // Re-captions the editor and its title in `display_language`.
    void apply_language(const QString& display_language);

    QLineEdit* entry(int row) const { return entries_.at(row); }
    QCheckBox* show_box(int row) const { return show_boxes_.at(row); }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void build();
    void place(QWidget* main_window);
    // Records the position and writes the file; the failure's text, or nothing on success.
    std::optional<QString> write_settings();
    // The write of CLOSE; shows the failure and answers whether the editor may close.
    bool write_before_closing();

    ProgramState& state_;
    WindowDialogs& dialogs_;
    std::function<void()> write_settings_ini_;
    QList<QLineEdit*> entries_;
    QList<QCheckBox*> show_boxes_;  // nullptr for rows that are not masked
    bool closing_ = false;
};

}  // namespace kavrel::window
