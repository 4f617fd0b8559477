// An in-memory Kavrel device for exchange tests: answers written lines from a script and moves
// a virtual clock by the read time-out on every read that finds nothing.
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "core/common/device_connection.h"
#include "tests/support/virtual_clock.h"

namespace kavrel::testing {

class ScriptedDevice final : public DeviceConnection {
  public:
    // Given a written command (without its line feed), the raw lines to send back; a line without
    // a trailing line feed gets one.
    using Responder = std::function<QByteArrayList(const QByteArray& command)>;

    explicit ScriptedDevice(VirtualClock& clock, double read_timeout = 0.25);

    // Each time exactly `command` is written, queue `replies`.
    void on(const QByteArray& command, QByteArrayList replies);
    // Called for written lines that no `on` rule names.
    void set_responder(Responder responder);
    // Lines readable at once, before anything is written.
    void queue(const QByteArrayList& lines);
    // Reads returned exactly as given, a piece without a line feed standing for part of a line
    // too long for one read.
    void queue_pieces(const QByteArrayList& pieces);
    // Each later read or write fails with DeviceError(text), as an unplugged adapter does.
    void vanish(const QString& text = QStringLiteral("The device was unplugged."));
    // Every read that finds a line also costs this many seconds of the virtual clock.
    void set_line_delay(double seconds) { line_delay_ = seconds; }

    QByteArrayList written_lines() const { return written_; }
    int empty_reads() const { return empty_reads_; }
    bool closed() const { return closed_; }

    void write(const QByteArray& bytes) override;
    QByteArray read_line(const EventPump& while_waiting) override;
    bool is_open() const override { return !closed_; }
    void close() override { closed_ = true; }

  private:
    VirtualClock& clock_;
    double read_timeout_;
    double line_delay_ = 0.0;
    std::vector<std::pair<QByteArray, QByteArrayList>> rules_;
    Responder responder_;
    std::deque<QByteArray> pending_;
    QByteArray partial_write_;
    QByteArrayList written_;
    QString vanished_;
    int empty_reads_ = 0;
    bool closed_ = false;
};

}  // namespace kavrel::testing
