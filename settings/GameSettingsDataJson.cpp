// The framework's typed settings over GameSettingsData, declared extern in GameSettingsData.h: reading the
// whole settings object and applying a JSON overlay onto it, the two walks over every section. Apart from
// GameSettingsData.cpp, which only adds the designer fields, so that each source stays quick to rebuild.
#include "app/core/NimboGameSettingsJson.h"
#include "settings/GameSettingsData.h"

template class wf::app::NimboGameSettings<wf::settings::GameSettingsData>;
