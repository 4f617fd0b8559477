// The supported radio models: identifiers, offered baud rates, defaults and CI-V address rules.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kavrel::records {

// The position of a model is its number on the device wire.
enum class RadioModel { Ic820h = 0, Ft847 = 1, Ic9700 = 2, Ts2000 = 3 };

inline constexpr int RADIO_MODEL_COUNT = 4;

// Every model in wire order, which is also the order of the Radio_ sections in settings.ini.
inline constexpr std::array<RadioModel, RADIO_MODEL_COUNT> ALL_RADIO_MODELS = {
    RadioModel::Ic820h, RadioModel::Ft847, RadioModel::Ic9700, RadioModel::Ts2000};

// Model identifiers by wire number; the model list shows each identifier as it is.
inline const QStringList RADIO_MODELS = {QStringLiteral("IC-820H"), QStringLiteral("FT-847"),
                                         QStringLiteral("IC-9700"), QStringLiteral("TS-2000")};

// The content of the model list. SA818S is listed but cannot be chosen.
inline const QString SA818S_LABEL = QStringLiteral("SA818S");
inline const QStringList RADIO_DISPLAY_ORDER = {QStringLiteral("IC-820H"),
                                                QStringLiteral("IC-9700"), QStringLiteral("FT-847"),
                                                QStringLiteral("TS-2000"), SA818S_LABEL};

// The Icom interface choices; the position is the interface number on the wire and in settings.ini.
inline constexpr int ICOM_CONNECTION_USB = 0;
inline constexpr int ICOM_CONNECTION_COM = 1;
inline const QStringList RADIO_CONNECTIONS = {QStringLiteral("USB (FT232B)"),
                                              QStringLiteral("COM (RS-232C / CT-17)")};

// Baud rates offered per model, indexed by wire number.
inline const std::array<QStringList, RADIO_MODEL_COUNT> RADIO_BAUD_RATES = {
    QStringList{QStringLiteral("300"), QStringLiteral("1200"), QStringLiteral("4800"),
                QStringLiteral("9600")},
    QStringList{QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("57600")},
    QStringList{QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("19200"),
                QStringLiteral("38400"), QStringLiteral("57600"), QStringLiteral("115200")},
    QStringList{QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("19200"),
                QStringLiteral("38400"), QStringLiteral("57600"), QStringLiteral("115200")}};

// One model's CAT/CI-V settings as the PC keeps them: the baud rate, and for the Icom models the
// CI-V address as "0x" and two upper-case hexadecimal digits (empty for the others).
struct RadioProfile {
    QString baud;
    QString civ_address;
    bool operator==(const RadioProfile&) const = default;
};

inline const std::array<RadioProfile, RADIO_MODEL_COUNT> RADIO_DEFAULTS = {
    RadioProfile{QStringLiteral("9600"), QStringLiteral("0x42")},
    RadioProfile{QStringLiteral("57600"), QString()},
    RadioProfile{QStringLiteral("9600"), QStringLiteral("0xA2")},
    RadioProfile{QStringLiteral("9600"), QString()}};

// The CI-V addresses an Icom model accepts, both ends included.
struct CivAddressRange {
    int low;
    int high;
};
inline constexpr std::array<std::optional<CivAddressRange>, RADIO_MODEL_COUNT> RADIO_CIV_RANGES = {
    CivAddressRange{0x00, 0xEF}, std::nullopt, CivAddressRange{0x02, 0xDF}, std::nullopt};

constexpr int radio_model_number(RadioModel model) {
    return static_cast<int>(model);
}
// The model at a wire number, or nothing outside 0 to 3.
std::optional<RadioModel> radio_model_at(int number);
const QString& radio_model_id(RadioModel model);
// The model an identifier names exactly, or nothing (SA818S included).
std::optional<RadioModel> radio_model_from_id(const QString& id);
// IC-820H and IC-9700: the models with a CI-V address and the shared interface choice.
bool is_icom(RadioModel model);

const QStringList& radio_baud_rates(RadioModel model);
const RadioProfile& radio_default_profile(RadioModel model);
std::optional<CivAddressRange> civ_address_range(RadioModel model);

// The address list's items for the model: IC-9700 "0x02" to "0xDF", every other model "0x00" to
// "0xEF".
QStringList civ_address_choices(RadioModel model);

// An address in the PC form, "0x" and two upper-case hexadecimal digits (66 gives "0x42").
QString format_civ_address(int address);
// A hexadecimal address as settings.ini may hold it: blanks around it, an optional "0x"/"0X",
// digits in either case. Nothing when the text is no hexadecimal number (or an absurdly long one).
std::optional<int> parse_civ_address(const QString& text);

}  // namespace kavrel::records
