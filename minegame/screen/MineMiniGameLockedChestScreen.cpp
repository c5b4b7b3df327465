/*
 * Runs a chest from the choice of its unlock way to the answer the screen closes with. Prepare
 * fixes the content and shows one unlock button; a purchase, a watched video or a free click then
 * leads to OpenChest. From there control passes through OpenRoutine, the animation's event and
 * RewardRoutine to CloseRoutine. The flags _opening and _rewarding let each of the two stages
 * start only once, and _reward must be filled before either runs.
 */
#include "minegame/screen/MineMiniGameLockedChestScreen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "minegame/screen/MineMiniGameChestScreens.h"
#include "minegame/screen/MineMiniGameModal.h"
#include "settings/GameSettings.h"
#include "settings/NotEnough.h"
#include "settings/RewardChestsSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::minegame {

namespace {

void SetVisible(Component* component, bool visible) {
    if (component) component->GetGameObject().SetActive(visible);
}

void SetAlpha(Image* image, float alpha) {
    if (!image) return;
    Color color = image->GetColor();
    color.a = alpha;
    image->SetColor(color);
}

// Without a registered save the list is empty, and the content is drawn for no known resources.
std::vector<settings::ResourceType> KnownResources() {
    auto save = storage::RegisteredSave();
    return save ? storage::SaveGroup<storage::SaveStorageMembers>(*save).GetKnownResources()
                : std::vector<settings::ResourceType>{};
}

}  // namespace

void MineMiniGameLockedChestScreen::Awake() {
    if (_closeButton)
        _closeButton->AddOnClick([this] {
            // Once the chest is opening, the close button is dead, so a paid chest cannot be
            // closed with an empty answer.
            if (!_opening) Finish({});
        });
    if (_getButton) _getButton->AddOnClick([this] { OpenChest(); });
    // All three ways start hidden; Prepare later shows the one that applies, or none for an empty
    // chest.
    SetVisible(_priceButtonModule.Get(), false);
    SetVisible(_ticketRewardedVideoButtonModule.Get(), false);
    SetVisible(_getButton.Get(), false);
    if (_priceButtonModule) {
        _connections.push_back(_priceButtonModule->SuccessPurchase.Connect([this] { OpenChest(); }));
        _connections.push_back(
            _priceButtonModule->NotEnough.Connect([](settings::ResourceType type, int missing) {
                settings::NotEnough::Something(type, missing, "unknown", nullptr);
            }));
    }
    // The scene's own references go through the setter too, which disables the animator and
    // connects the event.
    SetChestAnimation(_chestAnimator.Get(), _chestAnimationEventInvoker.Get());
    if (_ticketRewardedVideoButtonModule)
        _connections.push_back(
            _ticketRewardedVideoButtonModule->TicketAdUseCompleted.Connect([this](bool, bool watched) {
                // The event also arrives when the video was not watched to its reward; the chest
                // then stays locked.
                if (watched) OpenChest();
            }));
}

void MineMiniGameLockedChestScreen::SetChestAnimation(Animator* animator,
                                                      lark::AnimationEventInvoker* invoker) {
    _chestAnimator.Reset(animator);
    _chestAnimationEventInvoker.Reset(invoker);
    // Enabling the animator is what starts the opening animation, so it has to stay off until
    // OpenRoutine reaches that point.
    if (animator) animator->SetEnabled(false);
    // Assigning here replaces the connection to an earlier invoker; a null invoker leaves an empty
    // connection.
    _chestAnimationEvent = invoker
                               ? invoker->AnimationEventInvoked.Connect([this] { OnChestAnimationEvent(); })
                               : EventConnection();
}

void MineMiniGameLockedChestScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    // The content and the button are settled before the modal starts to show, so the player does
    // not see them change.
    Prepare(parameters);
    PrepareModal(_canvasGroup.Get(), _shade.Get());
    Routine open = OpenModal(_canvasGroup.Get(), _shade.Get());
    StartRoutine(std::move(open));
}

void MineMiniGameLockedChestScreen::Prepare(const settings::SpecialContentChest& chest) {
    // The content is drawn here and kept: RewardRoutine gives out this same map, so nothing is
    // drawn again after the player has paid.
    _reward.clear();
    const settings::GameSettings* game = settings::GameSettings::Instance();
    if (const settings::RewardChest* reward = game ? game->RewardChests().GetChest(chest.ChestId()) : nullptr)
        for (const auto& [type, amount] : reward->GetContent(KnownResources()))
            if (amount > 0) _reward[type] = amount;
    if (_reward.empty()) {
        // Nothing to win: no price is taken and no video shown for it.
        Debug::LogError("The mine's locked chest \"" + chest.ChestId() +
                        "\" holds nothing; it cannot be opened");
        _way = UnlockWay::None;
        return;
    }
    const settings::ResourceSet& price = chest.UnlockPrice();
    // The price wins over the video when a record has both. A price counts only with a real type
    // and at least 1 to pay: a count of 0 falls through to the video, or to the free button if the
    // record has no video.
    if (price.Type() != settings::ResourceType::None && price.Count() >= 1) {
        _way = UnlockWay::Price;
        SetVisible(_priceButtonModule.Get(), true);
        if (_priceButtonModule) _priceButtonModule->Initialize(price.Type(), price.Count(), Placement);
    } else if (chest.UnlockByVideo()) {
        _way = UnlockWay::Video;
        SetVisible(_ticketRewardedVideoButtonModule.Get(), true);
        if (_ticketRewardedVideoButtonModule)
            _ticketRewardedVideoButtonModule->Initialize(Placement, Placement);
    } else {
        _way = UnlockWay::Free;
        SetVisible(_getButton.Get(), true);
    }
}

void MineMiniGameLockedChestScreen::OpenChest() {
    // Guards against a second success event or click, and against opening a chest for which
    // Prepare found no content.
    if (_opening || _way == UnlockWay::None) return;
    _opening = true;
    StartRoutine(OpenRoutine());
}

Routine MineMiniGameLockedChestScreen::OpenRoutine() {
    CanvasGroup* content = _canvasGroup.Get();
    CanvasGroup* chest = _chestSceneCanvas.Get();
    // The fade starts from the current alpha, so it does not jump if the content is not fully
    // opaque.
    const float alpha = content ? content->Alpha() : 0;
    Routine fade = AnimateRealtime(0.2f, [content, alpha](float t) {
        if (content) content->SetAlpha(alpha * (1 - OutExpo(t)));
    });
    co_await std::move(fade);
    // The chest grows from 1 to 1.25 times its size; halfway, at t = 0.5, the scale is 1.125. With
    // the fades before and after it, the opening animation begins about 1.2 s after the click.
    Routine grow = AnimateRealtime(0.8f, [chest](float t) {
        const float scale = 1 + 0.25f * t;
        if (chest) chest->GetTransform().SetLocalScale(Vector3(scale, scale, scale));
    });
    co_await std::move(grow);
    Routine shrink = AnimateRealtime(0.2f, [content](float t) {
        const float scale = 1 - t;
        if (content) content->GetTransform().SetLocalScale(Vector3(scale, scale, scale));
    });
    co_await std::move(shrink);
    if (_chestAnimator && _chestAnimationEventInvoker) {
        // The chest's opening animation raises the reward step at its event.
        _chestAnimator->SetEnabled(true);
        // The routine ends here; the animation's event carries on with OnChestAnimationEvent.
        co_return;
    }
    // Without the animation's event the chest would never open: the reward step follows at once.
    Debug::LogError("The mine's locked chest has no opening animation with its event; it opens at once");
    OnChestAnimationEvent();
}

void MineMiniGameLockedChestScreen::OnChestAnimationEvent() {
    // An event raised before the chest was opened, or raised a second time by the animation, must
    // not give the reward.
    if (!_opening || _rewarding) return;
    _rewarding = true;
    StartRoutine(RewardRoutine());
}

Routine MineMiniGameLockedChestScreen::RewardRoutine() {
    CanvasGroup* chest = _chestSceneCanvas.Get();
    std::vector<settings::ResourceSet> result;
    for (const auto& [type, amount] : _reward) result.emplace_back(type, amount);
    // A copy is kept for Won(), because the local list is moved into the closing step at the end.
    _won = result;
    _wonReady = true;
    if (_buttonsGroup) {
        // The buttons stop taking input before they shrink, so none can be pressed on the way out.
        _buttonsGroup->SetBlocksRaycasts(false);
        CanvasGroup* buttons = _buttonsGroup.Get();
        // Not awaited: the buttons shrink while the flash grows.
        StartRoutine(AnimateRealtime(0.15f, [buttons](float t) {
            const float scale = 1 - t;
            buttons->GetTransform().SetLocalScale(Vector3(scale, scale, scale));
        }));
    }
    Image* flash = _flash.Get();
    if (flash) {
        // Made transparent before it is activated, so no frame shows it at its old alpha.
        flash->SetColor(Color(1, 1, 1, 0));
        flash->GetGameObject().SetActive(true);
    }
    Routine flashIn = AnimateRealtime(0.25f, [flash](float t) {
        SetAlpha(flash, t);
        // The scale runs its curve in the first 0.2 s of the 0.25 s flash and then holds at 40. At
        // t = 0.4 the curve's input is 0.5, OutExpo gives 0.96875, and the scale is about 38.8.
        const float scale = 1 + 39 * OutExpo(std::min(1.0f, t * 0.25f / 0.2f));
        if (flash) flash->GetTransform().SetLocalScale(Vector3(scale, scale, scale));
    });
    co_await std::move(flashIn);
    MineMiniGameChestScreens& screens = _chestScreens ? *_chestScreens : MineMiniGameChestScreens::Game();
    // The loot is shown and the chest hidden while the flash is at full alpha, so the flash covers
    // the swap.
    screens.ShowLoot(_reward, {});
    SetVisible(chest, false);
    Routine flashOut = AnimateRealtime(0.15f, [flash](float t) { SetAlpha(flash, 1 - t); });
    co_await std::move(flashOut);
    if (flash) flash->GetGameObject().SetActive(false);
    Finish(std::move(result));
}

void MineMiniGameLockedChestScreen::Finish(std::vector<settings::ResourceSet> result) {
    StartRoutine(CloseRoutine(std::move(result)));
}

// The result is taken by value, so it lives in the routine across the awaits.
Routine MineMiniGameLockedChestScreen::CloseRoutine(std::vector<settings::ResourceSet> result) {
    Routine close = CloseModal(_canvasGroup.Get(), _shade.Get());
    co_await std::move(close);
    if (ScreenHandle()) Close(std::move(result));
}

}  // namespace wf::minegame

WF_COMPONENT(wf::minegame::MineMiniGameLockedChestScreen, "MineMiniGameLockedChestScreen");
