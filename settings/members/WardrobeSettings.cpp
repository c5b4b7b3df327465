// The JSON member list of WardrobeSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/WardrobeSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(WardrobeSettings, WF_FIELD(_isWardrobeEnabled), WF_FIELD(_charactersOutfitSettings),
                       WF_FIELD(_tutorialUnlockMission))

WF_DEFINE_SPECIAL_MEMBERS(WardrobeSettings);

}  // namespace wf::settings
