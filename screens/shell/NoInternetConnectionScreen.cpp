/*
 * Plays a staggered entrance, holds panel input back until the panel has reached full size, and on
 * closing plays a short exit before calling the base close and raising a shared event. Both
 * buttons lead to Close, where _closing lets one call through; the entrance's completion callback
 * reads the same flag.
 */
#include "screens/shell/NoInternetConnectionScreen.h"

#include <exception>
#include <string>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"

namespace wf::screens {

namespace {

using ui::TweenPresetExtensions::DOFade;

bool IsActive(const Ref<CanvasGroup>& group) {
    // Looks at the whole hierarchy, so a group under a switched-off parent is skipped too.
    return group && group->GetGameObject().ActiveInHierarchy();
}

}  // namespace

Event<IGameplayScreen&, bool>& NoInternetConnectionScreen::OnCloseResult() {
    // One event serves every instance and is created on first use, so a listener can subscribe
    // before a screen exists.
    static Event<IGameplayScreen&, bool> event;
    return event;
}

void NoInternetConnectionScreen::Awake() {
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { Close(); });
    if (_touchButton) _touchClick = _touchButton->onClick.Subscribe([this] { Close(); });
}

void NoInternetConnectionScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    if (_shade) _shade->SetAlpha(0);
    if (_canvasGroup) {
        _canvasGroup->SetInteractable(false);
        _canvasGroup->GetTransform().SetLocalScale({0, 0, 0});
    }
    for (const Ref<CanvasGroup>& group : _animatedCanvasGroups)
        if (IsActive(group)) group->SetAlpha(0);

    // The delay grows before each use and runs on from groups to items: two active groups and one
    // item start at 0.18, 0.26 and 0.34 seconds. Inactive groups and null items add no step.
    float delay = 0.1f;
    for (const Ref<CanvasGroup>& group : _animatedCanvasGroups)
        if (IsActive(group)) ui::UIAnimationExtensions::ShowCanvasGroup(*group, delay += kStep, 0.2f);
    for (const Ref<Transform>& item : _items)
        if (item)
            ui::TweenPresetExtensions::DOBounce(*item, 0, 1.1f, 0.2f, 0.5f, delay += kStep)
                .SetId(TweenId(this))
                .SetUpdate(true);

    const TweenId id(this);
    if (_shade) DOFade(*_shade, kShadeAlpha, 0.2f).SetId(id).SetUpdate(true);
    if (!_canvasGroup) return;
    DOFade(*_canvasGroup, 1, 0.2f).SetId(id).SetUpdate(true);
    Ref<NoInternetConnectionScreen> self(this);
    DOScale(_canvasGroup->GetTransform(), 1, 0.2f)
        .SetEase(Ease::OutBack)
        .SetId(id)
        .SetUpdate(true)
        .OnComplete([self] {
            // Checks _closing so that a late completion cannot give input back to a panel on its
            // way out.
            if (self && !self->_closing && self->_canvasGroup) self->_canvasGroup->SetInteractable(true);
        });
}

void NoInternetConnectionScreen::Close(ui::NoValue result) {
    if (_closing || !ScreenHandle()) return;
    _closing = true;
    for (const Ref<CanvasGroup>& group : _animatedCanvasGroups)
        if (IsActive(group)) Tweening::Kill(TweenId(group.Get()));
    for (const Ref<Transform>& item : _items)
        if (item) Tweening::Kill(TweenId(item.Get()));
    // Has to come before the exit tweens, which reuse this id.
    Tweening::Kill(TweenId(this));
    ClosingStarted();
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    const TweenId id(this);
    if (_canvasGroup) DOFade(*_canvasGroup, 0, 0.2f).SetEase(Ease::OutExpo).SetId(id).SetUpdate(true);
    Ref<NoInternetConnectionScreen> self(this);
    // Appended steps run in turn: 0.2 seconds for the shade, then 0.2 for the scale, so the base
    // close comes after 0.4. A missing part shortens the wait; with neither, only the callback is
    // left.
    Sequence hide = Tweening::CreateSequence();
    hide.SetId(id).SetUpdate(true);
    if (_shade) hide.Append(DOFade(*_shade, 0, 0.2f));
    if (_canvasGroup) hide.Append(DOScale(_canvasGroup->GetTransform(), 0, 0.2f));
    hide.AppendCallback([self, result] {
        if (!self) return;
        NoInternetConnectionScreen& screen = *self;
        screen.UIScreen::Close(result);
        OnCloseResult().Invoke(screen, true);
    });
}

void NoInternetConnectionScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    if (_touchButton && _touchClick) _touchButton->onClick.Unsubscribe(_touchClick);
    UIScreen::OnDestroy();
}

void ShowNoInternetConnectionScreen() {
    // Only std::exception and types derived from it are caught; anything else thrown still reaches
    // the caller.
    try {
        NoInternetConnectionScreen::Show();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("NoInternetConnectionScreen: ") + e.what());
    }
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::NoInternetConnectionScreen, "NoInternetConnectionScreen");
