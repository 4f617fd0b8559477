// The window's "Faults" group: the fault list and the silence, in the command line's own words,
// read when Connect is pressed.
#pragma once

#include <QGroupBox>
#include <QString>
#include <variant>

#include "rigmock/serial_worker.h"

class QLineEdit;

namespace rigmock {

class FaultsBox final : public QGroupBox {
  public:
    explicit FaultsBox(QWidget* parent = nullptr);

    // The faults the fields ask for (none when both are empty), or the refusal's text.
    std::variant<WorkerFaults, QString> faults() const;
    // Fills the fields as the command line chose.
    void show_faults(const WorkerFaults& faults);
    void set_fields_enabled(bool enabled);

  private:
    QLineEdit* list_ = nullptr;
    QLineEdit* silent_ = nullptr;
};

// "drop=0.5,seed=1": the list that reads back as `settings`; empty when nothing is injected.
std::string fault_list_text(const FaultSettings& settings);

}  // namespace rigmock
