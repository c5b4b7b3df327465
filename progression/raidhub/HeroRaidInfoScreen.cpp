/*
 * Plays an information screen as a timed reveal and drives the two components that open it.
 * Loading hides the parts, then starts the staggered reveal, whose callback turns the touch
 * blocker on; a tap and the back button both lead to Close, which fades out before handing the
 * result to the base class. The zone component passes Show a callback and does its saving and
 * hiding there, not at the moment the player walks in. Tween and screen callbacks hold a Ref and
 * test it, since their owner may be gone by then.
 */
#include "progression/raidhub/HeroRaidInfoScreen.h"

#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "scene/effects/CustomVfx.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveWorldMembers.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::progression {

namespace {

namespace presets = ui::TweenPresetExtensions;
namespace anim = ui::UIAnimationExtensions;

void SetActive(const std::vector<Ref<GameObject>>& objects, bool active) {
    for (const Ref<GameObject>& object : objects)
        if (GameObject* live = object.Get(); live && live->ActiveSelf() != active) live->SetActive(active);
}

}  // namespace

// ---- the screen ----

std::vector<CanvasGroup*> HeroRaidInfoScreen::Parts() const {
    // This order is the reveal order. An unset reference gives a null entry, so callers test each
    // one.
    return {_icon.Get(), _caption.Get(), _info1.Get(), _info2.Get(), _recomendation.Get()};
}

void HeroRaidInfoScreen::Awake() {
    UIScreen::Awake();
    if (_touchBlocker) _blockerClick = _touchBlocker->AddOnClick([this] { Close(); });
}

void HeroRaidInfoScreen::OnLoaded(ui::NoValue parameters) {
    UIScreen::OnLoaded(parameters);
    const auto* game = settings::GameSettings::Instance();
    if (_recomendationLevel)
        _recomendationLevel->SetText(Format("{0}", game ? game->RecommendedLevel() : 20));
    PrepareAnimateElements();
    AnimateElements();
}

void HeroRaidInfoScreen::PrepareAnimateElements() {
    EnableInteraction(false);
    if (_shade) _shade->SetAlpha(0);
    if (_tapToSkipText) _tapToSkipText->SetAlpha(0);
    for (CanvasGroup* part : Parts()) {
        if (!part) continue;
        part->SetAlpha(0);
        part->GetTransform().SetLocalScale(Vector3{0, 0, 0});
    }
}

void HeroRaidInfoScreen::AnimateElements() {
    float delay = kFirstPartDelay;
    for (CanvasGroup* part : Parts()) {
        if (part) anim::ShowCanvasGroup(*part, delay, kPartTime);
        // The delay grows even for a missing part, so the others keep their slots: icon at 0.1 s,
        // caption at 0.2 s, up to the recommendation at 0.5 s.
        delay += kPartDelayStep;
    }
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(TweenId(this)).SetUpdate(true);
    if (_shade) sequence.Append(presets::DOFade(*_shade, kShadeAlpha, kPartTime));
    // With a shade, taps start to count at 0.2 + 1.0 = 1.2 s, after the last part has begun at 0.5
    // s; without one, at 1.0 s.
    sequence.AppendInterval(kTapToSkipWait);
    Ref<HeroRaidInfoScreen> self(this);
    sequence.AppendCallback([self] {
        if (self) self->EnableInteraction(true);
    });
    if (_tapToSkipText) sequence.Append(presets::DOFade(*_tapToSkipText, kTapToSkipAlpha, kPartTime));
}

void HeroRaidInfoScreen::EnableInteraction(bool enable) {
    if (_touchBlocker) _touchBlocker->SetInteractable(enable);
}

void HeroRaidInfoScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // Tests the content, not the touch blocker, so back already works during the reveal while taps
    // are still blocked. Once closing has begun, the press is suppressed.
    if (_rootContent && _rootContent->Interactable())
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void HeroRaidInfoScreen::Close(ui::NoValue result) {
    // The content stops taking input as closing starts: a second close finds it so and does nothing.
    if (!_screenHandle || (_rootContent && !_rootContent->Interactable())) return;
    if (_rootContent) _rootContent->SetInteractable(false);
    EnableInteraction(false);
    ClosingStarted();
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(TweenId(this)).SetUpdate(true);
    // Appended fades run one after the other: root for 0.2 s, then shade for 0.2 s, so the base
    // close comes after about 0.4 s.
    if (CanvasGroup* root = RootCanvasGroup()) sequence.Append(presets::DOFade(*root, 0, kHideTime));
    if (_shade) sequence.Append(presets::DOFade(*_shade, 0, kHideTime));
    Ref<HeroRaidInfoScreen> self(this);
    sequence.AppendCallback([self, result] {
        // The qualified call goes straight to the base; a plain Close would come back to this
        // override and stop at its guard, as the content no longer takes input.
        if (self && self->_screenHandle) self->UIScreen::Close(result);
    });
}

void HeroRaidInfoScreen::KillTweens() {
    // The opening and closing sequences share the screen's own id; tweens keyed to a part, the
    // hint or the shade need their own kill.
    Tweening::Kill(TweenId(this));
    for (CanvasGroup* part : Parts())
        if (part) Tweening::Kill(TweenId(part));
    if (_tapToSkipText) Tweening::Kill(TweenId(_tapToSkipText.Get()));
    if (_shade) Tweening::Kill(TweenId(_shade.Get()));
}

void HeroRaidInfoScreen::OnDestroy() {
    KillTweens();
    if (_touchBlocker && _blockerClick != 0) _touchBlocker->RemoveOnClick(_blockerClick);
    _blockerClick = 0;
    UIScreen::OnDestroy();
}

void HeroRaidInfoScreenOpener::Show() {
    try {
        HeroRaidInfoScreen::Show();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("HeroRaidInfoScreenOpener: the hero raid information cannot open: ") +
                        e.what());
    }
}

// ---- the zone ----

void HeroRaidInfoScreenTrigger::Start() {
    Base::Start();
    const auto* game = settings::GameSettings::Instance();
    auto world = storage::SaveGroup<storage::SaveWorldMembers>();
    const int unlockIndex = game ? game->HeroRaidsArenaLevelIndexToUnlock() : 0;
    // A missing save counts as level 0 and missing settings as unlock index 0. With an unlock
    // index of 5, level 4 hides the zone and level 5 keeps it.
    if ((world ? world->ArenaLevelIndex() : 0) < unlockIndex) {
        if (GameObject* root = _root.Get(); root && root->ActiveSelf()) root->SetActive(false);
        return;
    }
    auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
    if (missions && missions->IsMissionActionCompleted(_talkId)) HidePerformed();
}

void HeroRaidInfoScreenTrigger::OnBeginInteraction(session::PlayerCharacter& player) {
    if (_triggered) return;
    // Set before Show, so walking in again while the screen is open does not open a second one.
    _triggered = true;
    Ref<HeroRaidInfoScreenTrigger> self(this);
    try {
        HeroRaidInfoScreen::Show([self](ui::NoValue) {
            if (self) self->OnScreenClosed();
        });
    } catch (const std::exception& e) {
        Debug::LogError(std::string("HeroRaidInfoScreenTrigger: the hero raid information cannot open: ") +
                        e.what());
    }
    Base::OnBeginInteraction(player);
}

void HeroRaidInfoScreenTrigger::OnScreenClosed() {
    if (auto missions = storage::SaveGroup<storage::SaveMissionMembers>())
        missions->CompleteMissionAction(_talkId);
    HidePerformed();
    scene::CustomVfx::Create(scene::CustomVfxType::FxFirePoof, GetTransform().Position());
}

void HeroRaidInfoScreenTrigger::HidePerformed() {
    SetActive(_hideIfPerformed, false);
}

}  // namespace wf::progression

WF_COMPONENT(wf::progression::HeroRaidInfoScreen, "HeroRaidInfoScreen");
WF_COMPONENT(wf::progression::HeroRaidInfoScreenOpener, "HeroRaidInfoScreenOpener");
WF_COMPONENT(wf::progression::HeroRaidInfoScreenTrigger, "HeroRaidInfoScreenTrigger");
