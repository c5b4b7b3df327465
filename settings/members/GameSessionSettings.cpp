// The JSON member list of GameSessionSettings, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/GameSessionSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(GameSessionSettings, WF_FIELD(_gameSessionSheluderEnabled),
                       WF_FIELD(_gameSessionActionSettings))

WF_DEFINE_SPECIAL_MEMBERS(GameSessionSettings);

}  // namespace wf::settings
