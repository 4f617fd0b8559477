// The unit's settings as kavrelctl holds them: the form the window would show, kept in memory,
// and the setting lines as the unit sent them.
#pragma once

#include <QList>
#include <QString>

#include "core/operations/settings_form.h"
#include "core/records/control_form.h"
#include "core/records/general_form.h"
#include "core/records/general_load.h"
#include "core/records/radio_profiles.h"

namespace kavrel::ctl {

// The three groups of the window's pages as plain values.
struct FormState {
    records::GeneralForm general = records::default_general_form();
    records::ControlForm control;
    records::RadioProfiles radio = records::default_radio_profiles();
};

// The window's form without a window: LOAD fills it, SAVE reads it. It has no pages and no
// settings.ini, so the form's page and file steps keep their defaults.
class DeviceForm final : public operations::SettingsForm {
  public:
    DeviceForm(FormState state, QString display_language);

    FormState state;

    records::GeneralForm general() const override { return state.general; }
    void set_general(const records::GeneralForm& form) override { state.general = form; }
    records::ControlForm control() const override { return state.control; }
    void set_control(const records::ControlForm& form) override { state.control = form; }
    records::RadioProfiles radio() const override { return state.radio; }
    void set_radio(const records::RadioProfiles& radio) override { state.radio = radio; }
    records::Translate translator() const override;

  private:
    QString language_;
};

// Setting lines by group, routed as LOAD routes them: CONTROL_ keys, then RADIO_ keys, then the
// rest. A later line for a key replaces the value and keeps the first one's place.
struct SettingGroups {
    QList<records::SettingLine> general;
    QList<records::SettingLine> radio;
    QList<records::SettingLine> control;

    void add(const records::SettingLine& setting);
    bool empty() const { return general.isEmpty() && radio.isEmpty() && control.isEmpty(); }
};

// The value of `key` among `lines`, or nothing.
std::optional<QString> value_of(const QList<records::SettingLine>& lines, const QString& key);

// What LOAD found: the form, the lines as sent, and the unit's radio format version ("" when the
// unit sent no radio settings).
struct DeviceSnapshot {
    FormState form;
    SettingGroups sent;
    QString radio_version;
};

}  // namespace kavrel::ctl
