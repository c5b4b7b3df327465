/*
 * Runs both raid shops through one screen template. On load the derived shop supplies its offers
 * from the designer settings, and the template hands them to the three buy controls and listens to
 * their events. A purchase is credited to the player's storage, then tracked, then announced
 * through Credited; a pack that cannot be paid goes to the not-enough flow. Cooldown stamps are
 * read and written through callbacks into the arena save. A closing flag, set before the fade-out
 * starts, keeps late tweens and further input from reopening or closing the panel twice.
 */
#include "progression/raidhub/RaidShopScreens.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveArenaMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"
#include "worldui/lack/NotEnoughFlow.h"

namespace wf::progression {

namespace {

namespace presets = ui::TweenPresetExtensions;

// The id comes from the address of the INimboUi base, which can differ from the address of the
// control itself. Kill finds only tweens registered under the same address.
TweenId ControlId(ui::BuySomethingControl& control) {
    ui::INimboUi& view = control;
    return TweenId(&view);
}

// Without an arena save group the slot reads as a default DateTime, and the setter below drops its
// write.
DateTime OrbsShardsTime(int slot) {
    auto arena = storage::SaveGroup<storage::SaveArenaMembers>();
    return arena ? arena->GetLastOrbsShardsRewardedTime(slot) : DateTime{};
}

void SetOrbsShardsTime(int slot, DateTime time) {
    if (auto arena = storage::SaveGroup<storage::SaveArenaMembers>())
        arena->SetLastOrbsShardsRewardedTime(slot, time);
}

}  // namespace

// ---- what both shops share ----

template <class TScreen>
std::vector<ui::BuySomethingControl*> RaidShopScreen<TScreen>::Controls() const {
    // The order fixes the stagger in AnimateIn. An unassigned control stays in the list as null,
    // so callers must check each entry.
    return {_buyRewarded.Get(), _buySmallPack.Get(), _buyBigPack.Get()};
}

// The offers are read first, because the controls are set up from them and the event handlers use
// them later. The panel is locked and the shade cleared before the animation starts, and the base
// hook runs before Opened.
template <class TScreen>
void RaidShopScreen<TScreen>::OnLoaded(ui::NoValue parameters) {
    _offers = Offers();
    _connections.clear();
    auto bindBought = [this](ui::BuySomethingControl& control) {
        _connections.push_back(control.Bought.Connect(
            [this](int count, const std::string& slotName) { OnBought(count, slotName); }));
    };
    if (ui::BuySomethingControl* video = _buyRewarded.Get()) {
        const RaidShopOffer& offer = _offers.Video;
        video->InitAsRewardedVideo(offer.Quantity, offer.Cooldown, offer.GetTime, offer.SetTime,
                                   offer.Placement, offer.TicketPlacement, offer.SlotName);
        bindBought(*video);
    }
    // Both packs take the same path; a potion pack differs only in its zero cooldown and empty
    // time callbacks.
    for (auto [control, offer] : {std::pair{_buySmallPack.Get(), &_offers.SmallPack},
                                  std::pair{_buyBigPack.Get(), &_offers.BigPack}}) {
        if (!control) continue;
        control->InitAsResourcePrice(offer->Quantity, offer->Price.Type(), offer->Price.Amount(),
                                     offer->Placement, offer->SlotName, offer->Cooldown, offer->GetTime,
                                     offer->SetTime);
        bindBought(*control);
        // Only the packs are connected to this event, since the video offer has no resource price
        // that could be short.
        _connections.push_back(control->NotEnoughResources.Connect(
            [this](settings::ResourceType type, int missing) { OnNotEnoughResources(type, missing); }));
    }
    if (ui::NimboButton* blocker = _touchBlocker.Get())
        _blockerClick = blocker->AddOnClick([this] { Close(); });
    Base::OnLoaded(parameters);
    Opened();
    AnimateInPreparation();
    AnimateIn();
}

template <class TScreen>
void RaidShopScreen<TScreen>::AnimateInPreparation() {
    // Locks the panel until AnimateIn's ready callback unlocks it.
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    if (_shade) _shade->SetAlpha(0);
}

// Bounces the offers in one after another and unlocks the panel at the end. With all three present
// they start at 0, 0.1 and 0.2; at a bounce time of 0.4 the last one ends near 0.6.
template <class TScreen>
void RaidShopScreen<TScreen>::AnimateIn() {
    if (_shade) presets::DOFade(*_shade, kShadeAlpha, kShadeInTime).SetUpdate(true).SetId(TweenId(this));
    // The callback can run after the screen is gone or has begun to close, so it checks both;
    // otherwise it could unlock a panel that is fading out.
    Ref<RaidShopScreen> self(this);
    auto ready = [self] {
        if (self && !self->_closing && self->_canvasGroup) self->_canvasGroup->SetInteractable(true);
    };
    float delay = 0;
    bool readyBound = false;
    for (ui::BuySomethingControl* control : Controls()) {
        if (control) {
            auto [fade, bounce] = presets::DOShowBounce(*control, kBounceTime, kBounceScale, delay);
            // The big pack starts last, so the end of its bounce stands for the end of the whole
            // entrance.
            if (control == _buyBigPack.Get()) {
                bounce.OnComplete(ready);
                readyBound = true;
            }
        }
        // Advances for a missing control too, so the others keep their usual start times.
        delay += kBounceStep;
    }
    // Without a big pack no tween would call ready and the panel would stay locked, so it is
    // unlocked at once.
    if (!readyBound) ready();
}

template <class TScreen>
void RaidShopScreen<TScreen>::OnBought(int count, const std::string& slotName) {
    // The goods are paid for (or watched for): a full bag takes them all the same.
    if (auto storages = storage::SaveGroup<storage::SaveStorageMembers>())
        storages->AddResource(kPlayerStorage, _offers.Goods, count, kCreditPlacement, true);
    // Both follow the credit, so a Credited listener that reads the balance sees the new amount.
    // For the small shard pack of the sample data the values are 125 and "shards_small_pack".
    TrackBought(slotName, count);
    Credited.Invoke(_offers.Goods, count, slotName);
}

// The missing amount is not used: the flow gets the resource type and this shop's source. Gold
// missing in the shards shop ends as "orbs_shards_shop gems" in the raid hub test.
template <class TScreen>
void RaidShopScreen<TScreen>::OnNotEnoughResources(settings::ResourceType type, int) {
    if (worldui::NotEnoughFlow* flow = worldui::CurrentNotEnoughFlow()) {
        flow->DisplayShopOnValidSection(type, _offers.NotEnoughSource);
        return;
    }
    Debug::LogWarning(Base::ScreenFullTypeName() + ": no not-enough flow to open the store for " +
                      ser::NameOrNumber(type) + ".");
}

template <class TScreen>
void RaidShopScreen<TScreen>::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // During the entrance and the fade-out the press is suppressed instead of closing the shop.
    if (PanelInteractable() && !_closing)
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

// Covers three kinds of id: the screen's own for its fades, one for each control's view, and the
// shade image's.
template <class TScreen>
void RaidShopScreen<TScreen>::KillTweens() {
    Tweening::Kill(TweenId(this));
    for (ui::BuySomethingControl* control : Controls())
        if (control) Tweening::Kill(ControlId(*control));
    if (_shade) Tweening::Kill(TweenId(_shade.Get()));
}

template <class TScreen>
void RaidShopScreen<TScreen>::Close(ui::NoValue result) {
    // A repeated call, or one without a screen handle, does nothing, so the base close is not
    // started twice.
    if (_closing || !Base::_screenHandle) return;
    _closing = true;
    Base::ClosingStarted();
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    // Must come before the fades below. They use the screen's id as well, so a later kill would
    // end them and the completion that closes the screen.
    KillTweens();
    if (_shade) presets::DOFade(*_shade, 0, kHideTime).SetUpdate(true).SetId(TweenId(this));
    // With no canvas group there is no fade to wait for, so the base close runs at once.
    if (!_canvasGroup) {
        Base::Close(result);
        return;
    }
    Ref<RaidShopScreen> self(this);
    presets::DOFade(*_canvasGroup, 0, kHideTime)
        .SetEase(Ease::OutExpo)
        .SetUpdate(true)
        .SetId(TweenId(this))
        .OnComplete([self, result] {
            if (self && self->_screenHandle) self->Base::Close(result);
        });
}

template <class TScreen>
void RaidShopScreen<TScreen>::OnDestroy() {
    // The handlers capture this screen by raw pointer, so they must not outlast it.
    _connections.clear();
    // An id of 0 means that no click handler was added.
    if (_touchBlocker && _blockerClick != 0) _touchBlocker->RemoveOnClick(_blockerClick);
    _blockerClick = 0;
    KillTweens();
    Base::OnDestroy();
}

// The template's bodies are in this source file, so a further shop built on it needs its own
// instantiation here to link.
template class RaidShopScreen<RaidHealShopScreen>;
template class RaidShopScreen<RaidOrbsShardsShopScreen>;

// ---- the health potions ----

RaidShopOffers RaidHealShopScreen::Offers() const {
    RaidShopOffers offers;
    offers.Goods = settings::ResourceType::HealthPotion;
    offers.NotEnoughSource = kNotEnoughSource;
    const auto* game = settings::GameSettings::Instance();
    // The offers returned here keep their defaults: quantity 0, no price and no time callbacks.
    if (!game) {
        Debug::LogError("RaidHealShopScreen: no designer settings; the shop offers nothing.");
        return offers;
    }
    // The values are matched by position: quantity, price, placement, ticket placement, slot name,
    // cooldown, getter, setter. Three neighbours are strings, so swapping them would still
    // compile.
    offers.Video = {game->PotionsForReward(),
                    {},
                    "ad_rewarded_health_potion_shop",
                    "ticket_health_potion_purchase",
                    "health_potion_video_pack",
                    game->PotionRewardCooldown(),
                    [] {
                        auto arena = storage::SaveGroup<storage::SaveArenaMembers>();
                        return arena ? arena->LastHealthPotionsRewardedTime() : DateTime{};
                    },
                    [](DateTime time) {
                        if (auto arena = storage::SaveGroup<storage::SaveArenaMembers>())
                            arena->SetLastHealthPotionsRewardedTime(time);
                    }};
    offers.SmallPack = {game->PotionsSmallPack(),
                        game->PotionsSmallPackPrice(),
                        "health_potion_purchase",
                        {},
                        "health_potion_small_pack",
                        0,
                        {},
                        {}};
    // Shares the payment placement with the small pack; the slot name tells the two apart.
    offers.BigPack = {game->PotionsBigPack(),
                      game->PotionsBigPackPrice(),
                      "health_potion_purchase",
                      {},
                      "health_potion_big_pack",
                      0,
                      {},
                      {}};
    return offers;
}

// OnLoaded already connects each control's Bought to OnBought. Connecting this method as well
// would credit a purchase twice.
void RaidHealShopScreen::OnHealthPotionsBought(int count, const std::string& slotName) {
    OnBought(count, slotName);
}

// The raid hub test expects a potion sale to leave no matching entry in the analytics file.
void RaidHealShopScreen::TrackBought(const std::string& slotName, int count) {
    services::AnalyticsHelper::HeathPotionsTradeBuy(slotName, count);
}

// ---- the orb shards ----

RaidShopOffers RaidOrbsShardsShopScreen::Offers() const {
    RaidShopOffers offers;
    offers.Goods = settings::ResourceType::OrbsShards;
    offers.NotEnoughSource = kNotEnoughSource;
    const auto* game = settings::GameSettings::Instance();
    if (!game) {
        Debug::LogError("RaidOrbsShardsShopScreen: no designer settings; the shop offers nothing.");
        return offers;
    }
    // Each offer keeps its own stamp: slot 0 the video, 1 the small pack, 2 the big one.
    auto getTime = [](int slot) { return [slot] { return OrbsShardsTime(slot); }; };
    // The slot is captured by value, so the callbacks stay valid after this method has returned.
    auto setTime = [](int slot) { return [slot](DateTime time) { SetOrbsShardsTime(slot, time); }; };
    // All three offers share this length; only their stamps are separate, so buying one leaves the
    // other two open.
    const float cooldown = game->OrbsShardsRewardCooldown();
    offers.Video = {game->OrbsShardsForReward(),
                    {},
                    "ad_rewarded_orbs_shards_shop",
                    "ticket_orbs_shards_purchase",
                    "shards_video_pack",
                    cooldown,
                    getTime(0),
                    setTime(0)};
    offers.SmallPack = {game->OrbsShardsSmallPack(),
                        game->OrbsShardsSmallPackPrice(),
                        "orbs_shards_purchase",
                        {},
                        "shards_small_pack",
                        cooldown,
                        getTime(1),
                        setTime(1)};
    offers.BigPack = {game->OrbsShardsBigPack(),
                      game->OrbsShardsBigPackPrice(),
                      "orbs_shards_purchase",
                      {},
                      "shards_big_pack",
                      cooldown,
                      getTime(2),
                      setTime(2)};
    return offers;
}

void RaidOrbsShardsShopScreen::OnOrbsShardsBought(int count, const std::string& slotName) {
    OnBought(count, slotName);
}

void RaidOrbsShardsShopScreen::TrackBought(const std::string& slotName, int count) {
    services::AnalyticsHelper::ShardsTradeBuy(slotName, count);
}

// OnLoaded calls this once for each load, after the base hook and before the entrance starts.
void RaidOrbsShardsShopScreen::Opened() {
    services::AnalyticsHelper::ShardsTradeOpen();
}

}  // namespace wf::progression

WF_COMPONENT(wf::progression::RaidHealShopScreen, "RaidHealShopScreen");
WF_COMPONENT(wf::progression::RaidOrbsShardsShopScreen, "RaidOrbsShardsShopScreen");
