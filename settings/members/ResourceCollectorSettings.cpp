// The JSON member list of ResourceCollectorSettings, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/ResourceCollectorSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(
    ResourceCollectorSettings, WF_MEMBER("_aiResourceCollectorSettings", _aiResourceCollectorSettings),
    WF_MEMBER("_staticResourceCollectors", _staticResourceCollectors),
    WF_MEMBER("_waterWorkerEnabled", _waterWorkerEnabled),
    WF_MEMBER("_waterWorkerBackpackSize", _waterWorkerBackpackSize),
    WF_MEMBER("_waterWorkerActivityTimeInMinutesForVideo", _waterWorkerActivityTimeInMinutesForVideo),
    WF_MEMBER("_waterWorkerActivityTimeInMinutesForResource", _waterWorkerActivityTimeInMinutesForResource),
    WF_MEMBER("_waterWorkerPrice", _waterWorkerPrice),
    WF_MEMBER("_waterWorkerPriceType", _waterWorkerPriceType))

WF_DEFINE_SPECIAL_MEMBERS(ResourceCollectorSettings);

}  // namespace wf::settings
