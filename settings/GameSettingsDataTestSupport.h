#pragma once
// For the tests that walk the whole settings object's member list: the list is built once, in
// GameSettingsDataTestSupport.cc, instead of in every test source that asks for it (building the 66
// members' descriptions is most of such a source's compile time beyond the settings' headers).

#include "engine/serialization/Describe.h"
#include "settings/GameSettingsData.h"

extern template const wf::ser::Description<wf::settings::GameSettingsData>&
wf::ser::Description<wf::settings::GameSettingsData>::Get();
