// The terminal as kavrelctl sees it: results out, messages and progress to the error stream, and
// answers to confirmation questions.
#pragma once

#include <QString>
#include <optional>

namespace kavrel::ctl {

class Console {
  public:
    virtual ~Console() = default;
    // Results (standard output); `text` ends with its own line feed.
    virtual void out(const QString& text) = 0;
    // Messages (standard error); `text` ends with its own line feed. Clears the progress line.
    virtual void err(const QString& text) = 0;
    // Replaces the one-line progress display; empty clears it. Nothing when the error stream is
    // no terminal.
    virtual void progress(const QString& line) = 0;
    // Whether a question can be asked: standard input is a terminal.
    virtual bool can_ask() const = 0;
    // One answer line from standard input; nothing at its end.
    virtual std::optional<QString> read_answer() = 0;
};

// Standard output, standard error and standard input of the process.
class StandardConsole final : public Console {
  public:
    StandardConsole();
    void out(const QString& text) override;
    void err(const QString& text) override;
    void progress(const QString& line) override;
    bool can_ask() const override;
    std::optional<QString> read_answer() override;

  private:
    bool error_is_terminal_;
    bool input_is_terminal_;
    qsizetype progress_width_ = 0;  // in terminal columns
};

}  // namespace kavrel::ctl
