// The JSON member list of NakamaSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/NakamaSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(NakamaSettings, WF_MEMBER("_showUserIdInSettings", _showUserIdInSettings),
                       WF_MEMBER("_dependsOnCloudSave", _dependsOnCloudSave),
                       WF_MEMBER("_dependsOnRemoteOffers", _dependsOnRemoteOffers),
                       WF_MEMBER("_startupConnectionMode", _startupConnectionMode))

WF_DEFINE_SPECIAL_MEMBERS(NakamaSettings);

}  // namespace wf::settings
