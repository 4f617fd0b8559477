// Fuzzer of the radio value validation: any key/value map is judged without crashing, and every
// map that validates builds a RADIOSAVE line that stands for the same values again.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>

#include "configurator/common/failures.h"
#include "configurator/records/radio_values.h"

namespace {

using namespace kavrel;
using namespace kavrel::records;

constexpr std::size_t MAX_ENTRIES = 16;
constexpr std::size_t MAX_TEXT_BYTES = 24;

// Texts near the valid ones find the interesting paths far sooner than random bytes.
const QStringList INTERESTING_VALUES = {
    "0",      "1",  "2",   "3",   "4",   "300", "1200", "4800",  "9600", "19200", "38400", "57600",
    "115200", "66", "162", "239", "240", "223", "224",  "09600", "",     "0x42",  " 1",    "-1"};

QString any_text(FuzzedDataProvider& data) {
    return QString::fromUtf8(data.ConsumeRandomLengthString(MAX_TEXT_BYTES));
}

QString pick(FuzzedDataProvider& data, const QStringList& choices) {
    return choices[data.ConsumeIntegralInRange<qsizetype>(0, choices.size() - 1)];
}

RadioValues values_from(FuzzedDataProvider& data) {
    RadioValues values;
    const std::size_t entries = data.ConsumeIntegralInRange<std::size_t>(0, MAX_ENTRIES);
    for (std::size_t i = 0; i < entries && data.remaining_bytes() > 0; ++i) {
        const QString key = data.ConsumeBool() ? pick(data, RADIO_VALUE_KEYS) : any_text(data);
        values[key] = data.ConsumeBool() ? pick(data, INTERESTING_VALUES) : any_text(data);
    }
    return values;
}

// The radio values a RADIOSAVE line carries, read back as a device would store them.
RadioValues values_of_line(const QString& line, const QString& version) {
    const QStringList fields = line.split(RADIO_FIELD_SEPARATOR).mid(1);
    RadioValues values{{RADIO_CONFIG_VERSION, version}};
    for (qsizetype i = 0; i < fields.size(); ++i) {
        values[RADIO_VALUE_KEYS[i + 1]] = fields[i];
    }
    return values;
}

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const RadioValues values = values_from(data);
    QString line;
    try {
        line = radio_command_from_values(values);
    } catch (const ValueError&) {
        return 0;
    }
    const QString version = values.value(RADIO_CONFIG_VERSION);
    require(radio_command_from_values(values_of_line(line, version)) == line);

    // Applying what validated and building from the profiles gives the same line, except for a
    // TS-2000 received from a version 3 device, which the PC may not save back below version 4.
    const RadioProfiles applied = apply_received_radio(default_radio_profiles(), values);
    try {
        require(build_radio_save_command(applied, version) == line);
    } catch (const ValueError& refusal) {
        require(version == RADIO_VERSION_3 && applied.active_radio_model == RadioModel::Ts2000 &&
                refusal.message() == RADIO_TS2000_FIRMWARE_MESSAGE);
    }
    return 0;
}
