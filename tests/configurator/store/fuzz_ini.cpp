// Fuzzes the settings.ini reader: no crash, and whatever it keeps writes out and reads back whole.
#include <cstdint>
#include <cstdlib>

#include "configurator/store/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kavrel::store;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const LoadedIni first = parse_ini(bytes, INI_FILE);
    const QString text = first.store.to_text(PLATFORM_LINE_END);
    const LoadedIni second = parse_ini(text.toUtf8(), INI_FILE);
    if (!second.problem.isEmpty() || second.store.to_text(PLATFORM_LINE_END) != text) {
        std::abort();
    }
    return 0;
}
