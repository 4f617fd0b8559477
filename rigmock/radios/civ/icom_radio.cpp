// The Icom CI-V command table: reads answered with data, sets answered FB, anything the model
// lacks or a bad parameter answered FA; replies go from the radio's address to the sender's.
#include "rigmock/radios/civ/icom_radio.h"

#include <utility>

#include "rigmock/radios/bcd.h"
#include "rigmock/radios/log_lines.h"

namespace rigmock::civ {

namespace {

using radios::ByteOrder;

// Simulates an Icom radio on a shared bus. IcomRadio::take echoes the bytes if that is switched
// on, cuts them into frames and gives each to handle_frame, which answers those sent to the
// radio's own address. There, answer finds the command byte in the table, and the handler reads or
// changes the bands and returns an outcome that settles the reply. The other way in is apply,
// which changes a side directly and may broadcast the change. Bands, selection and options are
// shared by both paths without a lock here, so calls must not overlap.
constexpr std::size_t FREQUENCY_BYTES = 5;
constexpr std::size_t SHORT_FREQUENCY_BYTES = 4;
constexpr int MIN_FILTER = 1;
constexpr int MAX_FILTER = 3;
constexpr unsigned char BROADCAST = 0x00;
constexpr unsigned char TRANSFER_FREQUENCY = 0x00;
constexpr unsigned char TRANSFER_MODE = 0x01;
constexpr unsigned char OFF = 0x00;
constexpr unsigned char ON = 0x01;
constexpr unsigned char SELECT_VFO_A = 0x00;
constexpr unsigned char SELECT_VFO_B = 0x01;
constexpr unsigned char EXCHANGE_BANDS = 0xB0;
constexpr unsigned char SELECT_MAIN = 0xD0;
constexpr unsigned char SELECT_SUB = 0xD1;
constexpr unsigned char SATELLITE_SUB = 0x5A;
constexpr unsigned char DATA_MODE_SUB = 0x06;
constexpr unsigned char ID_SUB = 0x00;
constexpr unsigned char SELECTED_BAND = 0x00;
constexpr unsigned char UNSELECTED_BAND = 0x01;
constexpr std::size_t MAX_ECHO_LOGGED = 64;

// The values are matched to the members of IcomFeatures by position, so a change of order there
// must be repeated in both models.
constexpr IcomFeatures IC9700{radios::RadioModel::Ic9700, 0xA2, false, true, true, true};
constexpr IcomFeatures IC820H{radios::RadioModel::Ic820h, 0x42, true, false, false, false};

// Answer sends the payload the handler built. Ok and Ng replace it with a single code byte, so a
// handler may leave a half-built payload behind when it returns either.
enum class Outcome { Answer, Ok, Ng };

// A command's handler: `data` is what follows the command byte; an answer's payload (command
// byte first) goes into `payload`; meanings go into the exchange.
using Handler = Outcome (*)(IcomRadio& radio, std::string_view data, std::string& payload,
                            CivExchange& exchange);

struct Row {
    unsigned char command;
    Handler handle;
};

// Going through unsigned char keeps a byte such as D0 at 208 where plain char is signed and would
// make it negative. There is no bounds check, so callers test the size first.
unsigned char at(std::string_view data, std::size_t i) {
    return static_cast<unsigned char>(data[i]);
}

std::string side_name(const IcomRadio& radio, int side) {
    return std::string(radio.info().side_names[side]);
}

std::string mode_filter_words(const IcomRadio& radio, const IcomVfo& vfo) {
    return mode_words(radio.info(), vfo.mode) + ", filter " + std::to_string(vfo.filter);
}

// A mode code counts as valid when the model's own table has a name for it, so the accepted codes
// depend on the model.
bool valid_mode(const IcomRadio& radio, int mode) {
    return radios::mode_name_of(radio.info(), mode).has_value();
}

bool valid_filter(int filter) {
    return filter >= MIN_FILTER && filter <= MAX_FILTER;
}

// 00 names the selected band, 01 the other one.
int targeted_side(const IcomRadio& radio, unsigned char selector) {
    // Sides are numbered 0 and 1, so subtracting from 1 gives the other: with side 1 selected,
    // selector 01 means side 0. Callers refuse selectors above 01 beforehand.
    return selector == SELECTED_BAND ? radio.selected() : 1 - radio.selected();
}

// Five bytes are written even for a model that also takes four-byte sets. 435640000 Hz becomes 00
// 00 64 35 04.
void append_frequency(std::string& payload, std::int64_t hz) {
    radios::append_bcd(payload, hz, FREQUENCY_BYTES, ByteOrder::LeastFirst);
}

// The frequency a set carries: five bytes, or on models that take them the lower eight digits,
// which keep the hundreds of MHz of the side's frequency.
std::optional<std::int64_t> frequency_of(const IcomRadio& radio, std::string_view bytes,
                                         std::int64_t current) {
    const bool short_form = bytes.size() == SHORT_FREQUENCY_BYTES && radio.features().four_byte_set;
    if (bytes.size() != FREQUENCY_BYTES && !short_form) {
        return std::nullopt;
    }
    const std::optional<std::int64_t> value = radios::bcd_value(bytes, ByteOrder::LeastFirst);
    if (!value) {
        return std::nullopt;
    }
    if (!short_form) {
        return value;
    }
    constexpr std::int64_t LOWER_DIGITS = radios::power_of_ten(2 * SHORT_FREQUENCY_BYTES);
    // The integer division keeps only the hundreds of MHz: with 435640000 current and bytes 00 00
    // 70 35, 400000000 + 35700000 gives 435700000.
    return current / LOWER_DIGITS * LOWER_DIGITS + *value;
}

Outcome set_side_frequency(IcomRadio& radio, int side, std::string_view bytes,
                           CivExchange& exchange) {
    // This refers to the live VFO, so nothing may be written through it until the parameter has
    // been decoded and the band checked.
    IcomVfo& vfo = radio.current(side);
    const std::optional<std::int64_t> hz = frequency_of(radio, bytes, vfo.frequency);
    if (!hz) {
        exchange.asked = "set frequency: bad parameter";
        return Outcome::Ng;
    }
    // Described before the band check, so a refused frequency still appears in the log with its
    // value.
    exchange.asked = "set " + side_name(radio, side) + " frequency " + frequency_words(*hz);
    if (!radios::in_bands(radio.info(), *hz)) {
        return Outcome::Ng;
    }
    vfo.frequency = *hz;
    // Counted only once the set is accepted, and also when the frequency is the same as before.
    radio.count_frequency_set(side);
    return Outcome::Ok;
}

Outcome answer_frequency(IcomRadio& radio, int side, std::string& payload, CivExchange& exchange) {
    const std::int64_t hz = radio.current(side).frequency;
    // Appends to what the payload already holds: the command byte alone for a plain read, or the
    // command and the band selector for a targeted one.
    append_frequency(payload, hz);
    exchange.asked = "read " + side_name(radio, side) + " frequency";
    exchange.answered = "frequency " + frequency_words(hz);
    return Outcome::Answer;
}

Outcome read_frequency(IcomRadio& radio, std::string_view data, std::string& payload,
                       CivExchange& exchange) {
    // This read takes no parameter. The description stays empty on refusal, and IcomRadio::answer
    // then names the command byte instead.
    if (!data.empty()) {
        return Outcome::Ng;
    }
    return answer_frequency(radio, radio.selected(), payload, exchange);
}

Outcome read_mode(IcomRadio& radio, std::string_view data, std::string& payload,
                  CivExchange& exchange) {
    if (!data.empty()) {
        return Outcome::Ng;
    }
    // This answer carries mode and filter only; the data flag is read through data_mode or
    // targeted_mode.
    const IcomVfo& vfo = radio.current(radio.selected());
    payload.push_back(static_cast<char>(vfo.mode));
    payload.push_back(static_cast<char>(vfo.filter));
    exchange.asked = "read " + side_name(radio, radio.selected()) + " mode";
    exchange.answered = "mode " + mode_filter_words(radio, vfo);
    return Outcome::Answer;
}

Outcome set_frequency(IcomRadio& radio, std::string_view data, std::string&,
                      CivExchange& exchange) {
    return set_side_frequency(radio, radio.selected(), data, exchange);
}

// Mode, then optionally the data flag (targeted form only) and the filter.
Outcome set_side_mode(IcomRadio& radio, int side, std::string_view data, bool with_data,
                      CivExchange& exchange) {
    // The second byte changes meaning with the form. Plain 01 02 is mode 01 with filter 2, while
    // in the targeted form 02 stands where the data flag belongs and is refused, since only 00 and
    // 01 are flags.
    const std::size_t most = with_data ? 3 : 2;
    if (data.empty() || data.size() > most || !valid_mode(radio, at(data, 0))) {
        exchange.asked = "set mode: bad parameter";
        return Outcome::Ng;
    }
    // Changes are made to a copy, so a bad flag or filter further on leaves the VFO untouched.
    // Fields the command leaves out keep their current values.
    IcomVfo next = radio.current(side);
    next.mode = at(data, 0);
    std::size_t filter_at = 1;
    if (with_data && data.size() >= 2) {
        if (at(data, 1) > ON) {
            return Outcome::Ng;
        }
        next.data = at(data, 1) == ON;
        filter_at = 2;
    }
    // Without a filter byte the old filter stays; it is not reset.
    if (data.size() > filter_at) {
        next.filter = at(data, filter_at);
        if (!valid_filter(next.filter)) {
            exchange.asked = "set mode: bad filter";
            return Outcome::Ng;
        }
    }
    radio.current(side) = next;
    exchange.asked = "set " + side_name(radio, side) + " mode " + mode_filter_words(radio, next);
    return Outcome::Ok;
}

Outcome set_mode(IcomRadio& radio, std::string_view data, std::string&, CivExchange& exchange) {
    return set_side_mode(radio, radio.selected(), data, false, exchange);
}

Outcome select(IcomRadio& radio, std::string_view data, std::string&, CivExchange& exchange) {
    // The bare command is acknowledged and changes nothing.
    if (data.empty()) {
        exchange.asked = "VFO mode";
        return Outcome::Ok;
    }
    if (data.size() != 1) {
        return Outcome::Ng;
    }
    switch (at(data, 0)) {
        case SELECT_VFO_A:
        case SELECT_VFO_B:
            // The codes 00 and 01 are handed on directly as the VFO number, so they must stay
            // equal to the indexes used for a band's VFOs.
            radio.select_vfo(at(data, 0));
            exchange.asked = at(data, 0) == SELECT_VFO_A ? "select VFO A" : "select VFO B";
            return Outcome::Ok;
        case SELECT_MAIN:
        case SELECT_SUB:
            radio.select_band(at(data, 0) == SELECT_MAIN ? 0 : 1);
            // The name is looked up after the selection has changed, so the log shows the newly
            // selected side.
            exchange.asked = "select " + side_name(radio, radio.selected());
            return Outcome::Ok;
        case EXCHANGE_BANDS:
            radio.exchange_bands();
            exchange.asked = "exchange Main and Sub";
            return Outcome::Ok;
        default:
            return Outcome::Ng;
    }
}

Outcome split(IcomRadio& radio, std::string_view data, std::string& payload,
              CivExchange& exchange) {
    // The length tells a read from a set: no data asks for the state, and one byte of 00 or 01
    // changes it.
    if (data.empty()) {
        payload.push_back(static_cast<char>(radio.split() ? ON : OFF));
        exchange.asked = "read split";
        exchange.answered = radio.split() ? "split on" : "split off";
        return Outcome::Answer;
    }
    if (data.size() != 1 || at(data, 0) > ON) {
        return Outcome::Ng;
    }
    radio.set_split(at(data, 0) == ON);
    exchange.asked = radio.split() ? "split on" : "split off";
    return Outcome::Ok;
}

Outcome satellite(IcomRadio& radio, std::string_view data, std::string& payload,
                  CivExchange& exchange) {
    // A model without satellite mode refuses the whole command, as does a sub-command other than
    // 5A on a model that has it.
    if (!radio.features().satellite || data.empty() || at(data, 0) != SATELLITE_SUB) {
        return Outcome::Ng;
    }
    if (data.size() == 1) {
        // The sub-command is repeated ahead of the value, so a read while the mode is on answers
        // 16 5A 01 between the addresses and the end code.
        payload.push_back(static_cast<char>(SATELLITE_SUB));
        payload.push_back(static_cast<char>(radio.satellite() ? ON : OFF));
        exchange.asked = "read satellite mode";
        exchange.answered = radio.satellite() ? "satellite mode on" : "satellite mode off";
        return Outcome::Answer;
    }
    if (data.size() != 2 || at(data, 1) > ON) {
        return Outcome::Ng;
    }
    radio.set_satellite(at(data, 1) == ON);
    exchange.asked = radio.satellite() ? "satellite mode on" : "satellite mode off";
    return Outcome::Ok;
}

Outcome data_mode(IcomRadio& radio, std::string_view data, std::string& payload,
                  CivExchange& exchange) {
    if (!radio.features().data_mode || data.empty() || at(data, 0) != DATA_MODE_SUB) {
        return Outcome::Ng;
    }
    // Acts on the VFO in use on the selected side, so the setting is kept for each VFO separately.
    IcomVfo& vfo = radio.current(radio.selected());
    if (data.size() == 1) {
        payload.push_back(static_cast<char>(DATA_MODE_SUB));
        payload.push_back(static_cast<char>(vfo.data ? ON : OFF));
        // The filter is reported as 0 while data mode is off, though the VFO keeps its own filter
        // number.
        payload.push_back(static_cast<char>(vfo.data ? vfo.filter : 0));
        exchange.asked = "read data mode";
        exchange.answered = vfo.data ? "data mode on" : "data mode off";
        return Outcome::Answer;
    }
    if (data.size() > 3 || at(data, 1) > ON) {
        return Outcome::Ng;
    }
    const bool on = at(data, 1) == ON;
    // A filter byte matters only when data mode is switched on. With 06 00 09 the 09 is neither
    // checked nor stored and the set succeeds. These checks come before the first write, so a
    // refusal changes nothing.
    if (data.size() == 3 && on && !valid_filter(at(data, 2))) {
        return Outcome::Ng;
    }
    vfo.data = on;
    if (data.size() == 3 && on) {
        vfo.filter = at(data, 2);
    }
    exchange.asked = on ? "data mode on" : "data mode off";
    return Outcome::Ok;
}

Outcome transceiver_id(IcomRadio& radio, std::string_view data, std::string& payload,
                       CivExchange& exchange) {
    // Only the exact sub-command 00 is answered; an empty or longer parameter is refused.
    if (data.size() != 1 || at(data, 0) != ID_SUB) {
        return Outcome::Ng;
    }
    payload.push_back(static_cast<char>(ID_SUB));
    payload.push_back(static_cast<char>(radio.features().transceiver_id));
    exchange.asked = "read transceiver ID";
    exchange.answered = "ID " + hex_byte(radio.features().transceiver_id);
    return Outcome::Answer;
}

Outcome targeted_frequency(IcomRadio& radio, std::string_view data, std::string& payload,
                           CivExchange& exchange) {
    if (!radio.features().targeted || data.empty() || at(data, 0) > UNSELECTED_BAND) {
        return Outcome::Ng;
    }
    const int side = targeted_side(radio, at(data, 0));
    // A read's answer repeats the selector, which tells the sender which band the value belongs
    // to. For a set it is harmless, because the OK or NG code replaces the payload.
    payload.push_back(data[0]);
    if (data.size() == 1) {
        return answer_frequency(radio, side, payload, exchange);
    }
    // The selector is cut off first, so the length test for four or five frequency bytes sees only
    // the number.
    return set_side_frequency(radio, side, data.substr(1), exchange);
}

Outcome targeted_mode(IcomRadio& radio, std::string_view data, std::string& payload,
                      CivExchange& exchange) {
    if (!radio.features().targeted || data.empty() || at(data, 0) > UNSELECTED_BAND) {
        return Outcome::Ng;
    }
    const int side = targeted_side(radio, at(data, 0));
    // Anything after the selector makes this a set, with the data flag allowed between mode and
    // filter.
    if (data.size() > 1) {
        return set_side_mode(radio, side, data.substr(1), true, exchange);
    }
    const IcomVfo& vfo = radio.current(side);
    payload.push_back(data[0]);
    payload.push_back(static_cast<char>(vfo.mode));
    // The order is mode, data flag, filter, the same as the targeted set takes, so the bytes of a
    // read can be sent back as a set.
    payload.push_back(static_cast<char>(vfo.data ? ON : OFF));
    payload.push_back(static_cast<char>(vfo.filter));
    exchange.asked = "read " + side_name(radio, side) + " mode";
    exchange.answered = "mode " + mode_filter_words(radio, vfo) + (vfo.data ? ", data" : "");
    return Outcome::Answer;
}

// The lookup stops at the first match, so a command byte may appear only once. Frequency and mode
// have separate bytes for reading and setting (03 and 05, 04 and 06); handlers such as split and
// targeted_mode serve both and decide by the length of the data.
constexpr Row COMMANDS[] = {
    {0x03, read_frequency},     {0x04, read_mode},      {0x05, set_frequency},
    {0x06, set_mode},           {0x07, select},         {0x0F, split},
    {0x16, satellite},          {0x19, transceiver_id}, {0x1A, data_mode},
    {0x25, targeted_frequency}, {0x26, targeted_mode},
};

IcomVfo initial_vfo(std::int64_t hz, int mode) {
    return IcomVfo{hz, mode, MIN_FILTER, false};
}

}  // namespace

const IcomFeatures& ic9700_features() {
    return IC9700;
}

const IcomFeatures& ic820h_features() {
    return IC820H;
}

// The model must have a CI-V entry, since its default address is read through `civ` without a
// test. Both VFOs of a band start out equal, so switching from A to B shows no difference until
// one of them is set.
IcomRadio::IcomRadio(const IcomFeatures& features)
    : features_(features),
      options_{static_cast<unsigned char>(radios::model_info(features.model).civ->default_address),
               true, false} {
    constexpr int USB = 0x01;
    constexpr int LSB = 0x00;
    bands_[0].vfos = {initial_vfo(435640000, USB), initial_vfo(435640000, USB)};
    bands_[1].vfos = {initial_vfo(145965000, LSB), initial_vfo(145965000, LSB)};
}

const radios::ModelInfo& IcomRadio::info() const {
    return radios::model_info(features_.model);
}

CivExchange IcomRadio::answer(const Frame& frame) {
    CivExchange exchange;
    // The payload starts with the command byte because an answer repeats it; handlers only append
    // after it.
    std::string payload(1, static_cast<char>(frame.command()));
    // Starting from Ng means a command byte without a row is refused with no further test.
    Outcome outcome = Outcome::Ng;
    for (const Row& row : COMMANDS) {
        if (row.command == frame.command()) {
            outcome = row.handle(*this, frame.data(), payload, exchange);
            break;
        }
    }
    // Covers unknown commands and handlers that refused without describing the request, so the log
    // line has a meaning to show.
    if (exchange.asked.empty()) {
        exchange.asked = "command " + hex_byte(frame.command());
    }
    if (outcome == Outcome::Ok) {
        payload.assign(1, static_cast<char>(OK_CODE));
        exchange.answered = "OK";
    } else if (outcome == Outcome::Ng) {
        payload.assign(1, static_cast<char>(NG_CODE));
        exchange.answered = "NG";
    }
    // The sender's address becomes the destination. For a radio at A2 and a sender at E0, an
    // accepted set is answered FE FE E0 A2 FB FD.
    exchange.reply = frame_to(frame.from(), payload);
    return exchange;
}

// Half a frame from the last connection must not join the first bytes of the next, so the framer
// starts afresh. The set counts return to zero, while frequencies, modes and selection stay as
// they were.
void IcomRadio::start_connection() {
    frames_ = CivFrames{};
    items_.clear();
    frequency_sets_ = {};
}

bool IcomRadio::expire(double now, radios::RadioLine& line) {
    // The dropped sample is valid only after a true result, so it is read after this test.
    if (!frames_.expire(now)) {
        return false;
    }
    line.log(std::string(EXPIRED_HEX_PREFIX).append(hex_bytes(frames_.dropped())));
    return true;
}

void IcomRadio::take(std::string_view bytes, double now, radios::RadioLine& line) {
    if (bytes.empty()) {
        return;
    }
    // The echo goes out before framing and covers everything received, noise and frames for other
    // addresses included. If it cannot be sent, the bytes do not reach the framer.
    if (options_.echo) {
        if (!line.send(bytes, radios::Pace::AtOnce)) {
            return;
        }
        // Only the logged copy is cut; the whole input has already been echoed. A chunk of 100
        // bytes logs its first 64 and then the total.
        const std::string_view shown = bytes.substr(0, MAX_ECHO_LOGGED);
        std::string echo = binary_line(BINARY_ECHO, shown, "");
        if (shown.size() < bytes.size()) {
            echo += " … (" + std::to_string(bytes.size()) + " bytes)";
        }
        line.log(echo);
    }
    // The framer appends to the list, so items left from the last call would be handled a second
    // time. Clearing keeps the capacity for reuse.
    items_.clear();
    frames_.feed(bytes, items_, now);
    bool stopped = false;
    for (const Item& item : items_) {
        // Dropped bytes count as a frame and are logged, but they get no reply and do not hold up
        // the items after them.
        if (const auto* discarded = std::get_if<DiscardedFrame>(&item)) {
            line.count_frame();
            line.log(std::string(HEX_PREFIX).append(hex_bytes(discarded->sample())));
            line.log(NOISE_LINE);
            continue;
        }
        handle_frame(std::get<Frame>(item), line, stopped);
        // After a failed send the remaining items of this input are abandoned; the next call
        // clears them.
        if (stopped) {
            return;
        }
    }
}

void IcomRadio::handle_frame(const Frame& frame, radios::RadioLine& line, bool& stopped) {
    line.count_frame();
    // Logged and counted, but the command is not carried out. A broadcast to 00 is treated the
    // same way unless 00 is the radio's own address.
    if (frame.to() != options_.address) {
        line.log(binary_line(BINARY_RX, frame.bytes(),
                             "for " + hex_byte(frame.to()) + ", not answered"));
        return;
    }
    // The command takes effect here, before the reply is sent, so a failed send does not undo it.
    // The reply is logged and the state passed on only after the send succeeds.
    const CivExchange exchange = answer(frame);
    line.log(binary_line(BINARY_RX, frame.bytes(), exchange.asked));
    if (!line.send(exchange.reply, radios::Pace::Reply)) {
        stopped = true;
        return;
    }
    line.log(binary_line(BINARY_TX, exchange.reply, exchange.answered));
    line.put_state();
}

std::string IcomRadio::frame_to(unsigned char to, std::string_view payload) const {
    std::string frame(2, static_cast<char>(PREAMBLE));
    frame.push_back(static_cast<char>(to));
    // The radio's current address is used as the source, so a changed option shows in the next
    // frame.
    frame.push_back(static_cast<char>(options_.address));
    frame.append(payload);
    frame.push_back(static_cast<char>(END_OF_MESSAGE));
    return frame;
}

void IcomRadio::apply(const Action& change, radios::RadioLine& line) {
    // An action for any other side is ignored, which also keeps the index for the band valid.
    if (change.side != 0 && change.side != 1) {
        return;
    }
    IcomVfo& vfo = current(change.side);
    // Must be compared before the new mode is stored, or the mode broadcast below would never be
    // sent. The set counts are not touched here, since they count commands from the line.
    const bool mode_changed = vfo.mode != change.mode;
    vfo.frequency = change.frequency;
    vfo.mode = change.mode;
    // The radio tells the bus about its operating band only.
    if (!options_.transceive || change.side != selected_) {
        return;
    }
    std::string payload(1, static_cast<char>(TRANSFER_FREQUENCY));
    append_frequency(payload, vfo.frequency);
    const std::string frequency_frame = frame_to(BROADCAST, payload);
    // If the frequency cannot be sent, the mode broadcast is not tried. The VFO keeps its new
    // values either way.
    if (!line.send(frequency_frame, radios::Pace::Reply)) {
        return;
    }
    line.log(binary_line(BINARY_TX, frequency_frame,
                         "transceive frequency " + frequency_words(vfo.frequency)));
    // The frequency frame goes out even when the frequency is unchanged, the mode frame only after
    // a real change.
    if (!mode_changed) {
        return;
    }
    const std::string mode_payload{static_cast<char>(TRANSFER_MODE), static_cast<char>(vfo.mode),
                                   static_cast<char>(vfo.filter)};
    const std::string mode_frame = frame_to(BROADCAST, mode_payload);
    if (line.send(mode_frame, radios::Pace::Reply)) {
        line.log(
            binary_line(BINARY_TX, mode_frame, "transceive mode " + mode_filter_words(*this, vfo)));
    }
}

StateRecord IcomRadio::state() const {
    SidesState state;
    state.model = features_.model;
    for (int side = 0; side < 2; ++side) {
        const IcomBand& b = bands_[static_cast<std::size_t>(side)];
        // Each side reports the VFO chosen within its band; the other VFO's values do not appear
        // in the record.
        const IcomVfo& vfo = b.vfos[static_cast<std::size_t>(b.vfo)];
        state.frequencies[static_cast<std::size_t>(side)] = vfo.frequency;
        state.modes[static_cast<std::size_t>(side)] = vfo.mode;
    }
    state.satellite = satellite_;
    state.selected_side = selected_;
    state.frequency_sets = frequency_sets_;
    return state;
}

}  // namespace rigmock::civ
