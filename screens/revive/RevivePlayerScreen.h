#pragma once
// The second chance after the hero fell: revive at once by watching a rewarded video (or spending a ticket
// while the player holds one) or by paying a resource price, before a countdown runs out. The battle area
// picks the designer's switches, price and countdown and the placements; the result tells the death
// handling whether the player took the revival. The countdown running out, and the close button, give
// OfferTaken false. Its parts fade in one after the other on real time and out again the same way.

#include <string>
#include <string_view>

#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "session/player/IReviveScreen.h"
#include "settings/ResourceSet.h"
#include "travel/TicketRewardedVideoButtonModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/hud/ResourceReviveTimer.h"
#include "ui/prices/ResourceButtonModule.h"
#include "ui/rewards/RewardTimers.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

struct RevivePlayerParameters {
    session::BattleAreaType BattleAreaType = session::BattleAreaType::Dungeon;
};

struct RevivePlayerResult {
    bool OfferTaken = false;
};

class RevivePlayerScreen
    : public ui::UIScreen<RevivePlayerScreen, RevivePlayerParameters, RevivePlayerResult> {
public:
    static constexpr std::string_view kTypeName = "Rewards.RevivePlayerScreen";
    static constexpr float kShowTime = 0.2f;
    static constexpr float kShadeAlpha = 0.9f;
    static constexpr float kShadeTime = 0.2f;
    static constexpr const char* kPlayerStorage = "PlayerStorage";

    // The rewarded-video and ticket placements of a battle area; any value but Raid and HeroRaid counts as
    // a dungeon.
    static const char* AdsPlacement(session::BattleAreaType area);
    static const char* TicketPlacement(session::BattleAreaType area);

    // Closes with OfferTaken false (the countdown's end and the close button).
    void Close() { Close(Result{}); }
    // The first close request wins; later ones, while the screen closes, are ignored.
    void Close(Result result) override;

    // The price button's press: the price module pays the price from "PlayerStorage" under the ticket
    // placement and the screen closes with the revival taken; short of it, the countdown goes on.
    void Pay();

    // ---- what the screen shows ----
    const RevivePlayerParameters& GetParameters() const { return _parameters; }
    bool AdsButtonAvailable() const { return _adsButtonAvailable; }
    bool ResourceButtonAvailable() const { return _resourceButtonAvailable; }
    const settings::ResourceSet& ResourceSetPrice() const { return _resourceSetPrice; }
    // The countdown's length and the seconds left of it.
    float CountdownTime() const { return _time; }
    float TimeLeft() const { return _timeLeft; }
    // The store is open over the screen, offering the price's coins; the countdown holds meanwhile.
    bool IsStoreOpen() const { return _storeOpen; }
    bool IsClosing() const { return _closing; }
    ui::NimboButton* CloseButton() const { return _closeButton.Get(); }
    session::travel::TicketRewardedVideoButtonModule* TicketModule() const {
        return _ticketRewardedVideoButtonModule.Get();
    }
    ui::ResourceButtonModule* ResourceButton() const { return _resourceButton.Get(); }
    ui::ResourceReviveTimer* TimerRing() const { return _timerRing.Get(); }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnTicketAdUseCompleted(bool isTicket, bool isWatched);
    void OnPaid();
    // Short of the price: the bank's coins in the store, the countdown paused until it closes.
    void OfferCoins();
    void OnStoreClosed(bool purchased);
    void EnableInteraction(bool enable);
    void PrepareAnimation();
    // Fades the five groups in or out one after the other (the buttons only when available); the last
    // delay used.
    float AnimateGroups(bool show);
    void PlayOpenAnimation();
    Routine CountdownRoutine();

    // ---- designer data ----
    Ref<Image> _shade;
    Ref<ui::NimboButton> _closeButton;
    Ref<session::travel::TicketRewardedVideoButtonModule> _ticketRewardedVideoButtonModule;
    Ref<ui::ResourceReviveTimer> _timerRing;
    Ref<ui::ResourceButtonModule> _resourceButton;
    Ref<CanvasGroup> _titleCanvasGroup;
    Ref<CanvasGroup> _timerRingCanvasGroup;
    Ref<CanvasGroup> _infoCanvasGroup;
    Ref<CanvasGroup> _buttonCanvasGroup;
    Ref<CanvasGroup> _resourceButtonCanvasGroup;

    // ---- runtime ----
    RevivePlayerParameters _parameters;
    bool _adsButtonAvailable = true;
    bool _resourceButtonAvailable = false;
    settings::ResourceSet _resourceSetPrice;
    float _time = 5;
    float _timeLeft = 0;
    bool _closing = false;
    bool _storeOpen = false;
    std::string _pricePlacement;
    SubscriptionId _ticketAdUse = 0;
    SubscriptionId _closeClick = 0;
    SubscriptionId _paid = 0;
    SubscriptionId _notEnough = 0;

public:
    WF_SERIALIZABLE_DERIVED(RevivePlayerScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_closeButton),
                            WF_FIELD(_timerRing), WF_FIELD(_ticketRewardedVideoButtonModule),
                            WF_FIELD(_resourceButton), WF_FIELD(_titleCanvasGroup),
                            WF_FIELD(_timerRingCanvasGroup), WF_FIELD(_infoCanvasGroup),
                            WF_FIELD(_buttonCanvasGroup), WF_FIELD(_resourceButtonCanvasGroup))
};

// The death handling's way to the screen, installed by the composition root.
class RevivePlayerScreenOpener : public session::IReviveScreen {
public:
    void Show(session::BattleAreaType area, std::function<void(bool offerTaken)> done) override;
};

}  // namespace wf::screens
