// The simulator window's dialog seam: modal boxes in the program, a recording fake in tests.
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace rigmock {

class WindowDialogs {
  public:
    virtual ~WindowDialogs() = default;
    virtual void error(const QString& title, const QString& message, QWidget* owner) = 0;
    // The file the user chose to save to, or nothing when cancelled.
    virtual std::optional<QString> save_file_name(const QString& suggested_name,
                                                  const QString& default_suffix,
                                                  QWidget* owner) = 0;
};

// Qt's message box and the platform's save-file dialog.
class QtWindowDialogs final : public WindowDialogs {
  public:
    void error(const QString& title, const QString& message, QWidget* owner) override;
    std::optional<QString> save_file_name(const QString& suggested_name,
                                          const QString& default_suffix, QWidget* owner) override;
};

}  // namespace rigmock
