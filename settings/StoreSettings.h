#pragma once
// The store, VIP and daily offer sections.

#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Describe.h"

namespace wf::settings {

// The VIP subscription ("_vipSettings").
class VipSettings {
public:
    bool IsVipAvailable() const { return _isVipAvailable; }
    bool ShowVipAfterExpire() const { return _showVipAfterExpire; }
    // Tickets granted each day while VIP.
    int VipDailyTickets() const { return _vipDailyTickets; }
    // Backpack capacity added while a subscription is active.
    int AdditionalBackpackSize() const { return _additionalBackpackSize; }
    bool SaveVIPBackpackSpaceHisory() const { return _saveVIPBackpackSpaceHisory; }

private:
    bool _isVipAvailable = true;
    bool _showVipAfterExpire = true;
    int _vipDailyTickets = 30;
    int _additionalBackpackSize = 1000;
    std::vector<std::string> _missionsForShowVipOffer;
    bool _saveVIPBackpackSpaceHisory = true;

    WF_SERIALIZABLE(VipSettings, WF_MEMBER("_isVipAvailable", _isVipAvailable),
                    WF_MEMBER("_showVipAfterExpire", _showVipAfterExpire),
                    WF_MEMBER("_vipDailyTickets", _vipDailyTickets),
                    WF_MEMBER("_additionalBackpackSize", _additionalBackpackSize),
                    WF_MEMBER("_missionsForShowVipOffer", _missionsForShowVipOffer),
                    WF_MEMBER("_saveVIPBackpackSpaceHisory", _saveVIPBackpackSpaceHisory))
};

// The real-money store ("_iapSettings").
class IAPSettings {
public:
    // Product ids whose purchase removes adverts.
    const std::vector<std::string>& RemoveAdsProductIds() const { return _removeAdsProductIds; }
    bool IsProductRemoveAds(std::string_view productID) const {
        for (const std::string& id : _removeAdsProductIds)
            if (id == productID) return true;
        return false;
    }

private:
    std::vector<std::string> _removeAdsProductIds;

    WF_SERIALIZABLE(IAPSettings, WF_MEMBER("_removeAdsProductIds", _removeAdsProductIds))
};

struct LevelDailySet {
    WF_SERIALIZABLE(LevelDailySet)
};

}  // namespace wf::settings
