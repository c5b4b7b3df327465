/*
 * Picks the level this gate leads to: the intro level the settings give for its index, or the base
 * level when no settings exist.
 */
#include "creatures/intro/IntroCastleGate.h"

#include "engine/scene/ComponentRegistration.h"
#include "settings/GameSettings.h"
#include "settings/LevelSettings.h"

namespace wf::creatures {

std::string IntroCastleGate::TargetLevel() const {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    return settings ? settings->GetIntroLevel(_index) : std::string(settings::LevelSettings::BaseLevelName);
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::IntroCastleGate, "IntroCastleGate");
