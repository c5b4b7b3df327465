// The JSON member list of PlayerCharacterSettings, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/PlayerCharacterSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(PlayerCharacterSettings, WF_FIELD(_weaponDescriptors),
                       WF_FIELD(_weaponActionDescriptors), WF_FIELD(_playerCharacterDescriptor),
                       WF_FIELD(_playerProgressBoost), WF_FIELD(_levelUpRewards), WF_FIELD(_boatExitDelay),
                       WF_FIELD(_resourceTypesToDropWithDeath), WF_FIELD(_resourceTypesToDropWithDeathValue),
                       WF_FIELD(_allowRevive), WF_FIELD(_reviveAdsButtonEnabled), WF_FIELD(_reviveTimer),
                       WF_FIELD(_reviveResourceButtonEnabled), WF_FIELD(_reviveResourceButtonPrice),
                       WF_FIELD(_abilityAttackDescriptors), WF_FIELD(_damageTypeDescriptors),
                       WF_FIELD(_abitityChargeValue), WF_FIELD(_abitityChargeStep),
                       WF_FIELD(_autoChargeAbitity), WF_FIELD(_curseDeathChance), WF_FIELD(_doomDeathChance),
                       WF_FIELD(_invulnerabilityTimeout), WF_FIELD(_vampirismValue), WF_FIELD(_levelBoostSet),
                       WF_FIELD(_backpackFilters))

WF_DEFINE_SPECIAL_MEMBERS(PlayerCharacterSettings);

}  // namespace wf::settings
