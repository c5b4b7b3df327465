// The JSON member list of ResourceViewSettings, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/ResourceViewSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(ResourceViewSettings, WF_FIELD(_preferredResourceScrollSize),
                       WF_FIELD(_maxResourceScrollSize))

WF_DEFINE_SPECIAL_MEMBERS(ResourceViewSettings);

}  // namespace wf::settings
