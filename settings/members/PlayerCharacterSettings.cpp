// The JSON member list of PlayerCharacterSettings, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/PlayerCharacterSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(
    PlayerCharacterSettings, WF_MEMBER("_weaponDescriptors", _weaponDescriptors),
    WF_MEMBER("_weaponActionDescriptors", _weaponActionDescriptors),
    WF_MEMBER("_playerCharacterDescriptor", _playerCharacterDescriptor),
    WF_MEMBER("_playerProgressBoost", _playerProgressBoost), WF_MEMBER("_levelUpRewards", _levelUpRewards),
    WF_MEMBER("_boatExitDelay", _boatExitDelay),
    WF_MEMBER("_resourceTypesToDropWithDeath", _resourceTypesToDropWithDeath),
    WF_MEMBER("_resourceTypesToDropWithDeathValue", _resourceTypesToDropWithDeathValue),
    WF_MEMBER("_allowRevive", _allowRevive), WF_MEMBER("_reviveAdsButtonEnabled", _reviveAdsButtonEnabled),
    WF_MEMBER("_reviveTimer", _reviveTimer),
    WF_MEMBER("_reviveResourceButtonEnabled", _reviveResourceButtonEnabled),
    WF_MEMBER("_reviveResourceButtonPrice", _reviveResourceButtonPrice),
    WF_MEMBER("_abilityAttackDescriptors", _abilityAttackDescriptors),
    WF_MEMBER("_damageTypeDescriptors", _damageTypeDescriptors),
    WF_MEMBER("_abitityChargeValue", _abitityChargeValue),
    WF_MEMBER("_abitityChargeStep", _abitityChargeStep), WF_MEMBER("_autoChargeAbitity", _autoChargeAbitity),
    WF_MEMBER("_curseDeathChance", _curseDeathChance), WF_MEMBER("_doomDeathChance", _doomDeathChance),
    WF_MEMBER("_invulnerabilityTimeout", _invulnerabilityTimeout),
    WF_MEMBER("_vampirismValue", _vampirismValue), WF_MEMBER("_levelBoostSet", _levelBoostSet),
    WF_MEMBER("_backpackFilters", _backpackFilters))

WF_DEFINE_SPECIAL_MEMBERS(PlayerCharacterSettings);

}  // namespace wf::settings
