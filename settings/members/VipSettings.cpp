// The JSON member list of VipSettings, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/StoreSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(VipSettings, WF_FIELD(_isVipAvailable), WF_FIELD(_showVipAfterExpire),
                       WF_FIELD(_vipDailyTickets), WF_FIELD(_additionalBackpackSize),
                       WF_FIELD(_missionsForShowVipOffer), WF_FIELD(_characterPetVipBehavior),
                       WF_FIELD(_characterPetVipAutoEquip), WF_FIELD(_saveVIPBackpackSpaceHisory))

WF_DEFINE_SPECIAL_MEMBERS(VipSettings);

}  // namespace wf::settings
