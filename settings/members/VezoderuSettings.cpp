// The JSON member list of VezoderuSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/VezoderuSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(VezoderuSettings, WF_FIELD(_defaultVezoderuColorType),
                       WF_FIELD(_defaultVezoderuEmblemeType), WF_FIELD(_defaultVezoderuEmblemeColorType),
                       WF_FIELD(_defaultVezoderuPatternType), WF_FIELD(_defaultVezoderuPatternColorType),
                       WF_FIELD(_premiumVezoderuColors), WF_FIELD(_premiumVezoderuEmblems),
                       WF_FIELD(_premiumVezoderuPatterns))

WF_DEFINE_SPECIAL_MEMBERS(VezoderuSettings);

}  // namespace wf::settings
