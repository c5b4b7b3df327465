// The JSON member list of VezoderuSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/VezoderuSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(VezoderuSettings, WF_MEMBER("_defaultVezoderuColorType", _defaultVezoderuColorType),
                       WF_MEMBER("_defaultVezoderuEmblemeType", _defaultVezoderuEmblemeType),
                       WF_MEMBER("_defaultVezoderuEmblemeColorType", _defaultVezoderuEmblemeColorType),
                       WF_MEMBER("_defaultVezoderuPatternType", _defaultVezoderuPatternType),
                       WF_MEMBER("_defaultVezoderuPatternColorType", _defaultVezoderuPatternColorType),
                       WF_MEMBER("_premiumVezoderuColors", _premiumVezoderuColors),
                       WF_MEMBER("_premiumVezoderuEmblems", _premiumVezoderuEmblems),
                       WF_MEMBER("_premiumVezoderuPatterns", _premiumVezoderuPatterns))

WF_DEFINE_SPECIAL_MEMBERS(VezoderuSettings);

}  // namespace wf::settings
