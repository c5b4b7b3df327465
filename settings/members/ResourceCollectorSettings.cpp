// The JSON member list of ResourceCollectorSettings, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/ResourceCollectorSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(ResourceCollectorSettings, WF_FIELD(_aiResourceCollectorSettings),
                       WF_FIELD(_staticResourceCollectors), WF_FIELD(_waterWorkerEnabled),
                       WF_FIELD(_waterWorkerBackpackSize),
                       WF_FIELD(_waterWorkerActivityTimeInMinutesForVideo),
                       WF_FIELD(_waterWorkerActivityTimeInMinutesForResource), WF_FIELD(_waterWorkerPrice),
                       WF_FIELD(_waterWorkerPriceType))

WF_DEFINE_SPECIAL_MEMBERS(ResourceCollectorSettings);

}  // namespace wf::settings
