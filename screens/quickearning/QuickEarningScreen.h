#pragma once
// An instant share of the idle patrol's rewards: what the next take gives (the designer's first takes in
// order, then the patrol's rates over the quick earning's time), taken for a skip charge and a ticket, or
// for an ad charge after a rewarded video. A take credits the rewards past the bag's limit, shows them on
// the loot screen and, while charges remain, offers the next take; the last charge closes the screen.
// The rewards shown are the rewards credited (random runes are drawn once per offer). The device back
// button is held. Main thread; tweens on real time with the screen as id.

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "caves/LootLogger.h"
#include "caves/afk/AfkRaidScreen.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "equipment/EquipmentItemCard.h"
#include "screens/mail/MailScreens.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/AfkPatrolSettings.h"
#include "storage/save/EquipmentItem.h"
#include "travel/TicketRewardedVideoButtonModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

class QuickEarningScreen : public ui::UIScreen<QuickEarningScreen> {
public:
    static constexpr std::string_view kTypeName = "AfkPatrol.QuickEarningScreen";
    static constexpr const char* TICKET_PLACEMENT = "AfkPatrolQuickEarning";
    static constexpr const char* kAdsPlacement = "ad_rewarded_afk_patrol_quick_earning";
    static constexpr const char* kRewardPlacement = "afk_patrol_quick_earning";
    static constexpr const char* kLootTitleKey = "arena_loot_title";
    static constexpr int kTopPivotViews = 9;

    // The rewards of the take after `counter` takes: the designer's entry `counter` while there is one,
    // else floor(rate x periods) of each descriptor (those under 1 left out; a later descriptor of the same
    // type replaces an earlier one), with periods = instant time / minimum time in whole steps. Random
    // runes are drawn through `runes`.
    struct Rewards {
        std::map<settings::ResourceType, int> Resources;
        std::vector<storage::EquipmentItem> Items;
    };
    using RunesDraw = std::map<settings::ResourceType, int> (*)(int count);
    static Rewards NextRewards(const settings::AfkPatrolSettings& settings, int counter, RunesDraw runes);

    void Close() { Close(ui::NoValue{}); }
    // The first close wins.
    void Close(ui::NoValue result) override;

    void OnTicketButtonClicked();
    void OnTicketAdUseCompleted(bool isTicket, bool isWatched);

    const std::map<settings::ResourceType, int>& ResourceRewards() const { return _afkPatrolResourceRewards; }
    const std::vector<storage::EquipmentItem>& EquipmentRewards() const { return _afkPatrolEquipmentRewards; }
    std::size_t ViewCount() const { return _resourceRewards.size() + _itemRewards.size(); }
    RectTransform* RewardsParent() const { return _rewardsParent.Get(); }
    bool IsWaiting() const;
    bool IsTicketButtonShown() const;
    bool IsAdButtonShown() const;
    bool IsClosing() const { return _closing; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void UpdateScreen();
    void SetPatrolResourcesReward(settings::ResourceType type, int count);
    void SetRewards();
    void UpdateTicketButton();
    void UpdateAdButton();
    void ClaimReward();
    void AfterTake();

    Ref<CanvasGroup> _canvasGroup;
    Ref<GameObject> _waitingState;
    Ref<RectTransform> _rewardsParent;
    Ref<services::LocalizedTextModule> _ticketsCount;
    Ref<services::LocalizedTextModule> _descriptionText;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _shadeButton;
    Ref<ui::NimboButton> _ticketButton;
    Ref<session::travel::TicketRewardedVideoButtonModule> _ticketRewardedVideoButtonModule;
    Ref<MailGiftItem> _resourceRewardTemplate;
    Ref<equipment::EquipmentItemCardBase> _itemRewardTemplate;

    std::vector<Ref<MailGiftItem>> _resourceRewards;
    std::vector<Ref<equipment::EquipmentItemCardBase>> _itemRewards;
    std::map<settings::ResourceType, int> _afkPatrolResourceRewards;
    std::vector<storage::EquipmentItem> _afkPatrolEquipmentRewards;
    bool _closing = false;
    SubscriptionId _closeClick = 0;
    SubscriptionId _shadeClick = 0;
    SubscriptionId _ticketClick = 0;
    SubscriptionId _ticketAdUse = 0;
    SubscriptionId _currency = 0;

public:
    WF_SERIALIZABLE_DERIVED(QuickEarningScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup),
                            WF_FIELD(_waitingState), WF_FIELD(_rewardsParent), WF_FIELD(_ticketsCount),
                            WF_FIELD(_descriptionText), WF_FIELD(_closeButton), WF_FIELD(_shadeButton),
                            WF_FIELD(_ticketButton), WF_FIELD(_ticketRewardedVideoButtonModule),
                            WF_FIELD(_resourceRewardTemplate), WF_FIELD(_itemRewardTemplate))
};

// The idle raid screen's way to the quick earning: `closing` runs when the screen starts closing.
class QuickEarningScreenOpener : public caves::IAfkQuickEarningScreen {
public:
    void Show(std::function<void()> closing) override;
};

}  // namespace wf::screens
