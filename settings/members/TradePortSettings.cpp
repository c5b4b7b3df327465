// The JSON member list of TradePortSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/TradePortSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(TradePortSettings, WF_MEMBER("_shipSettings", _shipSettings),
                       WF_MEMBER("_shipUpgradeSettings", _shipUpgradeSettings),
                       WF_MEMBER("_tradePortOrderResourceCount", _tradePortOrderResourceCount),
                       WF_MEMBER("_tradePortRewardResourceCount", _tradePortRewardResourceCount),
                       WF_MEMBER("_portOrderCooldownAfterReward", _portOrderCooldownAfterReward),
                       WF_MEMBER("_initialDeliveryTime", _initialDeliveryTime),
                       WF_MEMBER("_increaseDeliveryTime", _increaseDeliveryTime),
                       WF_MEMBER("_maxDeliveryTime", _maxDeliveryTime),
                       WF_MEMBER("_maxSkipDeliveryTimePrice", _maxSkipDeliveryTimePrice))

WF_DEFINE_SPECIAL_MEMBERS(TradePortSettings);

}  // namespace wf::settings
