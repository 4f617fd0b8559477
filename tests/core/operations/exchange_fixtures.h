// Fixtures the exchange tests share: a recording host, a borrowed connection, the fake device as
// a scripted device's responder, the pty port selection and an in-memory settings form.
#pragma once

#include <QByteArrayList>
#include <QMap>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/i18n/translator.h"
#include "core/link/ports.h"
#include "core/operations/exchange.h"
#include "core/operations/settings_form.h"
#include "core/records/general_form.h"
#include "core/records/radio_profiles.h"
#include "core/store/ini_store.h"
#include "serial/system_ports.h"
#include "simulator/fake_kavrel.h"
#include "tests/support/pty_pair.h"

namespace kavrel::operations {

// The main window as the exchanges see it, recording the busy state's course.
class RecordingHost final : public ExchangeHost {
  public:
    QString port = QStringLiteral("/dev/ttyUSB0");
    bool busy = false;
    QStringList events;
    // The optional notifications, kept apart from `events`.
    std::vector<StageReport> stages;
    std::vector<ExchangeResult> results;
    QStringList refused_fields;
    bool approve = true;  // the answer to every exchange_approved
    std::vector<Exchange> approvals_asked;

    QString selected_port() const override { return port; }
    void exchange_started(Exchange exchange) override {
        static const QMap<Exchange, QString> NAMES = {
            {Exchange::Load, QStringLiteral("busy LOAD")},
            {Exchange::Save, QStringLiteral("busy SAVE")},
            {Exchange::TestMail, QStringLiteral("busy TEST MAIL")}};
        busy = true;
        events.append(NAMES.value(exchange));
    }
    void exchange_finished() override {
        busy = false;
        events.append(QStringLiteral("restore"));
    }
    void exchange_stage(const StageReport& report) override { stages.push_back(report); }
    void exchange_result(const ExchangeResult& result) override { results.push_back(result); }
    void field_refused(const QString& field) override { refused_fields.append(field); }
    bool exchange_approved(Exchange exchange) override {
        approvals_asked.push_back(exchange);
        return approve;
    }
};

// Hands the exchange a connection that the test keeps looking at after the exchange drops it.
class BorrowedConnection final : public DeviceConnection {
  public:
    explicit BorrowedConnection(DeviceConnection& device) : device_(device) {}
    void write(const QByteArray& bytes) override { device_.write(bytes); }
    QByteArray read_line(const EventPump& while_waiting) override {
        return device_.read_line(while_waiting);
    }
    bool is_open() const override { return device_.is_open(); }
    void close() override { device_.close(); }

  private:
    DeviceConnection& device_;
};

// The fake device's answer to one command as a scripted device's reply lines (delays dropped).
inline QByteArrayList fake_kavrel_replies(sim::FakeKavrel& device, const QByteArray& command) {
    QByteArrayList lines;
    for (const sim::FakeReply& reply : device.answer(command.toStdString())) {
        lines.append(QByteArray::fromStdString(reply.line));
    }
    return lines;
}

// The command words the fake device received, in order.
inline QStringList received_words(const sim::FakeKavrel& device) {
    QStringList words;
    for (const std::string& line : device.received) {
        words.append(QString::fromStdString(line.substr(0, line.find('|'))));
    }
    return words;
}

// Selects the pty as a user would: listed through KAVREL_EXTRA_PORTS after the real ports.
inline QString pty_port(const testing::PtyPair& pty) {
    const QString path = QString::fromStdString(pty.device_path());
    qputenv(serial::EXTRA_PORTS_VARIABLE, path.toUtf8());
    const QStringList ports =
        serial::port_names(serial::list_ports(serial::PortOrderFor::Configurator));
    qunsetenv(serial::EXTRA_PORTS_VARIABLE);
    return ports.contains(path) ? path : QString();
}

// The pages and settings.ini as plain values, recording what LOAD and SAVE do to them.
class FakeSettingsForm final : public SettingsForm {
  public:
    records::GeneralForm general_form = records::default_general_form();
    records::ControlForm control_form;
    records::RadioProfiles radio_profiles = records::default_radio_profiles();
    // What the Radio page shows for the active model but has not yet committed to its profile.
    std::optional<records::RadioProfile> shown_choice;
    QString display_language = i18n::ENGLISH;
    // Non-empty: writing settings.ini fails with this text.
    QString ini_failure;

    int radio_sets = 0;
    int control_sets = 0;
    std::optional<bool> ip_fields_enabled;           // set by update_dhcp_state only
    std::vector<records::RadioProfiles> ini_writes;  // the radio state of each written settings.ini

    records::GeneralForm general() const override { return general_form; }
    void set_general(const records::GeneralForm& form) override { general_form = form; }
    records::ControlForm control() const override { return control_form; }
    void set_control(const records::ControlForm& form) override {
        control_form = form;
        ++control_sets;
    }
    records::RadioProfiles radio() const override { return radio_profiles; }
    void set_radio(const records::RadioProfiles& radio) override {
        radio_profiles = radio;
        ++radio_sets;
    }
    void store_radio_profile() override {
        if (shown_choice) {
            radio_profiles.active_profile() = *shown_choice;
        }
    }
    void update_dhcp_state() override { ip_fields_enabled = !general_form.dhcp; }
    void write_settings_ini() override {
        if (!ini_failure.isEmpty()) {
            throw store::StoreError(ini_failure);
        }
        ini_writes.push_back(radio_profiles);
    }
    records::Translate translator() const override {
        return [language = display_language](const QString& source) {
            return i18n::translate(source, language);
        };
    }
};

}  // namespace kavrel::operations
