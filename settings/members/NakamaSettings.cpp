// The JSON member list of NakamaSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/NakamaSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(NakamaSettings, WF_FIELD(_showUserIdInSettings), WF_FIELD(_dependsOnCloudSave),
                       WF_FIELD(_dependsOnRemoteOffers), WF_FIELD(_startupConnectionMode))

WF_DEFINE_SPECIAL_MEMBERS(NakamaSettings);

}  // namespace wf::settings
