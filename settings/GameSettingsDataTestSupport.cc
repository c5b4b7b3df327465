/*
 * Instantiates the settings' member description for the tests that link it.
 */
#include "settings/GameSettingsDataTestSupport.h"

template const wf::ser::Description<wf::settings::GameSettingsData>&
wf::ser::Description<wf::settings::GameSettingsData>::Get();
