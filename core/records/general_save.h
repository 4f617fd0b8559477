// Checks of the general settings before a SAVE, and the SAVEALL line built from them.
#pragma once

#include <QMap>
#include <QString>

#include "core/link/line_masking.h"
#include "core/records/general_form.h"

namespace kavrel::records {

// Stands for the empty text on the device wire, in both directions.
inline const QString EMPTY_MARKER = QStringLiteral("__EMPTY__");
inline const QString SAVE_COMMAND = QStringLiteral("SAVEALL");
inline const QString SAVE_SEPARATOR = QStringLiteral("|");

// Failure texts, stored in their source language.
inline const QString MESSAGE_ENTER_HOSTNAME = QStringLiteral("HOSTNAMEを入力してください。");
inline const QString MESSAGE_ENTER_SSID = QStringLiteral("SSIDを入力してください。");
inline const QString MESSAGE_NOT_INTEGER = QStringLiteral("{key} は整数で入力してください。");
inline const QString MESSAGE_NOT_NUMBER = QStringLiteral("{key} は数値で入力してください。");
inline const QString MESSAGE_OUT_OF_RANGE =
    QStringLiteral("{key} は {minimum} ～ {maximum} の範囲で入力してください。");
inline const QString MESSAGE_FORBIDDEN_CHARACTER =
    QStringLiteral("設定値には | または改行を使用できません。");

// The wire form of one value: the empty text becomes EMPTY_MARKER. Throws ValueError for a value
// holding "|", a carriage return or a line feed, which would break the line apart.
QString encode_value(const QString& value);

// The whole number in the entry of `key`, within the inclusive bounds; throws ValueError.
int validate_integer(const GeneralForm& form, const QString& key, int minimum, int maximum);
// The decimal number in the entry of `key`, within the inclusive bounds; throws ValueError.
double validate_float(const GeneralForm& form, const QString& key, double minimum, double maximum);

// Runs every check of the general settings in their fixed order; throws the first failure.
void validate_settings(const GeneralForm& form);

// Runs the check of one key, if the key has one (HOSTNAME and SSID not empty, the numbers within
// their bounds); throws its failure.
void validate_field(const GeneralForm& form, const QString& key);

// Each of the 24 wire keys with its value before encoding, without checking anything: what SAVE
// would send for the form as it is.
QMap<QString, QString> save_values(const GeneralForm& form);

// Checks the form, then gives each of the 24 wire keys its value before encoding. Entry texts
// are trimmed but never re-formatted ("+9" stays "+9").
QMap<QString, QString> collect_save_values(const GeneralForm& form);

// The SAVEALL line without its line end; throws ValueError and then nothing may be sent.
QString build_save_command(const GeneralForm& form);

// Where the SAVEALL line carries the masked entries (the passwords), so that a line the device
// echoes back is never shown with them in clear.
link::SecretFieldLine save_line_secret_fields();

// The non-empty texts of the masked entries: the passwords an exchange must never show.
QStringList secret_values(const GeneralForm& form);

}  // namespace kavrel::records
