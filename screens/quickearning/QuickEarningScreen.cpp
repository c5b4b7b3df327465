/*
 * Shows the next quick patrol earning and pays it out for a ticket or a watched video.
 * UpdateScreen works out the rewards once through NextRewards and keeps them in two member lists;
 * drawing, analytics and the payout all read those lists, so the player gets exactly what was
 * shown, random runes included. Both ways of taking spend their allowance, claim and then let
 * AfterTake prepare the next earning or close. Closing is animated, and the flag set at its start
 * keeps later taps and video results from doing anything.
 */
#include "screens/quickearning/QuickEarningScreen.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "app/save/NimboGameSaveData.h"
#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "screens/loot/LootScreen.h"
#include "services/analytics/AnalyticsHelper.h"
#include "services/localization/LocalizationService.h"
#include "settings/GameSettings.h"
#include "settings/RuneTypes.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "store/screen/StoreScreen.h"
#include "ui/animation/TweenPresetExtensions.h"

namespace wf::screens {

namespace {

using settings::ResourceType;
using ui::TweenPresetExtensions::DOFade;

constexpr const char* kPlayerStorage = "PlayerStorage";
// The index CurrencyChanged reports for tickets; changes of other currencies are ignored.
constexpr int kTicketCurrency = 1;

// Null when the save group is missing. The pointer does not keep the group alive, so callers ask
// for it again on each use and check it instead of storing it.
storage::AfkPatrolData* Patrol() {
    std::shared_ptr<storage::SavePatrolMembers> save = storage::SaveGroup<storage::SavePatrolMembers>();
    return save ? &save->AfkPatrol() : nullptr;
}

// A broken format in a localized text must not take the screen down: the error is logged and the
// raw format is shown. Without a culture the invariant one is used.
std::string Formatted(services::CultureRef culture, const std::string& format, int value) {
    try {
        return Format(culture ? *culture : CultureInfo::Invariant(), format, value);
    } catch (const FormatException& error) {
        Debug::LogError("QuickEarningScreen: the text \"" + format + "\": " + error.what());
        return format;
    }
}

std::string Localized(const std::string& key) {
    try {
        services::LocalizationService& localization = services::LocalizationService::Instance();
        if (localization.HasLocalizedString(key)) return localization.GetLocalizedString(key);
    } catch (const std::exception&) {
        // The key stands in for a text the service cannot give.
    }
    return key;
}

// Puts one reward into the map. An unspecified rune is a request to draw: with a count of 5 the
// draw may give 3 of one rune and 2 of another, and those two become the entries. The unspecified
// type itself does not get into the map, and runes drawn zero times are left out.
void Enter(std::map<ResourceType, int>& rewards, ResourceType type, int count,
           QuickEarningScreen::RunesDraw runes) {
    if (type == ResourceType::RuneUnspecified) {
        for (const auto& [rune, drawn] : runes(count))
            if (drawn > 0) rewards[rune] = drawn;
        return;
    }
    rewards[type] = count;
}

}  // namespace

// Works out the rewards without touching the save or the screen; the rune draw is passed in, so a
// caller can supply a fixed one. The first earnings come from a prepared list and later ones from
// the patrol rates.
QuickEarningScreen::Rewards QuickEarningScreen::NextRewards(const settings::AfkPatrolSettings& settings,
                                                            int counter, RunesDraw runes) {
    Rewards rewards;
    const auto& first = settings.FirstQuickEarningRewards();
    // With three prepared entries, counters 0 to 2 pick one of them and counter 3 goes on to the
    // rates below. A negative counter also falls through to the rates.
    if (counter >= 0 && counter < static_cast<int>(first.size())) {
        const settings::AfkPatrolRewards& entry = first[static_cast<std::size_t>(counter)];
        for (const settings::ResourceSet& set : entry.Resources())
            Enter(rewards.Resources, set.Type(), set.Count(), runes);
        for (const ser::RawJson& raw : entry.Items()) {
            // Created anew for each entry, so fields missing from one item's JSON cannot keep
            // values from the item before it.
            storage::EquipmentItem item;
            try {
                ser::FromJson(raw.Value, item);
            } catch (const std::exception& e) {
                Debug::LogError(std::string("QuickEarningScreen: an item of the first quick earnings: ") +
                                e.what() + "; it is left out.");
                // One unreadable item is dropped, and the others and the resources are still
                // given.
                continue;
            }
            rewards.Items.push_back(std::move(item));
        }
        return rewards;
    }
    const int minimum = settings.PatrolMinTime();
    // Whole patrol periods that fit into the instant reward time: 120 with a minimum of 50 gives
    // 2. A minimum of zero would divide by zero, so it counts as no periods, and then no resource
    // reaches one.
    const int periods = minimum == 0 ? 0 : settings.PatrolInstantRewardTime() / minimum;
    for (const settings::AfkPatrolResourceRewardDescriptor& descriptor :
         settings.PatrolResourceRewardDescriptors()) {
        // Rounded down after multiplying, so fractions add up over the periods: a rate of 1.4 over
        // 2 periods is 2.8 and gives 2. A rate of 0.4 gives 0.8, which becomes 0 and is left out.
        // This path adds no items.
        const float amount = std::floor(descriptor.Progression().PatrolRate() * static_cast<float>(periods));
        const int count = static_cast<int>(amount);
        if (count >= 1) Enter(rewards.Resources, descriptor.ResourceType(), count, runes);
    }
    return rewards;
}

// Each part of the layout is optional, so a missing one is skipped. The click and event handles
// are kept because the callbacks hold a plain this and OnDestroy has to remove them.
void QuickEarningScreen::Awake() {
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { Close(); });
    if (_shadeButton) _shadeClick = _shadeButton->AddOnClick([this] { Close(); });
    if (_ticketButton) _ticketClick = _ticketButton->AddOnClick([this] { OnTicketButtonClicked(); });
    if (_ticketRewardedVideoButtonModule) {
        _ticketRewardedVideoButtonModule->Initialize(kAdsPlacement, TICKET_PLACEMENT);
        _ticketAdUse = _ticketRewardedVideoButtonModule->TicketAdUseCompleted.Subscribe(
            [this](bool isTicket, bool isWatched) { OnTicketAdUseCompleted(isTicket, isWatched); });
    }
    // The formatter reads the save each time the text is built, so UpdateView is enough to show a
    // new count. The number is the remaining ticket uses for the patrol, not the tickets the
    // player owns.
    if (_ticketsCount)
        _ticketsCount->SetFormatter([](services::CultureRef culture, const std::string& format) {
            storage::AfkPatrolData* patrol = Patrol();
            return Formatted(culture, format, patrol ? patrol->AfkPatrolSkippetsCount() : 0);
        });
    if (_descriptionText)
        _descriptionText->SetFormatter([](services::CultureRef culture, const std::string& format) {
            const settings::GameSettings* settings = settings::GameSettings::Instance();
            return Formatted(culture, format,
                             settings ? settings->AFKPatrolSettings().PatrolInstantRewardTime() : 0);
        });
    // Tickets can change while this screen is open, for example after the store was opened from
    // it, and the ticket button then follows.
    if (std::shared_ptr<app::NimboGameSaveData> save = app::NimboGameSaveData::Instance())
        _currency = save->CurrencyChanged.Subscribe(
            [this](int index, std::int32_t, std::int32_t, const std::string&) {
                if (index == kTicketCurrency) UpdateTicketButton();
            });
}

void QuickEarningScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    if (_ticketRewardedVideoButtonModule) _ticketRewardedVideoButtonModule->Initialize("", "");
    // Runs before the check for the canvas group, so the contents are filled in even when there is
    // nothing to animate.
    UpdateScreen();
    if (!_canvasGroup) return;
    // Taps stay off until the panel has grown to full size; the completion callback of the scale
    // tween turns them on.
    _canvasGroup->SetInteractable(false);
    _canvasGroup->GetTransform().SetLocalScale({0, 0, 0});
    // Both opening tweens share this id, so Close and OnDestroy can stop them together.
    const TweenId id(this);
    if (CanvasGroup* root = RootCanvasGroup()) {
        root->SetAlpha(0);
        DOFade(*root, 1, 0.3f).SetId(id).SetUpdate(true);
    }
    Ref<QuickEarningScreen> self(this);
    DOScale(_canvasGroup->GetTransform(), 1, 0.3f)
        .SetEase(Ease::OutBack)
        .SetId(id)
        .SetUpdate(true)
        .OnComplete([self] {
            // The screen may have been destroyed or begun closing in the meantime, and taps must
            // then stay off.
            if (self && !self->_closing && self->_canvasGroup) self->_canvasGroup->SetInteractable(true);
        });
}

// Rebuilds everything from the save. It runs on loading and after each take that leaves another
// one. Runes are drawn again on each call, so it must not run between showing a reward and paying
// it.
void QuickEarningScreen::UpdateScreen() {
    if (_resourceRewardTemplate) _resourceRewardTemplate->GetGameObject().SetActive(false);
    if (_itemRewardTemplate) _itemRewardTemplate->GetGameObject().SetActive(false);
    if (_ticketButton) _ticketButton->GetGameObject().SetActive(false);
    if (_ticketRewardedVideoButtonModule) _ticketRewardedVideoButtonModule->GetGameObject().SetActive(false);
    // Cleared first, so without settings or patrol data the lists stay empty and SetRewards shows
    // the waiting state instead of old rewards.
    _afkPatrolResourceRewards.clear();
    _afkPatrolEquipmentRewards.clear();
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    storage::AfkPatrolData* patrol = Patrol();
    if (settings && patrol) {
        Rewards next = NextRewards(settings->AFKPatrolSettings(), patrol->PatrolQuickEarningCounter(),
                                   &settings::RuneTypes::GetRandomRunesSet);
        _afkPatrolResourceRewards = std::move(next.Resources);
        _afkPatrolEquipmentRewards = std::move(next.Items);
    }
    SetRewards();
    UpdateTicketButton();
    UpdateAdButton();
}

// Replaces the reward views with ones for the current lists. The old views are destroyed before
// anything else, so a repeated call does not pile them up.
void QuickEarningScreen::SetRewards() {
    for (const Ref<MailGiftItem>& view : _resourceRewards)
        if (view) Object::Destroy(view->gameObject());
    for (const Ref<equipment::EquipmentItemCardBase>& card : _itemRewards)
        if (card) Object::Destroy(card->gameObject());
    _resourceRewards.clear();
    _itemRewards.clear();
    const bool waiting = _afkPatrolResourceRewards.empty();
    if (_waitingState) _waitingState->SetActive(waiting);
    if (waiting) return;
    Transform* parent = _rewardsParent ? &_rewardsParent->GetTransform() : &GetTransform();
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    for (const auto& [type, amount] : _afkPatrolResourceRewards) {
        if (!_resourceRewardTemplate) break;
        MailGiftItem* view = Instantiate(_resourceRewardTemplate.Get(), parent);
        if (!view) continue;
        // The template was switched off in UpdateScreen and its copy starts out the same way.
        view->GetGameObject().SetActive(true);
        if (const std::string* icon = settings ? settings->GetResourceIcon(type) : nullptr)
            view->SetIcon(Sprite::Named(*icon));
        view->SetAmount(amount);
        _resourceRewards.emplace_back(view);
    }
    for (const storage::EquipmentItem& item : _afkPatrolEquipmentRewards) {
        if (!_itemRewardTemplate) break;
        equipment::EquipmentItemCardBase* card = Instantiate(_itemRewardTemplate.Get(), parent);
        if (!card) continue;
        card->GetGameObject().SetActive(true);
        // The card gets its own copy of the item, so nothing it does to it can reach the list that
        // is paid out later.
        card->Initialize(std::make_shared<storage::EquipmentItem>(item));
        // The template may be another kind of card. The cast then gives null and the step is
        // skipped.
        if (auto* inventoryCard = dynamic_cast<equipment::EquipmentItemCard*>(card))
            inventoryCard->MarkedSeen();
        _itemRewards.emplace_back(card);
    }
    if (_rewardsParent) {
        // A few rewards are centred in the area. From kTopPivotViews on the pivot moves to the top
        // edge, so a longer list starts at the top and grows downwards.
        _rewardsParent->SetPivot(ViewCount() < kTopPivotViews ? Vector2(0.5f, 0.5f) : Vector2(0.5f, 1.0f));
        // Set after the pivot, so that the new pivot point ends up on the anchor.
        _rewardsParent->SetAnchoredPosition(Vector2(0, 0));
    }
}

// This and the two queries below read the object's own active flag, so a hidden parent does not
// change their result.
bool QuickEarningScreen::IsWaiting() const {
    return _waitingState && _waitingState->ActiveSelf();
}

bool QuickEarningScreen::IsTicketButtonShown() const {
    return _ticketButton && _ticketButton->GetGameObject().ActiveSelf();
}

bool QuickEarningScreen::IsAdButtonShown() const {
    return _ticketRewardedVideoButtonModule && _ticketRewardedVideoButtonModule->GetGameObject().ActiveSelf();
}

// Visibility depends on the patrol's remaining ticket uses alone. A player with uses left but no
// tickets still sees the button, and pressing it leads to the store.
void QuickEarningScreen::UpdateTicketButton() {
    storage::AfkPatrolData* patrol = Patrol();
    if (_ticketButton)
        _ticketButton->GetGameObject().SetActive(patrol && patrol->AfkPatrolSkippetsCount() > 0);
    if (_ticketsCount) _ticketsCount->UpdateView(true);
}

void QuickEarningScreen::UpdateAdButton() {
    storage::AfkPatrolData* patrol = Patrol();
    if (_ticketRewardedVideoButtonModule)
        _ticketRewardedVideoButtonModule->GetGameObject().SetActive(patrol && patrol->AfkPatrolAdCount() > 0);
}

// Takes the reward for a ticket, or opens the store when the player has none. The checks all come
// before the first change, so a refused press costs nothing.
void QuickEarningScreen::OnTicketButtonClicked() {
    if (_closing) return;
    std::shared_ptr<storage::SaveCoreMembers> core = storage::SaveGroup<storage::SaveCoreMembers>();
    if (!core || core->GetTickets() <= 0) {
        store::StoreScreenParameters parameters;
        // Opens the store right at its ticket section. This screen stays open beneath, and a
        // purchase reaches it through the CurrencyChanged subscription.
        parameters.SnapTo =
            store::StoreSnapData{store::StoreSectionType::Bank, store::StoreBankSection::kTicketsContainerId};
        parameters.Source = TICKET_PLACEMENT;
        parameters.ActionInitiator = services::ActionInitiator::User;
        try {
            store::StoreScreen::Show(parameters);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("QuickEarningScreen: the store cannot open: ") + e.what());
        }
        return;
    }
    storage::AfkPatrolData* patrol = Patrol();
    // Checked again here and not left to the button's visibility, since the ticket is charged
    // right after.
    if (!patrol || patrol->AfkPatrolSkippetsCount() <= 0) return;
    if (auto storage = storage::SaveGroup<storage::SaveStorageMembers>())
        storage->ChangeTickets(-1, TICKET_PLACEMENT);
    patrol->SpendAfkPatrolSkippet();
    // Reported before AfterTake, which may refill the lists with the next earning.
    services::AnalyticsHelper::TrackAfkPatrolSkippetUse(_afkPatrolResourceRewards,
                                                        _afkPatrolEquipmentRewards);
    ClaimReward();
    AfterTake();
}

// A video that was left early changes nothing and the offer stays. Whether a ticket was used makes
// no difference here: any completed use spends one of the patrol's ad uses.
void QuickEarningScreen::OnTicketAdUseCompleted(bool, bool isWatched) {
    if (_closing || !isWatched) return;
    storage::AfkPatrolData* patrol = Patrol();
    if (!patrol || patrol->AfkPatrolAdCount() <= 0) return;
    patrol->SpendAfkPatrolAd();
    services::AnalyticsHelper::TrackAfkPatrolAdUse(_afkPatrolResourceRewards, _afkPatrolEquipmentRewards);
    ClaimReward();
    AfterTake();
}

// Decides what follows a take, after the use has been spent. With 1 ad use and no ticket uses,
// watching the video brings both to 0 and the screen closes. With 2 ad uses one is left, and the
// next earning is shown.
void QuickEarningScreen::AfterTake() {
    storage::AfkPatrolData* patrol = Patrol();
    if (patrol && (patrol->AfkPatrolAdCount() > 0 || patrol->AfkPatrolSkippetsCount() > 0))
        UpdateScreen();
    else
        Close();
}

// Pays out the two lists as they stand and shows them in the loot screen. Marking the earning as
// used first does not affect the payment, because the lists were filled earlier by UpdateScreen.
void QuickEarningScreen::ClaimReward() {
    if (storage::AfkPatrolData* patrol = Patrol()) patrol->UsePatrolQuickEarning();
    caves::LootScreenParameters loot;
    loot.Title = Localized(kLootTitleKey);
    if (auto storage = storage::SaveGroup<storage::SaveStorageMembers>())
        for (const auto& [type, amount] : _afkPatrolResourceRewards) {
            storage->AddResource(kPlayerStorage, type, amount, kRewardPlacement, true);
            loot.Resources.emplace_back(type, amount);
        }
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    for (const storage::EquipmentItem& item : _afkPatrolEquipmentRewards) {
        // The inventory and the loot screen each get a separate copy, so a later change to the
        // owned item does not alter what the loot screen holds.
        auto copy = std::make_shared<storage::EquipmentItem>(item);
        if (inventory) inventory->CollectItem(copy, kRewardPlacement, false);
        loot.EquipmentItems.push_back(std::make_shared<storage::EquipmentItem>(item));
    }
    LootScreenOpener().Show(loot, {});
}

// Starts the closing animation; the base class closes the screen when the animation is done. A
// second call, or one without a screen handle, is ignored, so quick taps on the shade and the
// close button count once.
void QuickEarningScreen::Close(ui::NoValue result) {
    if (_closing || !ScreenHandle()) return;
    _closing = true;
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    // Stops the opening tweens, which would otherwise pull scale and alpha back up. It has to come
    // before the closing tweens are created, because they use the same id and would be stopped as
    // well.
    Tweening::Kill(TweenId(this));
    ClosingStarted();
    const TweenId id(this);
    if (CanvasGroup* root = RootCanvasGroup())
        DOFade(*root, 0, 0.2f).SetEase(Ease::OutExpo).SetId(id).SetUpdate(true);
    Ref<QuickEarningScreen> self(this);
    // The result is carried along until the shrinking ends. The reference is checked because the
    // screen may be destroyed before that.
    auto done = [self, result] {
        if (self) self->UIScreen::Close(result);
    };
    // Without a canvas group there is no scale tween whose end could finish the closing, so it is
    // finished at once.
    if (!_canvasGroup) {
        done();
        return;
    }
    DOScale(_canvasGroup->GetTransform(), 0, 0.2f).SetId(id).SetUpdate(true).OnComplete(done);
}

// Undoes what Awake subscribed. Each part is checked again because the layout may lack it, and the
// save is looked up anew since it may already be gone.
void QuickEarningScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    if (_shadeButton && _shadeClick) _shadeButton->RemoveOnClick(_shadeClick);
    if (_ticketButton && _ticketClick) _ticketButton->RemoveOnClick(_ticketClick);
    if (_ticketRewardedVideoButtonModule && _ticketAdUse)
        _ticketRewardedVideoButtonModule->TicketAdUseCompleted.Unsubscribe(_ticketAdUse);
    if (_currency)
        if (std::shared_ptr<app::NimboGameSaveData> save = app::NimboGameSaveData::Instance())
            save->CurrencyChanged.Unsubscribe(_currency);
    UIScreen::OnDestroy();
}

// Opens the screen and calls closing once when it starts to close. The function sits behind a
// shared pointer because both callbacks below need the same one, not a copy each.
void QuickEarningScreenOpener::Show(std::function<void()> closing) {
    auto once = std::make_shared<std::function<void()>>(std::move(closing));
    try {
        QuickEarningScreen::Show({}, false, {}, [once](QuickEarningScreen& screen) {
            screen.ScreenClosing.Subscribe([once](QuickEarningScreen&) {
                // The function is moved out before it is called. If the event fires again, even
                // from inside the call, it finds an empty function and does nothing.
                if (*once) std::exchange(*once, {})();
            });
        });
    } catch (const std::exception& e) {
        // A screen that cannot open is logged here, and the exception does not reach the caller.
        Debug::LogError(std::string("QuickEarningScreen: ") + e.what());
    }
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::QuickEarningScreen, "QuickEarningScreen");
