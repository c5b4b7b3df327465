// The JSON member list of TradePortSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/TradePortSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(TradePortSettings, WF_FIELD(_shipSettings), WF_FIELD(_shipUpgradeSettings),
                       WF_FIELD(_tradePortOrderResourceCount), WF_FIELD(_tradePortRewardResourceCount),
                       WF_FIELD(_portOrderCooldownAfterReward), WF_FIELD(_initialDeliveryTime),
                       WF_FIELD(_increaseDeliveryTime), WF_FIELD(_maxDeliveryTime),
                       WF_FIELD(_maxSkipDeliveryTimePrice))

WF_DEFINE_SPECIAL_MEMBERS(TradePortSettings);

}  // namespace wf::settings
