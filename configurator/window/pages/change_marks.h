// The form's unsaved changes: the device settings last known to be on the unit, each field that
// differs from them marked on its caption, and the window's modified marker.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include "core/operations/exchange.h"
#include "core/records/device_settings.h"

class QLabel;
class QWidget;

namespace kavrel::window {
class MainWindow;
}

namespace kavrel::window::pages {

class PagesForm;

// A changed field's caption turns bold and underlined, so the mark needs no colour to be seen;
// its text stays as it is.
inline const QString CHANGE_MARK_STYLE = QStringLiteral(
    "QLabel, QCheckBox { font-weight: bold; text-decoration: underline; color: #8a4500; }");
// A changed field's tooltip; %1 is the value on the unit as the field would show it.
inline const QString ON_THE_UNIT = QStringLiteral("On the unit: %1");
// Said instead of a password.
inline const QString PASSWORD_CHANGED = QStringLiteral("changed");
inline const QString VALUE_NOT_KNOWN = QStringLiteral("not known");
inline const QString VALUE_EMPTY = QStringLiteral("(empty)");
inline const QString SWITCH_ON = QStringLiteral("on");
inline const QString SWITCH_OFF = QStringLiteral("off");
// A field that SAVE's checks refused wears this frame until it is edited.
inline const QString REFUSED_FIELD_STYLE =
    QStringLiteral("QLineEdit, QComboBox { border: 2px solid #c00000; }");

class ChangeMarks {
  public:
    ChangeMarks(MainWindow& window, PagesForm& form);

    // Watches every field of the built pages; the values they show now are what the form is
    // compared with until a baseline comes from the unit. Run again when more pages are built.
    void start();

    // The baseline follows the exchanges: a LOAD that succeeded takes what it applied, a SAVE
    // that succeeded what it sent, a SAVE that stored only the general settings those alone.
    void exchange_started(operations::Exchange exchange);
    void note_received(const QString& key);
    void exchange_result(const operations::ExchangeResult& result);

    // Compares the form with the baseline again and marks the captions.
    void refresh();
    // Shows the marks in the display language again, after the captions were re-set.
    void apply_language();
    // Shows the page of `field` (a wire key or a field name), focuses the field and frames it
    // until it is edited.
    void lead_to_field(const QString& field);

    // The settings that differ from the baseline, and the baseline itself.
    const QStringList& changed() const { return changed_; }
    const records::DeviceSettings& known() const { return known_; }
    // Takes `known` as the settings on the unit (for tools that draw the window).
    void set_known(records::DeviceSettings known);

  private:
    records::DeviceSettings shown() const;
    // The field widget that shows the setting `name`.
    QWidget* field_of(const QString& name) const;
    QList<QLabel*> captions_of(const QWidget* field) const;
    QString unit_value(const QString& name) const;
    void show_marks();
    void mark_caption(QWidget* caption, const QStringList& tips);

    MainWindow& window_;
    PagesForm& form_;
    bool started_ = false;
    records::DeviceSettings known_;
    records::DeviceSettings sent_;  // what the running SAVE sends
    QSet<QString> received_;        // the keys the running LOAD received
    QStringList changed_;
    QSet<QWidget*> marked_;   // captions that show the mark now
    QSet<QWidget*> watched_;  // fields whose changes refresh the marks
};

}  // namespace kavrel::window::pages
