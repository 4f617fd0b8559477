// kavrel-sim's --state file: the device's stored settings kept between runs, in the INI layout.
#include "simulator/state_file.h"

#include "core/store/ini_file.h"
#include "core/store/ini_store.h"

namespace kavrel::sim {

namespace {

// Copies settings between the device's store and one INI section, under the same key names both
// ways, so that load_state finds what save_state wrote.
const QString SECTION = QStringLiteral("Device");

}  // namespace

QString load_state(const QString& path, FakeKavrel::Store& store) {
    const store::LoadedIni loaded = store::load_ini(path);
    // Returns before the store is touched, so a file with a problem changes no value.
    if (!loaded.problem.isEmpty()) {
        return loaded.problem;
    }
    for (auto& [key, value] : store) {
        const QString name = QString::fromStdString(key);
        // A key the file lacks keeps the value it had.
        if (loaded.store.has_key(SECTION, name)) {
            value = loaded.store.get(SECTION, name).toStdString();
        }
    }
    return {};
}

void save_state(const QString& path, const FakeKavrel::Store& store) {
    store::IniStore ini;
    ini.ensure_section(SECTION);
    for (const auto& [key, value] : store) {
        ini.set(SECTION, QString::fromStdString(key), QString::fromStdString(value));
    }
    store::save_file(ini, path);
}

}  // namespace kavrel::sim
