// An in-memory Kavrel device for exchange tests.
#include "tests/support/scripted_device.h"

#include "core/common/failures.h"

namespace kavrel::testing {

// Stands in for a serial connection without real input or waiting. Written bytes are cut into
// commands, each command puts its replies in a queue, and read_line takes them from the front.
// Time passes only on the shared clock, which reads move forward, so time-outs can be tested at
// once. After vanish with a non-empty text, both write and read_line throw.
ScriptedDevice::ScriptedDevice(VirtualClock& clock, double read_timeout)
    : clock_(clock), read_timeout_(read_timeout) {}

void ScriptedDevice::on(const QByteArray& command, QByteArrayList replies) {
    rules_.emplace_back(command, std::move(replies));
}

void ScriptedDevice::set_responder(Responder responder) {
    responder_ = std::move(responder);
}

void ScriptedDevice::queue(const QByteArrayList& lines) {
    for (const QByteArray& line : lines) {
        pending_.push_back(line.endsWith('\n') ? line : line + '\n');
    }
}

void ScriptedDevice::queue_pieces(const QByteArrayList& pieces) {
    pending_.insert(pending_.end(), pieces.begin(), pieces.end());
}

void ScriptedDevice::vanish(const QString& text) {
    vanished_ = text;
}

void ScriptedDevice::write(const QByteArray& bytes) {
    if (!vanished_.isEmpty()) {
        throw DeviceError(vanished_);
    }
    // Commands may arrive in pieces: "LO" followed by "AD\n" is recorded as one LOAD, and an
    // unfinished rest waits for the next write.
    partial_write_ += bytes;
    qsizetype end = 0;
    while ((end = partial_write_.indexOf('\n')) >= 0) {
        const QByteArray command = partial_write_.left(end);
        partial_write_.remove(0, end + 1);
        written_.append(command);
        bool matched = false;
        // The search does not stop at a match, so two rules for the same command both queue their
        // replies, in the order they were added.
        for (const auto& [rule_command, replies] : rules_) {
            if (rule_command == command) {
                queue(replies);
                matched = true;
            }
        }
        if (!matched && responder_) {
            queue(responder_(command));
        }
    }
}

QByteArray ScriptedDevice::read_line(const EventPump& while_waiting) {
    if (!vanished_.isEmpty()) {
        throw DeviceError(vanished_);
    }
    if (pending_.empty()) {
        ++empty_reads_;
        // The callback runs before the clock moves, so it still sees the time at which the wait
        // began. The empty result then stands for a read that timed out.
        if (while_waiting) {
            while_waiting();
        }
        clock_.advance(read_timeout_);
        return {};
    }
    QByteArray line = pending_.front();
    pending_.pop_front();
    clock_.advance(line_delay_);
    return line;
}

}  // namespace kavrel::testing
