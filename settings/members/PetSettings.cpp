// The JSON member list of PetSettings, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/BackpackSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(PetSettings, WF_FIELD(_petOfferTime), WF_FIELD(_petCooldownTime),
                       WF_FIELD(_useFirstPetForFree), WF_FIELD(_isPetAtBattleZoneEnabled),
                       WF_FIELD(_isPetAtHomeZoneEnabled), WF_FIELD(_isPetAtArenaZoneEnabled),
                       WF_FIELD(_isPetAtHUBZoneEnabled), WF_FIELD(_slowdownPetNearEnemyRadius),
                       WF_FIELD(_characterPetOrder), WF_FIELD(_canSwitchActivePet), WF_FIELD(_petDescriptors),
                       WF_FIELD(_petInCaveSpeed), WF_FIELD(_petOverrides))

WF_DEFINE_SPECIAL_MEMBERS(PetSettings);

}  // namespace wf::settings
