// The baseline windows: as little as Qt needs to put a window, or one line of text, on screen.
#include "bench/first_frame/baseline_windows.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <memory>

namespace kavrel::bench {

int run_baseline_window(int argc, char** argv, const QString& kind, int width, int height) {
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> window;
    if (kind == LABEL_WINDOW) {
        window = std::make_unique<QLabel>(LABEL_TEXT);
    } else {
        window = std::make_unique<QWidget>();
    }
    window->resize(width, height);
    window->show();
    return QApplication::exec();
}

}  // namespace kavrel::bench
