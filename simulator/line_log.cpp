// kavrel-sim's log on standard error: one time-stamped line per event, passwords masked.
#include "simulator/line_log.h"

#include <QStringList>
#include <QTime>
#include <cstdio>

#include "configurator/link/trace.h"
#include "configurator/records/general_save.h"

namespace kavrel::sim {

namespace {

const QString TIME_FORMAT = QStringLiteral("HH:mm:ss.zzz");

// The SAVEALL line's fields start after the command word.
QString masked_save_line(const QString& line) {
    QStringList fields = line.split(records::SAVE_SEPARATOR);
    for (const QString& key : {records::KEY_PASS, records::KEY_SMTP_PASSWORD}) {
        const qsizetype field = records::SAVE_FIELD_ORDER.indexOf(key) + 1;
        if (field < fields.size()) {
            fields[field] = link::MASKED_VALUE;
        }
    }
    return fields.join(records::SAVE_SEPARATOR);
}

}  // namespace

std::string masked_device_line(const std::string& line) {
    const QString text = QString::fromStdString(line);
    const bool save_line = text.startsWith(records::SAVE_COMMAND + records::SAVE_SEPARATOR);
    return (save_line ? masked_save_line(text) : link::mask_secret_value(text)).toStdString();
}

void LineLog::write(const std::string& text) {
    const std::string stamp = QTime::currentTime().toString(TIME_FORMAT).toStdString();
    const std::lock_guard<std::mutex> lock(mutex_);
    std::fprintf(stderr, "%s %s\n", stamp.c_str(), text.c_str());
    std::fflush(stderr);
}

}  // namespace kavrel::sim
