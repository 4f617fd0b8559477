// How the radio records render a source text in the display language without knowing the window.
#pragma once

#include <QString>
#include <functional>

namespace kavrel::records {

// The window passes its translator bound to the display language; empty means source
// texts.
using Translate = std::function<QString(const QString& source)>;

// `source` through `translate`, or unchanged when there is none.
inline QString rendered(const Translate& translate, const QString& source) {
    return translate ? translate(source) : source;
}

}  // namespace kavrel::records
