// A Qt plugin for the package check. Loaded into an unchanged program through
// QT_QPA_GENERIC_PLUGINS, it waits for the program's first window to be shown, reports its title
// and whether it has an icon on standard error, and then asks it to close, as the window system's
// close button does. The programs set their icon just after the first frame, so the probe gives
// a shown window a moment to get it.
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {

constexpr int POLL_INTERVAL_MS = 50;
// How many polls a shown window has to get its icon: two seconds.
constexpr int ICON_WAIT_POLLS = 40;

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
            if (window->icon().isNull() && ++polls_shown_ < ICON_WAIT_POLLS) {
                return;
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
    int polls_shown_ = 0;
};

class CloseProbePlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "close_probe.json")
  public:
    QObject* create(const QString&, const QString&) override { return new CloseProbe; }
};

}  // namespace

#include "close_probe.moc"
