// The unit's settings as kavrelctl holds them: the form the window would show, kept in memory,
// and the setting lines as the unit sent them.
#pragma once

#include <QList>
#include <QString>

#include "core/backup/setting_groups.h"
#include "core/operations/settings_form.h"
#include "kavrelctl/language.h"

namespace kavrel::ctl {

// kavrelctl holds the unit's settings in the engine's plain form values and setting groups.
using backup::FormState;
using backup::SettingGroups;
using backup::value_of;

// The window's form without a window: LOAD fills it, SAVE reads it. It has no pages and no
// settings.ini, so the form's page and file steps keep their defaults.
class DeviceForm final : public operations::SettingsForm {
  public:
    DeviceForm(FormState state, Language language);

    FormState state;

    records::GeneralForm general() const override { return state.general; }
    void set_general(const records::GeneralForm& form) override { state.general = form; }
    records::ControlForm control() const override { return state.control; }
    void set_control(const records::ControlForm& form) override { state.control = form; }
    records::RadioProfiles radio() const override { return state.radio; }
    void set_radio(const records::RadioProfiles& radio) override { state.radio = radio; }
    records::Translate translator() const override;

  private:
    Language language_;
};

// What LOAD found: the form, the lines as sent, and the unit's radio format version ("" when the
// unit sent no radio settings).
struct DeviceSnapshot {
    FormState form;
    SettingGroups sent;
    QString radio_version;
};

}  // namespace kavrel::ctl
