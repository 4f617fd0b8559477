// The in-memory settings.ini store: ordered sections and keys, value rules enforced on every set.
#include "core/store/ini_store.h"

#include "core/store/ini_rules.h"

namespace kavrel::store {
namespace {

// %1 is the key, %2 the section; the value is never shown, since it may be a password.
const QString LINE_BREAK_TEXT = QStringLiteral("Cannot store %1 in [%2]: it holds a line break.");
const QString BAD_KEY_TEXT = QStringLiteral("Cannot store the key \"%1\" in [%2].");
const QString BAD_SECTION_TEXT = QStringLiteral("Cannot store the section \"%1\".");

const QString HEADER_OPEN = QStringLiteral("[");
const QString HEADER_CLOSE = QStringLiteral("]");
const QString KEY_VALUE_SEPARATOR = QStringLiteral(" = ");

// Storing and looking up both go through this, so "Baud" and "baud" reach the same entry.
QString normal_key(const QString& key) {
    return key.toLower();
}

void require_section(const QString& section) {
    if (check_section(section) != IniFault::None) {
        throw StoreError(BAD_SECTION_TEXT.arg(section));
    }
}

// set() calls this before it touches the store, so a refused entry leaves no half-made change, not
// even a new empty section.
void require_entry(const QString& section, const QString& key, const QString& value) {
    require_section(section);
    if (check_key(key) != IniFault::None) {
        throw StoreError(BAD_KEY_TEXT.arg(key, section));
    }
    if (check_value(value) != IniFault::None) {
        throw StoreError(LINE_BREAK_TEXT.arg(key, section));
    }
}

}  // namespace

// The pointer leads into sections_ and holds only until a section is added, which may move the
// vector's elements.
const IniStore::Section* IniStore::find(const QString& section) const {
    const auto it = section_index_.constFind(section);
    return it == section_index_.constEnd() ? nullptr : &sections_[*it];
}

// section_index_ maps each name to its position in sections_. Sections are not removed or
// reordered, so positions stay valid. The returned reference holds only until the next section is
// added.
IniStore::Section& IniStore::section_for_write(const QString& section) {
    require_section(section);
    const auto it = section_index_.constFind(section);
    if (it != section_index_.constEnd()) {
        return sections_[*it];
    }
    // The size before push_back() is the position the new section will take; swapping the two
    // lines would put the index one too high.
    section_index_.insert(section, sections_.size());
    sections_.push_back(Section{section, {}, {}});
    return sections_.back();
}

// The fallback covers a missing section or key only; a key stored with an empty value returns that
// empty value.
QString IniStore::get(const QString& section, const QString& key, const QString& fallback) const {
    const Section* found = find(section);
    if (found == nullptr) {
        return fallback;
    }
    const auto it = found->index.constFind(normal_key(key));
    if (it == found->index.constEnd()) {
        return fallback;
    }
    return found->entries[*it].second;
}

bool IniStore::has_section(const QString& section) const {
    return find(section) != nullptr;
}

bool IniStore::has_key(const QString& section, const QString& key) const {
    const Section* found = find(section);
    return found != nullptr && found->index.contains(normal_key(key));
}

QStringList IniStore::sections() const {
    QStringList names;
    names.reserve(static_cast<qsizetype>(sections_.size()));
    for (const Section& section : sections_) {
        names.append(section.name);
    }
    return names;
}

QStringList IniStore::keys(const QString& section) const {
    QStringList names;
    if (const Section* found = find(section)) {
        for (const auto& entry : found->entries) {
            names.append(entry.first);
        }
    }
    return names;
}

void IniStore::set(const QString& section, const QString& key, const QString& given) {
    const QString lower_key = normal_key(key);
    // The check sees the value before trimming, so "abc\n" is refused although trimming would have
    // removed the line break.
    require_entry(section, lower_key, given);
    // Reading trims a value, so blanks at its ends would not survive the file.
    const QString value = given.trimmed();
    Section& target = section_for_write(section);
    const auto it = target.index.constFind(lower_key);
    if (it != target.index.constEnd()) {
        // Only the value changes; the entry keeps its position, so the index needs no update.
        target.entries[*it].second = value;
        return;
    }
    // As with sections, the size before appending is the new entry's position.
    target.index.insert(lower_key, target.entries.size());
    target.entries.emplace_back(lower_key, value);
}

void IniStore::ensure_section(const QString& section) {
    section_for_write(section);
}

// Entries and index must be emptied together, or old index positions would point past the end of
// entries. The section itself keeps its place in the file order.
void IniStore::clear_section(const QString& section) {
    Section& target = section_for_write(section);
    target.entries.clear();
    target.index.clear();
}

// A section "Radio" with note set to "50%" becomes "[Radio]", "note = 50%%" and an empty line. An
// empty section still writes its header, so it survives a read.
QString IniStore::to_text(const QString& line_end) const {
    QString text;
    for (const Section& section : sections_) {
        text += HEADER_OPEN + section.name + HEADER_CLOSE + line_end;
        for (const auto& [key, value] : section.entries) {
            text += key + KEY_VALUE_SEPARATOR + double_percent(value) + line_end;
        }
        text += line_end;
    }
    return text;
}

}  // namespace kavrel::store
