/*
 * Runs the offer button from a single routine, started on enable and stopped on disable. The
 * routine checks the offer in the save, asks the icon maker for a 3D icon, fades the button in and
 * then compares the offer's end time with the device clock once a frame. The icon is on loan from
 * the maker: it goes back on disable, or before the routine asks for another.
 */
#include "ui/buttons/BundleOfferButtonModule.h"

#include <cstdio>
#include <utility>

#include "app/lark/TimeSpanExtensions.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStoreMembers.h"
#include "ui/animation/UIAnimationExtensions.h"

namespace wf::ui {

namespace {
constexpr float kFadeTime = 0.2f;
// Longer than the fade of 0.2 s, so the root is switched off only when the button is already
// transparent.
constexpr float kHideDelay = 1;
}  // namespace

void BundleOfferButtonModule::Setup(Text* timerText, CanvasGroup* canvasGroup, GameObject* root,
                                    UI3DScene* scene, UI3DSceneOutline* outline, Image* chestIcon) {
    _timerText.Reset(timerText);
    _canvasGroup.Reset(canvasGroup);
    _root.Reset(root);
    _ui3DScene.Reset(scene);
    _outline.Reset(outline);
    _chestIcon.Reset(chestIcon);
}

std::string BundleOfferButtonModule::LongTimerText(TimeSpan left) {
    // Hours is the part left over after whole days: 29 hours give 1 day and 5 hours.
    if (left.TotalDays() >= 1.0) {
        char text[32];
        std::snprintf(text, sizeof text, "%02dD %02dH", left.Days(), left.Hours());
        return text;
    }
    return left.TotalHours() >= 1.0 ? lark::ToHHMMSS(left) : lark::ToMMSS(left);
}

void BundleOfferButtonModule::Show(bool value) {
    if (_root) _root->SetActive(value);
}

bool BundleOfferButtonModule::OfferIsValid() {
    auto save = storage::SaveGroup<storage::SaveStoreMembers>();
    // An unset type and an empty one both mean no offer. The end time is not looked at here; the
    // countdown loop tests it.
    return save && save->IapOfferType() && !save->IapOfferType()->empty();
}

void BundleOfferButtonModule::OnEnable() {
    NimboButtonModule::OnEnable();
    // The routine runs up to its first wait within this call, so the first timer text is set, or
    // the root hidden, before OnEnable returns.
    _countdown = StartRoutine(Countdown());
}

void BundleOfferButtonModule::OnDisable() {
    if (_icon && _iconMaker) _iconMaker->ReleaseOfferIcon(*_icon);
    // Cleared after the release, so the next enable cannot give the same icon back twice.
    _icon.Reset(nullptr);
    if (_countdown.IsRunning()) StopRoutine(_countdown);
    _countdown = RoutineHandle();
}

Routine BundleOfferButtonModule::Countdown() {
    if (!OfferIsValid()) {
        Show(false);
        co_return;
    }
    if (_icon && _iconMaker) _iconMaker->ReleaseOfferIcon(*_icon);
    _icon.Reset(nullptr);
    // Reading through IapOfferType relies on the OfferIsValid check above; no wait lies between
    // the two.
    if (auto save = storage::SaveGroup<storage::SaveStoreMembers>();
        save && _iconMaker && _ui3DScene && !_iconMaker->IsStoreBundle(*save->IapOfferType())) {
        const std::string& offer = *save->IapOfferType();
        _icon.Reset(_iconMaker->MakeSmallOfferIcon(offer, _ui3DScene->Holder()));
        if (!_icon)
            Debug::LogError(
                "BundleOfferButtonModule: the offer " + offer +
                " has no small 3D icon among the offer icons; the button shows the chest picture.");
    }
    const bool hasIcon = static_cast<bool>(_icon);
    // The outline is bound a frame later: a stage below the module's own object comes on only after the
    // module's enable step, and an inactive outline could not start waiting for the stage's picture.
    bool bindOutline = hasIcon && _outline;
    if (_chestIcon) _chestIcon->GetGameObject().SetActive(!hasIcon);
    if (_canvasGroup) UIAnimationExtensions::ShowCanvasGroup(*_canvasGroup, 0, kFadeTime, true, false);
    while (true) {
        auto save = storage::SaveGroup<storage::SaveStoreMembers>();
        // Without a save the time left is zero, which ends the loop just as an expired offer does.
        const TimeSpan left = save ? save->IapOfferTime() - DeviceClock::UtcNow() : TimeSpan();
        if (!OfferIsValid() || left <= TimeSpan()) break;
        if (_timerText) _timerText->SetText(LongTimerText(left));
        co_await NextFrame{};
        // The exchange clears the flag on the first pass, so Init is called at most once per run.
        if (std::exchange(bindOutline, false) && _outline && _ui3DScene) _outline->Init(_ui3DScene.Get());
    }
    if (_canvasGroup) UIAnimationExtensions::HideCanvasGroup(*_canvasGroup, 0, kFadeTime, true, false);
    // Waits in real time, so a paused game does not keep the faded button's root active.
    co_await WaitForSecondsRealtime{kHideDelay};
    Show(false);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::BundleOfferButtonModule, "BundleOfferButtonModule");
