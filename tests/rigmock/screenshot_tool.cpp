// Draws Rigmock's window connected over a pseudo-terminal, after a CAT client's first queries and
// one manual change, into a PNG file: `rigmock_screenshot <file.png> [ic9700]` (the TS-2000, or
// the IC-9700 asked over CI-V).
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "rigmock/simulator_window.h"
#include "serial/port_order.h"
#include "tests/support/pty_pair.h"

namespace {

using namespace std::chrono_literals;

// Refuses every dialog: the picture is of a run without errors.
class NoDialogs final : public rigmock::WindowDialogs {
  public:
    void error(const QString& title, const QString& message, QWidget*) override {
        std::fprintf(stderr, "unexpected dialog %s: %s\n", qPrintable(title), qPrintable(message));
    }
    std::optional<QString> save_file_name(const QString&, const QString&, QWidget*) override {
        return std::nullopt;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const bool icom = arguments.size() == 3 && arguments[2] == QStringLiteral("ic9700");
    if (arguments.size() != 2 && !icom) {
        std::fprintf(stderr, "usage: rigmock_screenshot <file.png> [ic9700]\n");
        return 2;
    }
    const QString target = QFileInfo(QCoreApplication::arguments()[1]).absoluteFilePath();

    kavrel::testing::PtyPair pty;
    NoDialogs dialogs;
    const kavrel::serial::SteadyClock clock;
    const QString port = QString::fromStdString(pty.device_path());
    rigmock::SimulatorWindow window(
        {dialogs, clock, [port] { return kavrel::serial::records_named({port}); }});
    window.show();
    if (icom) {
        window.choose_radio(rigmock::radios::RadioModel::Ic9700);
    }
    const auto pump_until = [&window](const std::function<bool()>& done,
                                      std::chrono::milliseconds limit = 5s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            window.poll();
            QApplication::processEvents();
            std::this_thread::sleep_for(10ms);
        }
        return done();
    };
    auto* state_line = window.findChild<QLabel*>(QStringLiteral("state_line"));
    window.connect_or_disconnect();
    if (!pump_until([&] { return state_line->text().startsWith(QStringLiteral("Actual")); })) {
        std::fprintf(stderr, "the worker did not connect\n");
        return 1;
    }
    window.findChild<QLineEdit*>(QStringLiteral("tx_frequency"))
        ->setText(QStringLiteral("145800000"));
    window.findChild<QComboBox*>(QStringLiteral("tx_mode"))->setCurrentText(QStringLiteral("FM"));
    window.apply(1);
    pump_until([&] { return state_line->text().contains(QStringLiteral("145.800.000 Hz FM")); });
    static const std::vector<std::string> CAT_QUERIES = {"AI;", "FA;", "FB;", "MD;"};
    static const std::vector<std::string> CIV_QUERIES = {
        std::string("\xFE\xFE\xA2\xE0\x16\x5A\x01\xFD", 8),
        std::string("\xFE\xFE\xA2\xE0\x25\x00\x00\x00\x65\x35\x04\xFD", 12),
        std::string("\xFE\xFE\xA2\xE0\x25\x01\xFD", 7),
        std::string("\xFE\xFE\xA2\xE0\x26\x01\xFD", 7)};
    for (const std::string& query : icom ? CIV_QUERIES : CAT_QUERIES) {
        pty.write(query);
        pty.read_some(1000);
    }
    // Long enough for the last reply's log line and a heartbeat with the counters.
    pump_until([] { return false; }, 1500ms);

    const bool saved = window.grab().save(target);
    window.connect_or_disconnect();
    pump_until([&] { return !window.worker_running(); });
    if (!saved) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
