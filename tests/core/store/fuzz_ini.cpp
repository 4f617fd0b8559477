// Fuzzes the settings.ini reader and writer: no crash, whatever the reader keeps writes out and
// reads back whole, and any value the store takes comes back from the file as it was set.
#include <cstdint>
#include <cstdlib>

#include "core/store/ini_file.h"

namespace {

using namespace kavrel::store;

const QString SECTION = QStringLiteral("Logging");
const QString KEY = QStringLiteral("clublog_password");

void check_reader_keeps_what_it_read(const QByteArray& bytes) {
    const LoadedIni first = parse_ini(bytes, INI_FILE);
    const QString text = first.store.to_text(PLATFORM_LINE_END);
    const LoadedIni second = parse_ini(text.toUtf8(), INI_FILE);
    if (!second.problem.isEmpty() || second.store.to_text(PLATFORM_LINE_END) != text) {
        std::abort();
    }
}

// The input as one value: refused only for a line break; otherwise the store holds it less the
// blanks at its ends, and the file gives that back exactly.
void check_value_round_trip(const QByteArray& bytes) {
    const QString value = QString::fromUtf8(bytes);
    IniStore store;
    try {
        store.set(SECTION, KEY, value);
    } catch (const StoreError&) {
        if (!value.contains(u'\n') && !value.contains(u'\r')) {
            std::abort();
        }
        return;
    }
    const QString kept = store.get(SECTION, KEY);
    const LoadedIni back = parse_ini(store.to_text(PLATFORM_LINE_END).toUtf8(), INI_FILE);
    if (kept != value.trimmed() || !back.problem.isEmpty() ||
        back.store.get(SECTION, KEY) != kept) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    check_reader_keeps_what_it_read(bytes);
    check_value_round_trip(bytes);
    return 0;
}
