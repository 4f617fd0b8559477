// The keys a backup may hold, and the edit distance that finds the one a misspelt key meant.
#include "core/backup/known_keys.h"

#include <QMap>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/backup/backup_file.h"
#include "core/records/control_values.h"
#include "core/records/general_form.h"
#include "core/records/general_load.h"
#include "core/records/radio_values.h"

namespace kavrel::backup {
namespace {

// A key this many edits or more from every known key gets no suggestion: at that distance the
// nearest key is a guess, not a correction. Longer keys allow one edit more per three characters.
constexpr qsizetype MIN_EDITS_ALLOWED = 2;
constexpr qsizetype CHARACTERS_PER_EDIT = 3;

const QMap<QString, QStringList>& keys_by_section() {
    static const QMap<QString, QStringList> table = {
        {SECTION_GENERAL, records::SAVE_FIELD_ORDER +
                              QStringList{records::KEY_SUMMER_TIME, records::KEY_DAYLIGHT_SAVING,
                                          records::KEY_DEBUG_LEVEL, records::KEY_CURRENT_IP}},
        {SECTION_RADIO, records::RADIO_VALUE_KEYS},
        {SECTION_CONTROL, records::CONTROL_WIRE_KEYS},
    };
    return table;
}

// Levenshtein distance over the upper-case spellings.
qsizetype edit_distance(const QString& a, const QString& b) {
    const QString left = a.toUpper();
    const QString right = b.toUpper();
    std::vector<qsizetype> row(static_cast<std::size_t>(right.size()) + 1);
    for (std::size_t j = 0; j < row.size(); ++j) {
        row[j] = static_cast<qsizetype>(j);
    }
    for (qsizetype i = 1; i <= left.size(); ++i) {
        qsizetype diagonal = row[0];
        row[0] = i;
        for (qsizetype j = 1; j <= right.size(); ++j) {
            const qsizetype above = row[static_cast<std::size_t>(j)];
            const qsizetype replace = diagonal + (left[i - 1] == right[j - 1] ? 0 : 1);
            row[static_cast<std::size_t>(j)] =
                std::min({above + 1, row[static_cast<std::size_t>(j - 1)] + 1, replace});
            diagonal = above;
        }
    }
    return row.back();
}

}  // namespace

const QStringList& known_keys(const QString& section) {
    static const QStringList none;
    const auto found = keys_by_section().constFind(section);
    return found == keys_by_section().cend() ? none : *found;
}

std::optional<QString> known_section(const QString& key) {
    for (auto it = keys_by_section().cbegin(); it != keys_by_section().cend(); ++it) {
        if (it->contains(key)) {
            return it.key();
        }
    }
    return std::nullopt;
}

std::optional<QString> nearest_known_key(const QString& key) {
    const qsizetype allowed = std::max(MIN_EDITS_ALLOWED, key.size() / CHARACTERS_PER_EDIT);
    std::optional<QString> nearest;
    qsizetype best = allowed + 1;
    for (const QStringList& keys : keys_by_section()) {
        for (const QString& known : keys) {
            // The distance is at least the difference in length.
            if (std::abs(known.size() - key.size()) >= best) {
                continue;
            }
            const qsizetype distance = edit_distance(key, known);
            if (distance < best) {
                best = distance;
                nearest = known;
            }
        }
    }
    return nearest;
}

}  // namespace kavrel::backup
