// kavrelctl's own source texts. English source texts, shown through kavrelctl's translator, which
// holds their Japanese renderings (texts_ja.cpp) over the engine's tables.
#pragma once

#include <QString>
#include <span>

#include "core/i18n/translation_tables.h"

namespace kavrel::ctl {

// Each text below with its Japanese rendering.
std::span<const i18n::TextPair> japanese_text_rows();

// As inline variables, these texts are one object each across all the source files that include
// this header. A text that has a Japanese row is repeated literally in texts_ja.cpp, so a change
// of wording here has to be made there as well. The numbered places are filled with QString::arg,
// and their numbers, not their positions, tie an argument to its place in each language.
inline const QString PROGRAM_NAME = QStringLiteral("kavrelctl");

// Usage and port choice (exit status 2).
inline const QString TEXT_UNKNOWN_COMMAND = QStringLiteral("Unknown command: %1");
inline const QString TEXT_UNKNOWN_OPTION = QStringLiteral("Unknown option for %1: %2");
inline const QString TEXT_MISSING_VALUE = QStringLiteral("The option %1 needs a value.");
inline const QString TEXT_MISSING_FILE = QStringLiteral("%1 needs a FILE.");
inline const QString TEXT_EXTRA_ARGUMENT = QStringLiteral("Unexpected argument: %1");
inline const QString TEXT_NO_COMMAND = QStringLiteral("No command given.");
inline const QString TEXT_BAD_LANGUAGE = QStringLiteral("--lang takes en or ja, not %1.");
inline const QString TEXT_SEE_HELP = QStringLiteral("Run kavrelctl --help for the usage.");
// Adjacent literals are joined before use, so the line breaks may differ from those in
// texts_ja.cpp as long as the joined text, spaces included, is the same.
inline const QString TEXT_NO_UNIT = QStringLiteral(
    "No Kavrel unit (USB vendor 0x303A) is attached; name the port with --port "
    "or KAVREL_PORT.");
inline const QString TEXT_SEVERAL_UNITS = QStringLiteral(
    "More than one Kavrel unit is attached; name the port with --port or "
    "KAVREL_PORT.");
inline const QString TEXT_CANDIDATES = QStringLiteral("Candidates:");
inline const QString TEXT_NO_CANDIDATES = QStringLiteral("(no serial port found)");
// Without a terminal there is nobody to answer a question, so the text names the option that
// replaces the answer.
inline const QString TEXT_NEEDS_YES =
    QStringLiteral("Standard input is not a terminal: add --yes to confirm without asking.");
inline const QString TEXT_DECLINED = QStringLiteral("Nothing was written.");

// What the unit lacks; the backup file's own texts are the engine's.
inline const QString TEXT_NEEDS_RADIO_AND_CONTROL =
    QStringLiteral("The unit does not report radio and control settings, which SAVE needs.");

// check_alert_pair() fills the places in this order: file name, general key, its value, control
// key, its value. Renumbering them would put a value beside the wrong key.
inline const QString TEXT_ALERT_PAIR_DISAGREES = QStringLiteral(
    "%1: %2=%3 and %4=%5 disagree; the unit keeps one alert switch and one lead time.");

inline const QString TEXT_VALUE_CANNOT_BE_KEPT = QStringLiteral(
    "The unit's value of %1 holds a NUL character, which a backup cannot keep; nothing was "
    "written.");

// Backup files and their paths (exit status 3), and a warning.
inline const QString TEXT_TARGET_DANGLING =
    QStringLiteral("%1: a link to nothing; name a regular file or a new path.");
inline const QString TEXT_TARGET_FOLDER =
    QStringLiteral("%1: is a folder; name a regular file or a new path.");
inline const QString TEXT_TARGET_NOT_REGULAR = QStringLiteral(
    "%1: not a regular file (a device, FIFO or socket); name a regular file or a new path.");
// Unlike the target texts above, this one does not suggest a new path, because a file that is to
// be read must already exist.
inline const QString TEXT_SOURCE_NOT_REGULAR =
    QStringLiteral("%1: not a regular file (a device, FIFO or socket).");
// Mode 600 lets the owner read and write the file and gives the group and others no access.
inline const QString TEXT_SECRETS_READABLE = QStringLiteral(
    "Warning: %1 holds passwords and others may read it; make it private (chmod 600).");

// Results and progress.
inline const QString TEXT_BACKUP_WRITTEN = QStringLiteral("Backup written to %1.");
inline const QString TEXT_NO_DIFFERENCES = QStringLiteral("No differences.");
// Kept apart from TEXT_NO_DIFFERENCES because it also states that the unit was left as it was,
// which matters only where a write was asked for.
inline const QString TEXT_NOTHING_TO_WRITE = QStringLiteral("No differences: nothing was written.");
inline const QString TEXT_DRY_RUN = QStringLiteral("Dry run: nothing was written.");
inline const QString TEXT_CONFIRM_RESTORE = QStringLiteral("Write these settings to the unit?");
inline const QString TEXT_YES_NO = QStringLiteral("[y/N]");
inline const QString TEXT_DIFFERS = QStringLiteral("differs");
inline const QString TEXT_DEVICE = QStringLiteral("unit");
inline const QString TEXT_FILE = QStringLiteral("file");
inline const QString TEXT_INTERRUPTED = QStringLiteral("Interrupted; the port was closed.");
// Differs from TEXT_INTERRUPTED in time: a stop that arrives during a stage of SAVE waits for that
// stage, so the port cannot yet be reported as closed.
inline const QString TEXT_STOP_WAITS =
    QStringLiteral("Stopping once the current stage of SAVE is done; the unit is being written.");
inline const QString TEXT_SETTLING = QStringLiteral("%1: opening %2, waiting %3 s for the unit");
inline const QString TEXT_REPLIES = QStringLiteral("%1: %2 lines received");
inline const QString TEXT_KAVREL_UNIT = QStringLiteral("Kavrel unit");
// This and TEXT_CONTROL_FORMAT serve as whole captions for the two format version keys; the other
// captions in the table of setting_captions.cpp take at least one part from the records.
inline const QString TEXT_RADIO_FORMAT = QStringLiteral("Radio format version");
inline const QString TEXT_CONTROL_FORMAT = QStringLiteral("Control format version");
// Joined after a clock's caption with a space, hence the lower case: a clock titled T reads "T
// start" and "T end".
inline const QString TEXT_START = QStringLiteral("start");
inline const QString TEXT_END = QStringLiteral("end");
// What tells apart two keys the window shows as one field (%1: the key).
inline const QString TEXT_OF_GENERAL = QStringLiteral("general settings");
inline const QString TEXT_OF_CONTROL = QStringLiteral("control settings");
// The place here takes the wire key, and the finished text then becomes the second argument of
// TEXT_QUALIFIED.
inline const QString TEXT_SENT_AS = QStringLiteral("sent as %1");
// Being a text of its own, the punctuation can be translated too: the Japanese row sets the
// qualifier in full-width brackets instead of after a comma.
inline const QString TEXT_QUALIFIED = QStringLiteral("%1, %2");  // caption, qualifier
// A switch's state as show prints it.
inline const QString TEXT_ON = QStringLiteral("on");
// Shown only for a switch that sent exactly WIRE_OFF; readable_value() prints other unexpected
// switch values as they came.
inline const QString TEXT_OFF = QStringLiteral("off");

}  // namespace kavrel::ctl
