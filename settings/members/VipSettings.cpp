// The JSON member list of VipSettings, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/StoreSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(VipSettings, WF_MEMBER("_isVipAvailable", _isVipAvailable),
                       WF_MEMBER("_showVipAfterExpire", _showVipAfterExpire),
                       WF_MEMBER("_vipDailyTickets", _vipDailyTickets),
                       WF_MEMBER("_additionalBackpackSize", _additionalBackpackSize),
                       WF_MEMBER("_missionsForShowVipOffer", _missionsForShowVipOffer),
                       WF_MEMBER("_characterPetVipBehavior", _characterPetVipBehavior),
                       WF_MEMBER("_characterPetVipAutoEquip", _characterPetVipAutoEquip),
                       WF_MEMBER("_saveVIPBackpackSpaceHisory", _saveVIPBackpackSpaceHisory))

WF_DEFINE_SPECIAL_MEMBERS(VipSettings);

}  // namespace wf::settings
