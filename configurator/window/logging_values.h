// The one in-memory copy of the logging values, shared live by every open logging editor.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace kavrel::store {
class IniStore;
}

namespace kavrel::window {

class LoggingValues final : public QObject {
    Q_OBJECT
  public:
    LoggingValues();

    // Takes each value from the Logging section of settings.ini, empty where missing.
    void initialize_from(const store::IniStore& config);

    // `row` is a row of LOGGING_FIELDS.
    const QString& value(int row) const { return values_.at(row); }
    void set_value(int row, const QString& text);
    // The values as settings.ini stores them: trimmed at both ends.
    QStringList trimmed() const;

  signals:
    void value_changed(int row, const QString& text);

  private:
    QStringList values_;
};

}  // namespace kavrel::window
