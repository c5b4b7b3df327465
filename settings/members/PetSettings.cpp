// The JSON member list of PetSettings, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/BackpackSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(PetSettings, WF_MEMBER("_petOfferTime", _petOfferTime),
                       WF_MEMBER("_petCooldownTime", _petCooldownTime),
                       WF_MEMBER("_useFirstPetForFree", _useFirstPetForFree),
                       WF_MEMBER("_isPetAtBattleZoneEnabled", _isPetAtBattleZoneEnabled),
                       WF_MEMBER("_isPetAtHomeZoneEnabled", _isPetAtHomeZoneEnabled),
                       WF_MEMBER("_isPetAtArenaZoneEnabled", _isPetAtArenaZoneEnabled),
                       WF_MEMBER("_isPetAtHUBZoneEnabled", _isPetAtHUBZoneEnabled),
                       WF_MEMBER("_slowdownPetNearEnemyRadius", _slowdownPetNearEnemyRadius),
                       WF_MEMBER("_characterPetOrder", _characterPetOrder),
                       WF_MEMBER("_canSwitchActivePet", _canSwitchActivePet),
                       WF_MEMBER("_petDescriptors", _petDescriptors),
                       WF_MEMBER("_petInCaveSpeed", _petInCaveSpeed),
                       WF_MEMBER("_petOverrides", _petOverrides))

WF_DEFINE_SPECIAL_MEMBERS(PetSettings);

}  // namespace wf::settings
