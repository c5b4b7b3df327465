// The JSON member list of SocialSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/SocialSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(SocialSettings, WF_FIELD(_isSocialEnabled), WF_FIELD(_facebookLink),
                       WF_FIELD(_discordLink))

WF_DEFINE_SPECIAL_MEMBERS(SocialSettings);

}  // namespace wf::settings
