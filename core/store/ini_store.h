// The in-memory settings.ini store: sections of ordered keys, read once and written whole.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "core/common/failures.h"

namespace kavrel::store {

inline const QString INI_FILE = QStringLiteral("settings.ini");

// A refused value or a file that cannot be written; the message names what went wrong.
class StoreError : public Failure {
  public:
    using Failure::Failure;
};

class IniStore {
  public:
    // The value exactly as set (or as read, "%%" of the file turned into "%"). Keys are
    // case-insensitive, sections are not.
    QString get(const QString& section, const QString& key, const QString& fallback = {}) const;
    bool has_section(const QString& section) const;
    bool has_key(const QString& section, const QString& key) const;
    QStringList sections() const;
    // The section's keys in their order; empty for a missing section.
    QStringList keys(const QString& section) const;

    // Stores the value as given, less blanks at its ends, which the file cannot keep; a key set
    // again keeps its place. Throws StoreError naming the section and key (never the value) for
    // a line break.
    void set(const QString& section, const QString& key, const QString& value);
    // Creates the section at the end if it is missing.
    void ensure_section(const QString& section);
    // Empties the section, or creates it at the end if it is missing.
    void clear_section(const QString& section);

    // The whole store in the file layout, with the given line ending; each "%" of a value is
    // written "%%".
    QString to_text(const QString& line_end) const;

    // True when the file this store was read from could not be read whole, so the next write
    // must keep a copy of it before replacing it.
    bool source_unreadable() const noexcept { return source_unreadable_; }
    void set_source_unreadable(bool unreadable) noexcept { source_unreadable_ = unreadable; }

  private:
    struct Section {
        QString name;
        std::vector<std::pair<QString, QString>> entries;  // lower-case key, value as set
        QHash<QString, std::size_t> index;                 // key -> position in entries
    };

    const Section* find(const QString& section) const;
    Section& section_for_write(const QString& section);

    std::vector<Section> sections_;
    QHash<QString, std::size_t> section_index_;
    bool source_unreadable_ = false;
};

}  // namespace kavrel::store
