#include "tools/wrenfall/HudMotionWatch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "ui/effects/UIEffects.h"
#include "ui/hud/UiFloater.h"

namespace wf::tools {

namespace {

// An element's place above its rest at which it counts as risen, in HUD units.
constexpr float kRisen = 0.01f;

void Say(const std::string& what) {
    Debug::Log(
        Format(CultureInfo::Invariant(), "Play {0:0.000} s: HUD: {1}", Time::RealtimeSinceStartup(), what));
}

// "the EnemyAlertButton's EnemiesMark": the element with the object it sits on.
std::string NameOf(const GameObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    return "the " + (parent ? parent->GetGameObject().Name() + "'s " : std::string()) + object.Name();
}

template <class T>
bool Shown(const Ref<T>& ref) {
    const T* component = ref.Get();
    return component && !component->IsDestroyRequested() && component->IsActiveAndEnabled();
}

}  // namespace

void HudMotionWatch::Clear() {
    _bobs.clear();
    _drifts.clear();
}

void HudMotionWatch::Watch() {
    if (!_enabled) return;
    WatchBobbing();
    WatchDrifting();
}

void HudMotionWatch::WatchBobbing() {
    const double now = Time::RealtimeSinceStartup();
    std::erase_if(_bobs, [](const Bob& bob) { return !Shown(bob.animator); });
    for (ui::VerticalBounceAnimator* animator : FindObjectsOfType<ui::VerticalBounceAnimator>()) {
        if (!animator->IsActiveAndEnabled()) continue;
        auto it = std::find_if(_bobs.begin(), _bobs.end(),
                               [&](const Bob& bob) { return bob.animator.Get() == animator; });
        if (it == _bobs.end()) {
            Bob bob;
            bob.animator.Reset(animator);
            _bobs.push_back(bob);
            it = _bobs.end() - 1;
        }
        if (it->told) continue;
        const float y = animator->GetTransform().LocalPosition().y;
        if (y > kRisen) {
            if (it->risen < 0) it->risen = now;
            it->highest = std::max(it->highest, y);
        } else if (it->risen >= 0) {
            it->told = true;
            Say(Format(CultureInfo::Invariant(),
                       "{0} bobs: up to {1:0.0} units above its place and back in {2:0.00} s",
                       NameOf(animator->GetGameObject()), it->highest, now - it->risen));
        }
    }
}

void HudMotionWatch::WatchDrifting() {
    const double now = Time::RealtimeSinceStartup();
    for (auto it = _drifts.begin(); it != _drifts.end();) {
        if (Shown(it->floater)) {
            ++it;
            continue;
        }
        // Hidden or gone: a floater that hides leaves its element where it stood.
        if (it->told) {
            const ui::UiFloater* floater = it->floater.Get();
            const Vector3 at = floater ? floater->GetTransform().LocalPosition() : Vector3{};
            Say(Format(CultureInfo::Invariant(), "{0} stops drifting at ({1:0.0}, {2:0.0}) from its place",
                       it->name, at.x, at.y));
        }
        it = _drifts.erase(it);
    }
    for (ui::UiFloater* floater : FindObjectsOfType<ui::UiFloater>()) {
        if (!floater->IsActiveAndEnabled()) continue;
        auto it = std::find_if(_drifts.begin(), _drifts.end(),
                               [&](const Drift& drift) { return drift.floater.Get() == floater; });
        if (it == _drifts.end()) {
            Drift drift;
            drift.floater.Reset(floater);
            drift.name = NameOf(floater->GetGameObject());
            drift.since = now;
            _drifts.push_back(drift);
            it = _drifts.end() - 1;
        }
        const Vector3 at = floater->GetTransform().LocalPosition();
        it->least = {std::min(it->least.x, at.x), std::min(it->least.y, at.y)};
        it->most = {std::max(it->most.x, at.x), std::max(it->most.y, at.y)};
        it->farthest = std::max(it->farthest, std::sqrt(at.x * at.x + at.y * at.y));
        if (it->told || now - it->since < kDriftWatched) continue;
        it->told = true;
        Say(Format(
            CultureInfo::Invariant(),
            "{0} drifts around its place: x from {1:0.0} to {2:0.0}, y from {3:0.0} to {4:0.0}, at most "
            "{5:0.0} units away in {6:0} s",
            it->name, it->least.x, it->most.x, it->least.y, it->most.y, it->farthest, kDriftWatched));
    }
}

}  // namespace wf::tools
