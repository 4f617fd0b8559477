// Hiding passwords in received lines before they are traced or quoted in a dialog, and making
// the device's control characters harmless to a terminal or a message box.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kavrel::link {

// What a hidden value is shown as, whatever its length.
inline const QString MASKED_VALUE = QStringLiteral("********");

// The keys whose value a "KEY=value" line hides.
inline const QStringList SECRET_KEYS = {QStringLiteral("PASS"), QStringLiteral("SMTP_PASSWORD")};

// A command line that carries passwords among its fields, such as the general settings line a
// device may echo back: the command word, the field separator and the positions of the password
// fields (0 being the first field after the command word).
struct SecretFieldLine {
    QString command;
    QChar separator;
    QList<qsizetype> positions;
};

// Masks received lines: the value of a PASS or SMTP_PASSWORD setting, the password fields of a
// line shaped as one of the given command lines, and every occurrence of a known password. A line
// longer than the link's read limit arrives in pieces; the masker keeps its place in the line
// from piece to piece, so a value is hidden however the line is cut.
class LineMasker {
  public:
    explicit LineMasker(QList<SecretFieldLine> field_lines = {}, const QStringList& secrets = {});

    // Hides `value` (and its trimmed form) wherever it occurs from now on; empty is ignored.
    void add_secret(const QString& value);

    // One received line or piece of a line: `starts_line` is false for a piece that continues the
    // one masked before, `ends_line` false for a piece that the next one continues.
    QString mask(const QString& text, bool starts_line = true, bool ends_line = true);

    // A whole line on its own; the place kept in a cut line is left alone.
    QString mask_line(const QString& line) const;

  private:
    enum class Mode { Plain, MaskedValue, FieldLine };
    struct Place {
        Mode mode = Mode::Plain;
        qsizetype shape = 0;  // index into field_lines_, so that copies keep their own
        qsizetype field = 0;
    };

    QString mask_structure(const QString& text, bool starts_line, bool ends_line,
                           Place& place) const;
    QString mask_fields(const QString& text, qsizetype from, Place& place) const;
    QString mask_secrets(QString text, bool starts_line, bool ends_line) const;

    QList<SecretFieldLine> field_lines_;
    QStringList secrets_;  // longest first, so a password holding another is hidden whole
    Place place_;
};

// A masked line for the trace: tab stays, every other C0 or C1 control and DEL is written as an
// escape ("\r", "\x1b", "\u0085"), so the device cannot drive the terminal.
QString escape_controls(const QString& text);

// A masked line for a dialog: C0 controls and DEL become their visible control pictures
// (U+2400 block), C1 controls are left out, tab stays.
QString show_controls(const QString& text);

}  // namespace kavrel::link
