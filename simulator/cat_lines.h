// The two ways to the radio: a serial port, or the controlling side of kavrel-sim's own pty.
#pragma once

#include <QSerialPort>
#include <memory>

#include "simulator/cat_client.h"

namespace kavrel::sim {

// The controlling side of a pseudo-terminal (POSIX); the radio program opens its device side
// and may come and go.
class PtyCatLine final : public CatLine {
  public:
    explicit PtyCatLine(int fd) : fd_(fd) {}
    bool write(const std::string& bytes) override;
    std::string read_reply(std::chrono::milliseconds limit) override;
    std::string take_waiting() override;
    bool is_open() override;

  private:
    // Reads what comes within `wait`; false when nothing came.
    bool read_some(std::chrono::milliseconds wait);

    int fd_;
    std::string pending_;
};

// A serial port, 8 data bits, no parity, no flow control; two stop bits at 4800 bps as the
// TS-2000 uses them, or at every speed for a radio that always does (the FT-847), one otherwise.
class SerialCatLine final : public CatLine {
  public:
    // Opens the port; on failure failure() says why.
    SerialCatLine(const QString& port, int speed, bool two_stop_bits = false);
    bool write(const std::string& bytes) override;
    std::string read_reply(std::chrono::milliseconds limit) override;
    std::string take_waiting() override;
    std::string failure() const override { return failure_; }

  private:
    void fail_unless_timeout();

    std::unique_ptr<QSerialPort> port_;
    std::string pending_;
    std::string failure_;
};

}  // namespace kavrel::sim
