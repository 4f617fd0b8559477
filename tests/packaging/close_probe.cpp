// A Qt plugin for the package check. Loaded into an unchanged program through
// QT_QPA_GENERIC_PLUGINS, it waits for the program's first window to be shown, reports its title
// and whether it has an icon on standard error, and then asks it to close, as the window system's
// close button does.
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {

constexpr int POLL_INTERVAL_MS = 50;

class CloseProbe final : public QObject {
  public:
    CloseProbe() {
        connect(&timer_, &QTimer::timeout, this, [this] { close_first_shown_window(); });
        timer_.start(POLL_INTERVAL_MS);
    }

  private:
    void close_first_shown_window() {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (!window->isVisible()) {
                continue;
            }
            timer_.stop();
            std::fprintf(stderr, "shown: %s\nicon: %s\n", qPrintable(window->title()),
                         window->icon().isNull() ? "none" : "set");
            std::fflush(stderr);
            window->close();
            return;
        }
    }

    QTimer timer_;
};

class CloseProbePlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "close_probe.json")
  public:
    QObject* create(const QString&, const QString&) override { return new CloseProbe; }
};

}  // namespace

#include "close_probe.moc"
