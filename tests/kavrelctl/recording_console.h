// A console for kavrelctl's tests: keeps what was printed and answers questions as told.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "kavrelctl/console.h"

namespace kavrel::ctl {

class RecordingConsole final : public Console {
  public:
    QString output;
    QString errors;
    bool terminal = false;
    QStringList answers;

    void out(const QString& text) override { output += text; }
    void err(const QString& text) override { errors += text; }
    void progress(const QString&) override {}
    bool can_ask() const override { return terminal; }
    std::optional<QString> read_answer() override {
        if (answers.isEmpty()) {
            return std::nullopt;
        }
        return answers.takeFirst();
    }
};

}  // namespace kavrel::ctl
