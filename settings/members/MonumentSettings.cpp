// The JSON member list of MonumentSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/MonumentSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(MonumentSettings, WF_FIELD(_monumentDescriptors))

WF_DEFINE_SPECIAL_MEMBERS(MonumentSettings);

}  // namespace wf::settings
