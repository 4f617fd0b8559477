// The device's conversation per radio model. The Icom radios are steered as a tracking
// controller does it: the IC-9700 in satellite mode through the targeted Main and Sub commands,
// the IC-820H by selecting each band in turn; the FT-847 through SAT RX and SAT TX.
#include "simulator/cat_radios.h"

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "simulator/cat_commands.h"
#include "simulator/doppler.h"

namespace kavrel::sim {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Holds the conversation with each radio model behind the CatDialect interface: start sends the
// setup commands, and each cycle sends new Doppler frequencies if asked and then polls the radio.
// The TS-2000 is passed on to the shared text-command functions. The Icom and FT-847 classes build
// binary messages with bytes and bcd, and collect answers through read_frame, which pulls raw
// bytes from the line because these protocols have no ";" to split at. Both keep unread bytes in
// pending_ between commands, and start clears it. Results go only to the log, so a command that
// fails does not stop the ones after it.
constexpr milliseconds READ_STEP{2};
constexpr unsigned char PREAMBLE = 0xFE;
constexpr unsigned char END_OF_MESSAGE = 0xFD;
constexpr unsigned char OK_CODE = 0xFB;
constexpr unsigned char NG_CODE = 0xFA;
constexpr unsigned char CONTROLLER = 0xE0;
constexpr unsigned char IC9700_ADDRESS = 0xA2;
constexpr unsigned char IC820H_ADDRESS = 0x42;
constexpr std::size_t ICOM_FREQUENCY_BYTES = 5;
constexpr std::size_t FT847_FREQUENCY_BYTES = 4;
constexpr std::size_t FT847_ANSWER_BYTES = 5;
// Frequencies are sent in units of 10 Hz, which lets 435000000 Hz fit the eight digits of four BCD
// bytes as 43500000.
constexpr long long FT847_HZ_PER_STEP = 10;
constexpr unsigned char USB = 0x01;
constexpr unsigned char LSB = 0x00;

std::string hex(const std::string& bytes) {
    std::string text;
    for (const char c : bytes) {
        char pair[4];
        // The cast to unsigned char prevents sign extension where char is signed; otherwise 0xFE
        // would print as FFFFFFFE. `pair` has room for the space, two digits and the closing zero.
        std::snprintf(pair, sizeof pair, text.empty() ? "%02X" : " %02X",
                      static_cast<unsigned char>(c));
        text += pair;
    }
    return text;
}

// `count` BCD bytes of `value`, least significant first (CI-V) or most significant first.
std::string bcd(long long value, std::size_t count, bool least_first) {
    std::string out(count, '\0');
    for (std::size_t i = 0; i < count; ++i) {
        const auto pair = static_cast<unsigned>(value % 100);
        value /= 100;
        // Each byte holds two decimal digits, the tens in the high half. 435000000 in five bytes,
        // least first, becomes 00 00 00 35 04; 43500000 in four bytes, most first, becomes 43 50
        // 00 00. Digits beyond `count` bytes are dropped.
        out[least_first ? i : count - 1 - i] = static_cast<char>(((pair / 10) << 4) | (pair % 10));
    }
    return out;
}

std::string bytes(std::initializer_list<unsigned char> values) {
    std::string out;
    for (const unsigned char v : values) {
        out += static_cast<char>(v);
    }
    return out;
}

// Takes what has come until `frame_length` finds a whole frame at the front of `pending`, or
// the limit passes; gives that frame, or nothing.
template <typename FrameLength>
std::string read_frame(CatLine& line, std::string& pending, FrameLength frame_length) {
    const Clock::time_point deadline = Clock::now() + CAT_REPLY_LIMIT;
    for (;;) {
        pending += line.take_waiting();
        // `frame_length` gives 0 while the frame is incomplete; otherwise its result counts from
        // the front of `pending`, and bytes after the frame stay for the next read.
        const std::size_t length = frame_length(pending);
        if (length > 0) {
            std::string frame = pending.substr(0, length);
            pending.erase(0, length);
            return frame;
        }
        if (Clock::now() >= deadline) {
            // An unfinished frame is left in `pending`, so the bytes that complete it later still
            // join up with it.
            return {};
        }
        // take_waiting does not wait for input, so this short sleep keeps the loop from using a
        // whole processor.
        std::this_thread::sleep_for(READ_STEP);
    }
}

std::string after(Clock::time_point sent) {
    return " after " +
           std::to_string(std::chrono::duration_cast<milliseconds>(Clock::now() - sent).count()) +
           " ms";
}

// The TS-2000, as the device has always polled and steered it.
class Ts2000Dialect final : public CatDialect {
  public:
    void start(CatLine& line, const CatLog& log) override { start_cat(line, log); }
    void cycle(CatLine& line, bool doppler, double pass_seconds, const CatLog& log) override {
        // The elevation is read anew for each cycle, so a call to set_pass_elevation takes effect
        // at the next interval.
        run_cat_cycle(line, doppler, pass_seconds, log, pass_elevation());
    }
};

// Speaks CI-V in two styles. A satellite radio takes the band as a byte inside the command, so the
// selected band does not matter; the other kind acts on the selected band, so Main and Sub must be
// selected in turn.
class IcomDialect final : public CatDialect {
  public:
    IcomDialect(unsigned char address, bool satellite_radio)
        : address_(address), satellite_radio_(satellite_radio) {}

    void start(CatLine& line, const CatLog& log) override {
        // Bytes left from an earlier conversation must not be taken for the answer to the first
        // command.
        pending_.clear();
        if (satellite_radio_) {
            exchange(line, bytes({0x16, 0x5A, 0x01}), log);             // satellite mode on
            exchange(line, bytes({0x07, 0xD0}), log);                   // Main selected
            exchange(line, bytes({0x26, 0x00, USB, 0x00, 0x01}), log);  // downlink USB
            exchange(line, bytes({0x26, 0x01, LSB, 0x00, 0x01}), log);  // uplink LSB
            return;
        }
        // Selects Main, which cycle relies on: its first commands go to whatever band is selected,
        // and it selects Main again at its end.
        exchange(line, bytes({0x07, 0xD0}), log);
    }

    void cycle(CatLine& line, bool doppler, double pass_seconds, const CatLog& log) override {
        if (doppler) {
            const PassFrequencies pass = doppler_at(pass_seconds, pass_elevation());
            // The frequencies are set before the polls, so the polls of the same cycle ask for the
            // values just sent.
            set_sides(line, pass, log);
        }
        // Without targeted commands the same two reads are sent twice, with 07 D1 in between to
        // move to Sub and 07 D0 last to return to Main. Changing this order would assign the
        // answers to the wrong band.
        const std::vector<std::string> polls =
            satellite_radio_
                ? std::vector<std::string>{bytes({0x25, 0x00}), bytes({0x25, 0x01}),
                                           bytes({0x26, 0x00}), bytes({0x26, 0x01}),
                                           bytes({0x1A, 0x06})}
                : std::vector<std::string>{bytes({0x03}), bytes({0x04}), bytes({0x07, 0xD1}),
                                           bytes({0x03}), bytes({0x04}), bytes({0x07, 0xD0})};
        for (const std::string& poll : polls) {
            exchange(line, poll, log);
        }
    }

  private:
    void set_sides(CatLine& line, const PassFrequencies& pass, const CatLog& log) {
        const std::string down = bcd(pass.downlink_hz, ICOM_FREQUENCY_BYTES, true);
        const std::string up = bcd(pass.uplink_hz, ICOM_FREQUENCY_BYTES, true);
        if (satellite_radio_) {
            exchange(line, bytes({0x25, 0x00}) + down, log);
            exchange(line, bytes({0x25, 0x01}) + up, log);
            return;
        }
        // Main is still selected here and takes the downlink; the uplink goes out only after Sub
        // is selected, and Main is restored for the polls that follow.
        exchange(line, bytes({0x05}) + down, log);
        exchange(line, bytes({0x07, 0xD1}), log);
        exchange(line, bytes({0x05}) + up, log);
        exchange(line, bytes({0x07, 0xD0}), log);
    }

    // Bytes up to the first end code; what stands before a preamble is dropped with it.
    static std::size_t civ_frame_length(const std::string& pending) {
        // BCD digits reach only 9, so a frequency byte can never look like the end code 0xFD.
        const std::size_t end = pending.find(static_cast<char>(END_OF_MESSAGE));
        return end == std::string::npos ? 0 : end + 1;
    }

    // Sends one command and reads frames until the radio's own answer; the bus echo of the
    // command (a frame from the controller) is passed over.
    void exchange(CatLine& line, const std::string& payload, const CatLog& log) {
        // A frame is two preambles, the receiver, the sender, the payload and the end code.
        // Selecting Main on the IC-9700 gives FE FE A2 E0 07 D0 FD.
        const std::string command =
            bytes({PREAMBLE, PREAMBLE, address_, CONTROLLER}) + payload + bytes({END_OF_MESSAGE});
        const Clock::time_point sent = Clock::now();
        if (!line.write(command)) {
            log("CAT " + hex(command) + " not sent: the CAT line is not open");
            return;
        }
        for (;;) {
            // Each call starts a new time limit, so it applies to each frame and not to the whole
            // exchange; a skipped echo gives the real answer the full limit again.
            const std::string frame = read_frame(line, pending_, civ_frame_length);
            if (frame.empty()) {
                log("CAT " + hex(command) + " -> no reply within " +
                    std::to_string(CAT_REPLY_LIMIT.count()) + " ms");
                return;
            }
            // Six bytes are the shortest answer: two preambles, two addresses, one code and the
            // end. Testing the size first also guards the indexing below. An echo carries the two
            // addresses the other way round, so it does not match.
            const bool answer = frame.size() >= 6 &&
                                static_cast<unsigned char>(frame[2]) == CONTROLLER &&
                                static_cast<unsigned char>(frame[3]) == address_;
            if (!answer) {
                continue;  // our own echo, or another station's frame
            }
            // For a set command this byte is the OK or NG code; for a poll it is the command
            // number, such as 0x25, and the frame is logged without a verdict.
            const auto code = static_cast<unsigned char>(frame[4]);
            const char* verdict = code == OK_CODE   ? " (OK)"
                                  : code == NG_CODE ? " (NG: the radio refused it)"
                                                    : "";
            log("CAT " + hex(command) + " -> " + hex(frame) + verdict + after(sent));
            return;
        }
    }

    unsigned char address_;
    bool satellite_radio_;
    // Bytes received after the last frame taken, kept from one exchange to the next.
    std::string pending_;
};

// Speaks the FT-847's fixed format of four data bytes followed by the command code. Set commands
// go through send, which does not wait for an answer; the two frequency reads go through query,
// which does.
class Ft847Dialect final : public CatDialect {
  public:
    void start(CatLine& line, const CatLog& log) override {
        pending_.clear();
        send(line, bytes({0, 0, 0, 0, 0x00}), log);    // CAT ON
        // Satellite mode comes before the SAT RX and SAT TX commands because those address its two
        // sides.
        send(line, bytes({0, 0, 0, 0, 0x4E}), log);    // satellite mode on
        send(line, bytes({USB, 0, 0, 0, 0x17}), log);  // SAT RX USB
        send(line, bytes({LSB, 0, 0, 0, 0x27}), log);  // SAT TX LSB
    }

    void cycle(CatLine& line, bool doppler, double pass_seconds, const CatLog& log) override {
        if (doppler) {
            const PassFrequencies pass = doppler_at(pass_seconds, pass_elevation());
            // The integer division drops the last digit: 435009876 Hz becomes 43500987 and is sent
            // as 43 50 09 87, followed by 11.
            send(line,
                 bcd(pass.downlink_hz / FT847_HZ_PER_STEP, FT847_FREQUENCY_BYTES, false) +
                     bytes({0x11}),
                 log);
            send(line,
                 bcd(pass.uplink_hz / FT847_HZ_PER_STEP, FT847_FREQUENCY_BYTES, false) +
                     bytes({0x21}),
                 log);
        }
        // Reads back the two frequencies set above, SAT RX first and then SAT TX.
        for (const unsigned char read : {0x13, 0x23}) {
            query(line, bytes({0, 0, 0, 0, read}), log);
        }
    }

  private:
    static void send(CatLine& line, const std::string& command, const CatLog& log) {
        // Success here means only that the line took the bytes; the radio confirms nothing.
        log(line.write(command) ? "CAT " + hex(command) + " (set, no reply expected)"
                                : "CAT " + hex(command) + " not sent: the CAT line is not open");
    }

    void query(CatLine& line, const std::string& command, const CatLog& log) {
        const Clock::time_point sent = Clock::now();
        if (!line.write(command)) {
            log("CAT " + hex(command) + " not sent: the CAT line is not open");
            return;
        }
        // The answer has no end mark, so its length alone frames it: with four bytes waiting the
        // lambda gives 0 and reading goes on, and with five they are taken as one answer.
        const std::string answer = read_frame(line, pending_, [](const std::string& pending) {
            return pending.size() >= FT847_ANSWER_BYTES ? FT847_ANSWER_BYTES : std::size_t{0};
        });
        log("CAT " + hex(command) + " -> " +
            (answer.empty() ? "no reply within " + std::to_string(CAT_REPLY_LIMIT.count()) + " ms"
                            : hex(answer) + after(sent)));
    }

    std::string pending_;
};

}  // namespace

// Gives the caller a new dialect to own, with the default pass elevation until set_pass_elevation
// is called.
std::unique_ptr<CatDialect> cat_dialect(CatRadio radio) {
    switch (radio) {
        case CatRadio::Ic9700:
            return std::make_unique<IcomDialect>(IC9700_ADDRESS, true);
        case CatRadio::Ic820h:
            return std::make_unique<IcomDialect>(IC820H_ADDRESS, false);
        case CatRadio::Ft847:
            return std::make_unique<Ft847Dialect>();
        case CatRadio::Ts2000:
            // Leaves the switch for the shared return below, which also covers a value outside the
            // enum, so the result is never null.
            break;
    }
    return std::make_unique<Ts2000Dialect>();
}

}  // namespace kavrel::sim
