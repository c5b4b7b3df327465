// The JSON member list of RewardChestsSettings, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/RewardChestsSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(RewardChestsSettings, WF_FIELD(_chests))

WF_DEFINE_SPECIAL_MEMBERS(RewardChestsSettings);

}  // namespace wf::settings
