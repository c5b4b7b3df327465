#pragma once
// The actions a character can play (the settings' enumeration). Each is an animator trigger
// "CharacterAction_" + the action's name, which every character's animator defines for the actions it
// can play.

#include <string>

#include "settings/PlayerCharacterSettings.h"

namespace wf::scene {

using settings::CharacterAction;

// "CharacterAction_" + the action's name, or its number when the value has no name.
std::string CharacterActionTrigger(CharacterAction action);

}  // namespace wf::scene
