/*
 * Shows how full the player's storage is, with a bounce when the total grows and a shake
 * otherwise, and keeps the backpack icon current. While enabled it listens to the save's storage
 * and backpack groups; their events lead to Refresh and SetBackpackIcon. The bounce and both
 * shakes animate the same transform, so each kills the one before, and two flags record which
 * shake is running.
 */
#include "ui/hud/UIInventoryButton.h"

#include <memory>
#include <optional>

#include "app/core/AANotationNumberFormatter.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "settings/SettingsHelpers.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/timers/TimerController.h"

namespace wf::ui {

std::string UIInventoryButton::CounterText(const app::AANotationNumberFormatter& formatter, int total,
                                           int limit) {
    const std::string totalText = formatter.FormatNumber(double(total));
    const std::string limitText = formatter.FormatNumber(double(limit));
    // A total of 5 with a limit of 10 takes the plain form; from 10 upwards the total is wrapped
    // in the full color, and nothing but kFullColorClose stands between the two numbers.
    if (total < limit) return totalText + " / " + limitText;
    return kFullColorOpen + totalText + kFullColorClose + limitText;
}

app::AANotationNumberFormatter& UIInventoryButton::Formatter() {
    // The default formatter is looked up on first use and its address kept; the button does not
    // own it.
    if (!_formatter) _formatter = &app::AANotationNumberFormatter::Default();
    return *_formatter;
}

wf::Text* UIInventoryButton::Counter() const {
    return _counter.Get();
}

void UIInventoryButton::Awake() {
    if (CanvasGroup* badge = _canvasBadge.Get()) {
        // The badge starts invisible and at zero scale, leaving the counter as what is seen first.
        badge->SetAlpha(0);
        badge->GetTransform().SetLocalScale(Vector3{0, 0, 0});
    }
    Refresh();
    if (auto backpacks = storage::SaveGroup<storage::SaveBackpackMembers>())
        SetBackpackIcon(backpacks->GetActivePlayerBackpack());
}

void UIInventoryButton::OnEnable() {
    auto save = storage::RegisteredSave();
    if (!save) return;
    // The save is remembered so that OnDisable unsubscribes from the very one subscribed to here,
    // even if another has been registered since.
    _save = save;
    auto& storages = storage::SaveGroup<storage::SaveStorageMembers>(*save);
    _resourceSubscription = storages.SubscribeResourceUpdatedEvent(
        kPlayerStorage, [this](settings::ResourceType, int, int, const std::string&) { Refresh(); });
    _limitSubscription =
        storages.SubscribeResourceLimitUpdatedEvent(kPlayerStorage, [this](int) { Refresh(); });
    _backpackConnection =
        storage::SaveGroup<storage::SaveBackpackMembers>(*save).PlayerCharacterBackpackChanged.Connect(
            [this](const std::string& id) { SetBackpackIcon(id); });
}

void UIInventoryButton::OnDisable() {
    // If the save is already gone, its subscriptions went with it and there is nothing to undo.
    if (auto save = _save.lock()) {
        auto& storages = storage::SaveGroup<storage::SaveStorageMembers>(*save);
        storages.UnsubscribeResourceUpdatedEvent(kPlayerStorage, _resourceSubscription);
        storages.UnsubscribeResourceLimitUpdatedEvent(kPlayerStorage, _limitSubscription);
    }
    _backpackConnection = {};
    _save.reset();
    Tweening::Kill(this);
}

void UIInventoryButton::OnDestroy() {
    Tweening::Kill(this);
    // The shake's callback writes to this button, so the transform's tweens must not outlive it;
    // the fades of the two groups are stopped as well.
    Tweening::Kill(&GetTransform());
    if (CanvasGroup* group = _canvasCounter.Get()) Tweening::Kill(group);
    if (CanvasGroup* group = _canvasBadge.Get()) Tweening::Kill(group);
}

void UIInventoryButton::RefreshCounter() {
    Refresh();
}

void UIInventoryButton::Refresh() {
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    if (!storages) return;
    const int total = storages->GetResourcesTotal(kPlayerStorage);
    const int limit = storages->GetResourcesLimit(kPlayerStorage);
    if (wf::Text* counter = _counter.Get()) counter->SetText(CounterText(Formatter(), total, limit));
    // With a limit of 10, going from 4 to 7 bounces. Going from 7 to 5, an unchanged total, or
    // growth from exactly 10 takes the other branch.
    if (_oldTotal < float(total) && _oldTotal != float(limit)) {
        Tweening::Kill(&GetTransform());
        // The killed shake no longer reaches its callback, so the flags are cleared by hand; left
        // set, they would block later shakes.
        _isSellShakeStarted = false;
        _isFullShakeStarted = false;
        UIAnimationExtensions::LightBounce(GetTransform(), 1, kBounceMax, kBounceMin, 0, kBounceStep);
    } else {
        PlaySellShake();
    }
    // Updated last, as the comparison above needs the previous total.
    _oldTotal = float(total);
}

void UIInventoryButton::PlaySellShake() {
    // Repeated refreshes during a sell shake let it run on instead of restarting it. A full shake
    // is not spared: it is replaced.
    if (_isSellShakeStarted) return;
    PlayShake(1, true);
}

void UIInventoryButton::PlayFullShake() {
    if (_isFullShakeStarted) return;
    PlayShake(2, false);
}

void UIInventoryButton::PlayShake(int times, bool sell) {
    Tweening::Kill(&GetTransform());
    // Exactly one flag is set, so starting one kind of shake also marks the other as ended.
    _isSellShakeStarted = sell;
    _isFullShakeStarted = !sell;
    // The bounce calls back at the end of every pass: the shake is over only after its last one.
    auto passesLeft = std::make_shared<int>(times);
    UIAnimationExtensions::LightBounce(GetTransform(), times, kBounceMax, kBounceMin, 0, kBounceStep,
                                       [this, sell, passesLeft] {
                                           if (--*passesLeft > 0) return;
                                           if (sell)
                                               _isSellShakeStarted = false;
                                           else
                                               _isFullShakeStarted = false;
                                       });
}

void UIInventoryButton::SetShowBadge(bool show) {
    // A repeated request must not restart the fades.
    if (show == _showBadge) return;
    _showBadge = show;
    CanvasGroup* going = show ? _canvasCounter.Get() : _canvasBadge.Get();
    CanvasGroup* coming = show ? _canvasBadge.Get() : _canvasCounter.Get();
    // Both groups are stopped first, since a quick switch back may find either one still fading.
    if (_canvasCounter) Tweening::Kill(_canvasCounter.Get());
    if (_canvasBadge) Tweening::Kill(_canvasBadge.Get());
    if (going) UIAnimationExtensions::HideCanvasGroup(*going, 0, kBadgeFadeTime);
    if (coming) UIAnimationExtensions::ShowCanvasGroup(*coming, kBadgeFadeTime, kBadgeFadeTime);
}

void UIInventoryButton::ShowExtendedCapacity(float secondsLeft) {
    if (UITimer* timer = _extendedCapacityTimer.Get()) timer->Initialize(secondsLeft, {});
}

void UIInventoryButton::SetBackpackIcon(const std::string& backpackId) {
    Image* icon = _icon.Get();
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (!icon || !settings) return;
    const std::optional<settings::AtlasSprite> sprite = settings->Backpacks().GetIcon(backpackId);
    // An id without an icon leaves the current sprite in place.
    if (sprite) icon->SetSprite(Sprite::Named(sprite->name));
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::UIInventoryButton, "UIInventoryButton");
