// The JSON member list of ResourceSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/ProductsSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(ResourceSettings, WF_FIELD(_resourceSettingDescriptors))

WF_DEFINE_SPECIAL_MEMBERS(ResourceSettings);

}  // namespace wf::settings
