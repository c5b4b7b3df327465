/*
 * Drives world zones through enter and exit hooks: entering puts up a button, a screen or a
 * canvas, and leaving takes it down again. The zones share no state with one another; those that
 * depend on the save look its groups up on each call and treat a missing group as nothing to do.
 * Event connections made in OnEnable are dropped in OnDisable, because their lambdas capture the
 * zone itself. Tweens carry an id, either the zone or the animated transform, so that an opposite
 * movement or a disable can kill them before they write to the same target.
 */
#include "worldui/triggers/WorldZones.h"

#include <algorithm>
#include <cmath>

#include "caves/afk/AfkRaidScreen.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SavePatrolMembers.h"
#include "travel/VezoderuScreen.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::worldui {

// ---- the idle raider ----

bool AfkRaiderTrigger::IsAvailable() {
    auto patrol = storage::SaveGroup<storage::SavePatrolMembers>();
    return patrol && patrol->AfkPatrol().IsAfkPatrolAvailable();
}

void AfkRaiderTrigger::SetHintArrow(bool shown) {
    if (GameObject* arrow = _hintArrow.Get(); arrow && arrow->ActiveSelf() != shown) arrow->SetActive(shown);
}

void AfkRaiderTrigger::OnEnable() {
    ResourceCollectorTrigger::OnEnable();
    SetHintArrow(false);
    auto patrol = storage::SaveGroup<storage::SavePatrolMembers>();
    const bool available = IsAvailable();
    if (!available)
        SetRaiderIsActive(false);
    else if (patrol && !patrol->AfkPatrol().IsAfkPatrolScreenWasShowed())
        SetHintArrow(true);
    // Completion of any mission triggers this; the id is ignored and availability is simply
    // computed again.
    if (auto missions = storage::SaveGroup<storage::SaveMissionMembers>())
        _tutorialCompleted = missions->TutorialCompleted.Connect(
            [this](const std::string&) { SetRaiderIsActive(IsAvailable()); });
    if (patrol) {
        patrol->AfkPatrol().TryStartAfkPatrol();
        patrol->AfkPatrol().UpdateAfkPatrolRewards();
    }
}

void AfkRaiderTrigger::OnDisable() {
    Tweening::Kill(this);
    // The stand's scale tween has the view as its id, so killing by the zone alone would leave it
    // running.
    if (_viewBase) Tweening::Kill(_viewBase.Get());
    if (caves::AfkRaidButton* button = Button()) Tweening::Kill(button);
    _tutorialCompleted.Disconnect();
    SetHintArrow(false);
    ResourceCollectorTrigger::OnDisable();
}

// The flag, collider and obstacle switch at once while the scale takes kScaleTime, so a raider
// still shrinking no longer blocks the way.
void AfkRaiderTrigger::SetRaiderIsActive(bool active) {
    _isActive = active;
    if (Transform* view = _viewBase.Get()) {
        // Without this, a shrink still in progress and a new growth would both write the view's
        // scale.
        Tweening::Kill(view);
        DOScale(*view, active ? 1.0f : 0.0f, kScaleTime)
            .SetEase(active ? Ease::OutCubic : Ease::InCubic)
            .SetId(view);
    }
    if (Collider* collider = _collider.Get()) collider->SetEnabled(active);
    if (GameObject* obstacle = _navMeshObstacle.Get()) obstacle->SetActive(active);
}

void AfkRaiderTrigger::OnBeginInteraction(economy::ResourceCollector&) {
    if (!IsAvailable()) return;
    SetHintArrow(false);
    if (auto patrol = storage::SaveGroup<storage::SavePatrolMembers>())
        patrol->AfkPatrol().UpdateAfkPatrolRewards();
    // A failure to open is logged and stops here, so it does not escape into the physics callback
    // and the button below still appears.
    try {
        _screen.Open<caves::AfkRaidScreen>({});
    } catch (const std::exception& e) {
        Debug::LogError(std::string("AfkRaiderTrigger: the raider's screen cannot open: ") + e.what());
    }
    ShowButton();
}

void AfkRaiderTrigger::OnEndInteraction(economy::ResourceCollector&) {
    _screen.Close<caves::AfkRaidScreen>();
    HideButton();
}

void AfkRaiderTrigger::ShowButton() {
    // Repeated enters keep the existing button instead of stacking a second one.
    if (!Button()) _afkRaidButton.Reset(caves::AfkRaidButton::Create(Anchor()));
}

void AfkRaiderTrigger::HideButton() {
    caves::AfkRaidButton* button = Button();
    if (!button) return;
    Tweening::Kill(this);
    Tweening::Kill(button);
    // The reference is cleared before the button goes away, so Button() is null at once and a new
    // enter creates a fresh one. The local pointer keeps the old button reachable for the last
    // call.
    _afkRaidButton.Reset(nullptr);
    button->HideAndDestroy();
}

// ---- the island flag ----

void VezoderuScreenTrigger::OnBeginInteraction(economy::ResourceCollector&) {
    ShowButton();
}

void VezoderuScreenTrigger::OnEndInteraction(economy::ResourceCollector&) {
    HideButton();
}

void VezoderuScreenTrigger::ShowButton() {
    // The zone passes itself as the handler whose ShowFlagNameScreen the button calls.
    if (!Button()) _flagNameScreenButton.Reset(caves::FlagNameScreenButton::Create(this, &GetTransform()));
}

void VezoderuScreenTrigger::HideButton() {
    caves::FlagNameScreenButton* button = Button();
    if (!button) return;
    Tweening::Kill(this);
    Tweening::Kill(button);
    _flagNameScreenButton.Reset(nullptr);
    button->HideAndDestroy();
}

// Two checks guard against a second editor: the shared flag covers the time before the screen can
// be found, and FindScreen also catches an editor opened by another zone.
void VezoderuScreenTrigger::ShowFlagNameScreen() {
    auto location = storage::SaveGroup<storage::SaveLocationMembers>();
    if (!location) {
        Debug::LogError("VezoderuScreenTrigger: no save; the flag editor does not open.");
        return;
    }
    // A second tap while the editor is open or loading opens nothing more.
    if (*_editorShown || ui::UIScreenLayout::FindScreen<session::travel::VezoderuScreen>()) return;
    *_editorShown = true;
    // The callback holds its own share of the flag and not the zone, so it can still write the
    // flag after the zone is destroyed. The flag is raised before Show, so a callback running
    // during that call would still have the last word.
    std::shared_ptr<bool> shown = _editorShown;
    try {
        session::travel::VezoderuScreen::Show(
            session::travel::VezoderuScreen::Input{location->CurrentLocation()},
            [shown](session::travel::VezoderuScreen::Result) {
                // Closed, or its scene failed to load: the button may open it again.
                *shown = false;
                // Every flag and name on screen redraws from what the editor stored.
                auto save = storage::SaveGroup<storage::SaveLocationMembers>();
                // The flag is already lowered here, so a missing save skips only the redraw, not
                // the next opening.
                if (!save) return;
                save->FlagUpdateEvent();
                save->IslandNameUpdateEvent();
            });
    } catch (const std::exception& e) {
        *_editorShown = false;
        // The flag had to be lowered first: left up, it would make every later press return early.
        Debug::LogError(std::string("VezoderuScreenTrigger: the flag editor cannot open: ") + e.what());
    }
}

// ---- the view zone ----

Vector2 CanvasViewDirection(Vector3 offset) {
    const float a = std::abs(offset.x);
    const float b = std::abs(offset.z);
    float sx = offset.x >= 0 ? 1.0f : -1.0f;
    float sz = offset.z >= 0 ? 1.0f : -1.0f;
    // The minor axis survives only above half of the major one: (-6, 0, 2) gives 0.33 and so (-1,
    // 0), while (-6, 0, 4) gives 0.67 and so (-1, 1).
    if (a >= b) {
        // At the exact centre 0 / 0 would be NaN, which fails the comparison and would leave a
        // diagonal; the zero test yields (1, 0) instead. The other branch needs no such test,
        // since b is greater than a there.
        if (a == 0 || b / a <= 0.5f) sz = 0;
    } else if (a / b <= 0.5f) {
        sx = 0;
    }
    // The y component carries the world z side, which is how Place reads it.
    return Vector2(sx, sz);
}

// A zone without a receiver counts as unlocked.
bool CanvasViewTrigger::IsLocked() {
    if (_ignoreLockedState) return false;
    economy::LimitedResourceReceiverBase* receiver = _reciever.Get();
    return receiver && (receiver->IsLockedByParent || receiver->IsLockedByBlueprint());
}

void CanvasViewTrigger::OnEnable() {
    ResourceCollectorTrigger::OnEnable();
    // _offset is a lower bound for both axes: with _offset 1.5, offsets of 2 and 0 become 2 and
    // 1.5. Enabling again changes nothing further.
    _offsetX = std::max(_offset, _offsetX);
    _offsetZ = std::max(_offset, _offsetZ);
    if (Canvas* canvas = _canvas.Get()) {
        // This must read the full size, as each pop ends at it; OnDisable restores the scale so
        // that a later enable does not record a half-finished one.
        _initialScale = canvas->GetTransform().LocalScale();
        canvas->SetEnabled(false);
    } else {
        Debug::LogError("CanvasViewTrigger on " + GetGameObject().Name() + ": no canvas to show.");
    }
    if (!_ignoreLockedState && _reciever)
        _allParentsFull = _reciever->AllParentsFull.Connect([this] { OnAllParentsFull(); });
}

void CanvasViewTrigger::OnDisable() {
    ResourceCollectorTrigger::OnDisable();
    // The kill comes before the scale is restored, otherwise a running tween would overwrite it.
    Tweening::Kill(this);
    if (Canvas* canvas = _canvas.Get()) canvas->GetTransform().SetLocalScale(_initialScale);
    _allParentsFull.Disconnect();
}

// Collectors that walked in while the site was locked got no canvas, so their enter step is run
// again. With several inside, the last one decides the side.
void CanvasViewTrigger::OnAllParentsFull() {
    // A copy: the enter step may change what is listed.
    const std::vector<economy::ResourceCollector*> inside = Targets;
    for (economy::ResourceCollector* collector : inside)
        if (collector) OnBeginInteraction(*collector);
}

void CanvasViewTrigger::Place(const Vector3& collectorPosition) {
    Canvas* canvas = _canvas.Get();
    if (!canvas) return;
    Transform& view = canvas->GetTransform();
    if (_offsetX > 0 || _offsetZ > 0) {
        const Vector2 side = CanvasViewDirection(collectorPosition - GetTransform().Position());
        const float rows = static_cast<float>(view.ChildCount()) - 1.0f;
        // Each child beyond the first pulls the canvas inward by _offset2: from 2 with a step of
        // 0.5, four children give 0.5. Six would give -0.5, which the clamp turns to 0 so the
        // canvas cannot cross to the far side.
        const float x = std::max(_offsetX - _offset2 * rows, 0.0f);
        view.SetLocalPosition(
            Vector3(x * side.x + _canvasOffset.x, _canvasOffset.y, _offsetZ * side.y + _canvasOffset.z));
    }
    // Height follows the box's centre in whole levels, truncated toward zero: a centre at 4 is
    // 2.67 levels, so 2 levels or 3 units are added to _canvasOffset.y. This also runs when both
    // offsets are zero, leaving x and z as they were.
    if (auto* box = GetGameObject().GetComponent<BoxCollider>()) {
        Vector3 position = view.LocalPosition();
        position.y = _canvasOffset.y + std::trunc(box->Center().y / LevelHeight) * LevelHeight;
        view.SetLocalPosition(position);
    }
}

void CanvasViewTrigger::OnBeginInteraction(economy::ResourceCollector& collector) {
    if (IsLocked()) return;
    Canvas* canvas = _canvas.Get();
    if (!canvas) return;
    Place(collector.GetTransform().Position());
    Transform& view = canvas->GetTransform();
    canvas->SetEnabled(true);
    view.SetLocalScale(Vector3::zero);
    // This also stops a shrink left from a recent exit, whose completion would disable the canvas
    // just shown.
    Tweening::Kill(this);
    Sequence pop = Tweening::CreateSequence();
    pop.SetId(this);
    // An initial scale of 2 overshoots to 2.6 in 0.3 s, then settles back to 2 in another 0.3 s.
    pop.Append(DOScale(view, _initialScale * kPopScale, kPopTime).SetEase(Ease::OutQuint));
    pop.Append(DOScale(view, _initialScale, kPopTime).SetEase(Ease::OutQuint));
}

void CanvasViewTrigger::OnEndInteraction(economy::ResourceCollector&) {
    if (IsLocked()) return;
    Canvas* canvas = _canvas.Get();
    if (!canvas) return;
    Tweening::Kill(this);
    // The canvas may be destroyed before the tween completes, so the callback tests a Ref.
    // Disabling waits until then to keep the shrink visible.
    Ref<Canvas> target(canvas);
    DOScale(canvas->GetTransform(), 0.0f, kPopTime).SetEase(Ease::InQuint).SetId(this).OnComplete([target] {
        if (target) target->SetEnabled(false);
    });
}

// ---- the intro's analytics zones ----

void TrackPlayerEnterEventTrigger::Track(PlayerEnterZoneEventType type) {
    using services::AnalyticsHelper;
    switch (type) {
        case PlayerEnterZoneEventType::IntroZone1:
            AnalyticsHelper::TrackIntroLevelZone1Passed();
            return;
        case PlayerEnterZoneEventType::IntroZone2:
            AnalyticsHelper::TrackIntroLevelZone2Passed();
            return;
        case PlayerEnterZoneEventType::IntroZone3:
            AnalyticsHelper::TrackIntroLevelZone3Passed();
            return;
        case PlayerEnterZoneEventType::IntroZone7:
            AnalyticsHelper::TrackIntro4IslandPierZone7Passed();
            return;
        case PlayerEnterZoneEventType::IntroZone8:
            AnalyticsHelper::TrackIntro4IslandPierZone8Passed();
            return;
        case PlayerEnterZoneEventType::IntroZone9:
            AnalyticsHelper::TrackIntro4IslandPierZone9Passed();
            return;
    }
    // Reached only by a value outside the enumerators. The number logged is the enum's value, not
    // the zone's number: IntroZone7 is 3.
    Debug::LogError("TrackPlayerEnterEventTrigger: unknown zone type " +
                    std::to_string(static_cast<int>(type)));
}

void TrackPlayerEnterEventTrigger::OnBeginInteraction(session::PlayerCharacter&) {
    Track(_zoneEventType);
}

// ---- the zone resizer ----

void ViewTriggerResizer::Start() {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    if (!gameSettings) {
        Debug::LogError("ViewTriggerResizer: no game settings; the zone keeps its size.");
        return;
    }
    const float distance = gameSettings->ResourceHintSettingsData().GetSearchButtonShowDistance(_triggerType);
    // The distance is a reach from the centre to each side, hence the doubling: 4 gives a box of 8
    // by 1 by 8. It is read once at Start, so later settings changes are not followed.
    if (BoxCollider* collider = _collider.Get()) collider->SetSize(Vector3(2 * distance, 1, 2 * distance));
}

}  // namespace wf::worldui

// Scene data names components by these strings, so they must stay in step with its "type" entries.
WF_COMPONENT(wf::worldui::AfkRaiderTrigger, "AfkRaiderTrigger");
WF_COMPONENT(wf::worldui::VezoderuScreenTrigger, "VezoderuScreenTrigger");
WF_COMPONENT(wf::worldui::CanvasViewTrigger, "CanvasViewTrigger");
WF_COMPONENT(wf::worldui::TrackPlayerEnterEventTrigger, "TrackPlayerEnterEventTrigger");
WF_COMPONENT(wf::worldui::ViewTriggerResizer, "ViewTriggerResizer");
