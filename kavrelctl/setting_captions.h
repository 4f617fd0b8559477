// The caption kavrelctl shows for each wire key: the window's own caption, qualified where two
// keys would otherwise read the same.
#pragma once

#include <QString>
#include <QStringList>

#include "core/records/radio_text.h"

namespace kavrel::ctl {

// The caption of a wire key in the display language (the window's caption where it has one);
// empty for a key kavrelctl does not know.
QString caption(const QString& key, const records::Translate& translate);

// Every key that has a caption.
QStringList captioned_keys();

}  // namespace kavrel::ctl
