// The FT-847's CAT command table: sets change the state without a reply, reads answer with their
// bytes, unknown opcodes and everything before CAT ON are ignored.
#include "rigmock/radios/ft847/ft847_radio.h"

#include "rigmock/radios/bcd.h"
#include "rigmock/radios/log_lines.h"

namespace rigmock::ft847 {

namespace {

using radios::ByteOrder;

// Bytes from the line are cut into five-byte commands, and each one runs through answer(), which
// changes the two sides or the flags and returns reply bytes with texts for the log; take() then
// logs, sends and puts the state. The frequency, mode and read families share one scheme: an
// opcode's position in its table is the target, and the target picks the side. A new connection
// resets framing and set counts but keeps frequencies, modes and the CAT and satellite flags.
constexpr unsigned char CAT_ON = 0x00;
constexpr unsigned char CAT_OFF = 0x80;
constexpr unsigned char SATELLITE_ON = 0x4E;
constexpr unsigned char SATELLITE_OFF = 0x8E;
// Frequency and mode commands come in three: main, SAT RX, SAT TX.
constexpr unsigned char SET_FREQUENCY[] = {0x01, 0x11, 0x21};
constexpr unsigned char SET_MODE[] = {0x07, 0x17, 0x27};
constexpr unsigned char READ_FREQUENCY_MODE[] = {0x03, 0x13, 0x23};
// Indexed by the target number that target_of() returns, so its order must match the three opcode
// tables.
constexpr const char* TARGET_NAMES[] = {"Main", "SAT RX", "SAT TX"};
constexpr unsigned char READ_RX_STATUS = 0xE7;
constexpr unsigned char READ_TX_STATUS = 0xF7;
// Squelch closed, S-meter at zero; not transmitting.
constexpr unsigned char RX_STATUS = 0x80;
constexpr unsigned char TX_STATUS = 0x80;
constexpr std::size_t FREQUENCY_BYTES = 4;
// Four BCD bytes hold eight digits of 10 Hz steps: 43 56 40 00 reads as 43564000 steps, which is
// 435640000 Hz.
constexpr std::int64_t HZ_PER_STEP = 10;

// The position of `opcode` in a three-target table (0 main, 1 SAT RX, 2 SAT TX), or -1.
int target_of(const unsigned char (&table)[3], unsigned char opcode) {
    for (int i = 0; i < 3; ++i) {
        if (table[i] == opcode) {
            return i;
        }
    }
    return -1;
}

// Main and SAT RX are the same side.
int side_of_target(int target) {
    // Opcodes 0x01 and 0x11 thus both write side 0, while 0x21 is target 2 and writes side 1.
    return target == 2 ? 1 : 0;
}

// Both checks come before the first write, so a refused command leaves the frequency and the count
// untouched and shows only in the log text.
void set_frequency(Ft847Radio& radio, int target, const Command& command, Ft847Exchange& out) {
    const auto steps =
        radios::bcd_value(command.view().substr(0, FREQUENCY_BYTES), ByteOrder::MostFirst);
    if (!steps) {
        out.asked = std::string("set ") + TARGET_NAMES[target] + " frequency: bad BCD, ignored";
        return;
    }
    const std::int64_t hz = *steps * HZ_PER_STEP;
    out.asked = std::string("set ") + TARGET_NAMES[target] + " frequency " + frequency_words(hz);
    if (!radios::in_bands(radio.info(), hz)) {
        out.asked += ", out of range, ignored";
        return;
    }
    radio.side(side_of_target(target)).frequency = hz;
    // Counts each accepted command, even one that repeats the frequency already set.
    radio.count_frequency_set(side_of_target(target));
}

void set_mode(Ft847Radio& radio, int target, const Command& command, Ft847Exchange& out) {
    const int mode = command.parameter(0);
    out.asked =
        std::string("set ") + TARGET_NAMES[target] + " mode " + mode_words(radio.info(), mode);
    // The raw code is stored and later sent back by reads, so only codes in the model's mode table
    // may get in.
    if (!radios::mode_name_of(radio.info(), mode)) {
        out.asked += ", ignored";
        return;
    }
    radio.side(side_of_target(target)).mode = mode;
}

void read_frequency_mode(Ft847Radio& radio, int target, Ft847Exchange& out) {
    const Ft847Side& side = radio.side(side_of_target(target));
    // The division drops the last digit of a frequency off the 10 Hz grid: 145965004 Hz goes out
    // as 14 59 65 00. The mode byte that follows makes the reply five bytes.
    radios::append_bcd(out.reply, side.frequency / HZ_PER_STEP, FREQUENCY_BYTES,
                       ByteOrder::MostFirst);
    out.reply.push_back(static_cast<char>(side.mode));
    out.asked = std::string("read ") + TARGET_NAMES[target] + " frequency and mode";
    // Rounded the same way as the reply, so the log shows what was sent rather than what is
    // stored.
    out.answered = frequency_words(side.frequency / HZ_PER_STEP * HZ_PER_STEP) + " " +
                   mode_words(radio.info(), side.mode);
}

}  // namespace

Ft847Radio::Ft847Radio() {
    constexpr int USB = 0x01;
    constexpr int LSB = 0x00;
    sides_[0] = {435640000, USB};
    sides_[1] = {145965000, LSB};
}

const radios::ModelInfo& Ft847Radio::info() const {
    return radios::model_info(radios::RadioModel::Ft847);
}

Ft847Exchange Ft847Radio::answer(const Command& command) {
    Ft847Exchange out;
    const unsigned char opcode = command.opcode();
    // Ignored commands return an empty reply, so take() still counts and logs them but sends
    // nothing.
    if (!cat_on_ && opcode != CAT_ON) {
        out.asked = "CAT off, ignored";
        return out;
    }
    if (opcode == CAT_ON || opcode == CAT_OFF) {
        cat_on_ = opcode == CAT_ON;
        out.asked = cat_on_ ? "CAT on" : "CAT off";
    } else if (opcode == SATELLITE_ON || opcode == SATELLITE_OFF) {
        satellite_ = opcode == SATELLITE_ON;
        out.asked = satellite_ ? "satellite mode on" : "satellite mode off";
    } else if (const int target = target_of(SET_FREQUENCY, opcode); target >= 0) {
        set_frequency(*this, target, command, out);
    } else if (const int mode_target = target_of(SET_MODE, opcode); mode_target >= 0) {
        set_mode(*this, mode_target, command, out);
    } else if (const int read_target = target_of(READ_FREQUENCY_MODE, opcode); read_target >= 0) {
        read_frequency_mode(*this, read_target, out);
    } else if (opcode == READ_RX_STATUS || opcode == READ_TX_STATUS) {
        const bool rx = opcode == READ_RX_STATUS;
        out.reply.push_back(static_cast<char>(rx ? RX_STATUS : TX_STATUS));
        out.asked = rx ? "read RX status" : "read TX status";
        out.answered = rx ? "squelch closed, S0" : "not transmitting";
    } else {
        out.asked = "opcode " + hex_byte(opcode) + " not served, ignored";
    }
    return out;
}

void Ft847Radio::start_connection() {
    // A fresh framer forgets any partial command; leftover bytes would otherwise shift every
    // command boundary in the new connection.
    frames_ = Ft847Frames{};
    commands_.clear();
    frequency_sets_ = {};
}

bool Ft847Radio::expire(double now, radios::RadioLine& line) {
    if (!frames_.expire(now)) {
        return false;
    }
    line.log(std::string(EXPIRED_HEX_PREFIX).append(hex_bytes(frames_.dropped())));
    return true;
}

void Ft847Radio::take(std::string_view bytes, double now, radios::RadioLine& line) {
    // feed() appends, so without this the commands of the previous call would run again.
    commands_.clear();
    frames_.feed(bytes, commands_, now);
    for (const Command& command : commands_) {
        line.count_frame();
        const Ft847Exchange exchange = answer(command);
        line.log(binary_line(BINARY_RX, command.view(), exchange.asked));
        if (!exchange.reply.empty()) {
            // A failed send abandons the remaining commands of this batch; the next call clears
            // them.
            if (!line.send(exchange.reply, radios::Pace::Reply)) {
                return;
            }
            line.log(binary_line(BINARY_TX, exchange.reply, exchange.answered));
        }
        line.put_state();
    }
}

void Ft847Radio::apply(const Action& change, radios::RadioLine&) {
    // Any other value would index outside the two-element array.
    if (change.side != 0 && change.side != 1) {
        return;
    }
    // The set count stays as it is, since it covers only commands from the controller.
    side(change.side) = {change.frequency, change.mode};
}

StateRecord Ft847Radio::state() const {
    SidesState state;
    state.model = radios::RadioModel::Ft847;
    state.frequencies = {sides_[0].frequency, sides_[1].frequency};
    state.modes = {sides_[0].mode, sides_[1].mode};
    state.satellite = satellite_;
    state.cat_on = cat_on_;
    state.frequency_sets = frequency_sets_;
    return state;
}

}  // namespace rigmock::ft847
