// Adds the Japanese family to the end of the application font's family list.
#include "widgets/japanese_font.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

namespace kavrel::widgets {

void add_japanese_family() {
    QFont font = QApplication::font();
    QStringList families = font.families();
    if (families.isEmpty()) {
        families.append(font.family());
    }
    if (families.contains(JAPANESE_FAMILY)) {
        return;
    }
    families.append(JAPANESE_FAMILY);
    font.setFamilies(families);
    QApplication::setFont(font);
}

}  // namespace kavrel::widgets
