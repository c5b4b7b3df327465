// The JSON member list of ContentDownloadSettings, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/ContentDownloadSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(ContentDownloadSettings, WF_FIELD(_contentDownloadTriggers))

WF_DEFINE_SPECIAL_MEMBERS(ContentDownloadSettings);

}  // namespace wf::settings
