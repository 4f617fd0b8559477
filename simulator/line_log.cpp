// kavrel-sim's log on standard error: one time-stamped line per event, passwords masked.
#include "simulator/line_log.h"

#include <QTime>
#include <cstdio>

#include "core/link/line_masking.h"
#include "core/records/general_save.h"

namespace kavrel::sim {

namespace {

const QString TIME_FORMAT = QStringLiteral("HH:mm:ss.zzz");

}  // namespace

// Masked as the configurator's trace masks a received line, the SAVEALL line's password fields
// included, and with control characters escaped.
std::string masked_device_line(const std::string& line) {
    const link::LineMasker masker({records::save_line_secret_fields()});
    return link::escape_controls(masker.mask_line(QString::fromStdString(line))).toStdString();
}

void LineLog::write(const std::string& text) {
    const std::string stamp = QTime::currentTime().toString(TIME_FORMAT).toStdString();
    const std::lock_guard<std::mutex> lock(mutex_);
    std::fprintf(stderr, "%s %s\n", stamp.c_str(), text.c_str());
    std::fflush(stderr);
}

}  // namespace kavrel::sim
