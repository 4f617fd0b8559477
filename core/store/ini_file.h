// Reading settings.ini into a store and writing a store back to the file, safely and whole.
#pragma once

#include <QByteArray>
#include <QString>

#include "core/store/ini_store.h"

namespace kavrel::store {

#ifdef Q_OS_WIN
inline const QString PLATFORM_LINE_END = QStringLiteral("\r\n");
#else
inline const QString PLATFORM_LINE_END = QStringLiteral("\n");
#endif

// A settings file larger than this is not the program's own; it is left unread (and kept aside
// before the first write) rather than read into memory.
inline constexpr qint64 MAX_INI_FILE_BYTES = 1024 * 1024;

// The name the unreadable file is copied to before it is first replaced; ".1", ".2", ... are
// added when an earlier copy already holds the name.
inline const QString UNREADABLE_COPY_SUFFIX = QStringLiteral(".unreadable");
inline constexpr int MAX_UNREADABLE_COPIES = 100;

struct LoadedIni {
    IniStore store;
    // Empty when the file was read whole (or was missing); otherwise a short text for the user
    // naming the file and the first line that could not be read.
    QString problem;
};

// Reads the file text: everything readable is kept, the first bad line is reported.
LoadedIni parse_ini(const QByteArray& bytes, const QString& file_name);

// A missing file gives an empty store and no problem. A file that cannot be read whole gives
// what could be read, a problem text and a store that remembers the file was unreadable.
LoadedIni load_ini(const QString& path);

// Replaces the file with the whole store, atomically. Refuses a read-only file or a folder of
// that name; creates a new file readable by its owner only; keeps a copy of an unreadable file
// once before its first replacement. Throws StoreError with a text naming the file.
void save_file(IniStore& store, const QString& path);

}  // namespace kavrel::store
