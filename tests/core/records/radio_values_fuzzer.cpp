// Fuzzer of the radio value validation: any key/value map is judged without crashing, and every
// map that validates builds a RADIOSAVE line that stands for the same values again.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>

#include "core/common/failures.h"
#include "core/records/radio_values.h"

namespace {

using namespace kavrel;
using namespace kavrel::records;

constexpr std::size_t MAX_ENTRIES = 16;
constexpr std::size_t MAX_TEXT_BYTES = 24;

// Texts near the valid ones find the interesting paths far sooner than random bytes.
const QStringList INTERESTING_VALUES = {
    "0",      "1",  "2",   "3",   "4",   "300", "1200", "4800",  "9600", "19200", "38400", "57600",
    "115200", "66", "162", "239", "240", "223", "224",  "09600", "",     "0x42",  " 1",    "-1"};

constexpr int MAX_NUMBER = 260;
constexpr int MAX_LEADING_ZEROS = 3;

QString any_text(FuzzedDataProvider& data) {
    return QString::fromUtf8(data.ConsumeRandomLengthString(MAX_TEXT_BYTES));
}

QString pick(FuzzedDataProvider& data, const QStringList& choices) {
    return choices[data.ConsumeIntegralInRange<qsizetype>(0, choices.size() - 1)];
}

// A number near the valid ones for the key, sometimes with leading zeros.
QString likely_value(FuzzedDataProvider& data, const QString& key) {
    const QString zeros(data.ConsumeIntegralInRange(0, MAX_LEADING_ZEROS), u'0');
    if (key == RADIO_CONFIG_VERSION) {
        return QString::number(data.ConsumeIntegralInRange(0, 5));
    }
    if (key.endsWith(QStringLiteral("_BAUD"))) {
        return zeros + pick(data, RADIO_BAUD_RATES[data.ConsumeIntegralInRange(0, 3)]);
    }
    return zeros + QString::number(data.ConsumeIntegralInRange(0, MAX_NUMBER));
}

// Each radio key present or not, mostly with a likely value, then a few arbitrary entries.
RadioValues values_from(FuzzedDataProvider& data) {
    RadioValues values;
    for (const QString& key : RADIO_VALUE_KEYS) {
        switch (data.ConsumeIntegralInRange(0, 5)) {
            case 0:  // missing
                break;
            case 1:
                values[key] = any_text(data);
                break;
            case 2:
                values[key] = pick(data, INTERESTING_VALUES);
                break;
            default:
                values[key] = likely_value(data, key);
        }
    }
    const std::size_t extra = data.ConsumeIntegralInRange<std::size_t>(0, MAX_ENTRIES);
    for (std::size_t i = 0; i < extra && data.remaining_bytes() > 0; ++i) {
        values[any_text(data)] = any_text(data);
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
