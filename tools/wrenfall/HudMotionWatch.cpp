/*
 * Measures how HUD elements move by themselves and logs one summary line per element rather than
 * its position every frame. Each of the three passes follows one kind of component: it drops the
 * records of elements no longer shown, opens a record for each newly active one, widens the
 * extremes seen, and speaks when a bob has come back or the watching time has passed. Since a
 * record goes when its element hides, an element shown again is measured and told afresh.
 */
#include "tools/wrenfall/HudMotionWatch.h"

#include <algorithm>
#include <cmath>

#include "app/lark/ChildrenTransformFreezer.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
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

// A component whose destruction was requested already counts as gone, even while the reference
// still resolves to it.
template <class T>
bool Shown(const Ref<T>& ref) {
    const T* component = ref.Get();
    return component && !component->IsDestroyRequested() && component->IsActiveAndEnabled();
}

}  // namespace

// Forgets the found components along with the measurements, but leaves _enabled as it was.
void HudMotionWatch::Clear() {
    _animators.Clear();
    _floaters.Clear();
    _freezers.Clear();
    _bobs.clear();
    _drifts.clear();
    _frozen.clear();
}

void HudMotionWatch::Watch() {
    if (!_enabled) return;
    WatchBobbing();
    WatchDrifting();
    WatchFrozen();
}

// Times one rise and return per showing. The clock starts on the first frame above kRisen and
// stops on the first frame back at or below it: an element first seen above at 3.00 s, peaking at
// 12 and back at 3.98 s, is told as 12.0 units in 0.98 s. An element that never rises is never
// told.
void HudMotionWatch::WatchBobbing() {
    const double now = Time::RealtimeSinceStartup();
    std::erase_if(_bobs, [](const Bob& bob) { return !Shown(bob.animator); });
    for (ui::VerticalBounceAnimator* animator : _animators.Found()) {
        if (!animator->IsActiveAndEnabled()) continue;
        auto it = std::find_if(_bobs.begin(), _bobs.end(),
                               [&](const Bob& bob) { return bob.animator.Get() == animator; });
        if (it == _bobs.end()) {
            Bob bob;
            bob.animator.Reset(animator);
            _bobs.push_back(bob);
            // Adding to the vector may move its storage, so the iterator is taken again.
            it = _bobs.end() - 1;
        }
        if (it->told) continue;
        const float y = animator->GetTransform().LocalPosition().y;
        if (y > kRisen) {
            // A negative value means no rise has begun, so later frames of the same rise keep the
            // first time.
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
    // Erases by hand instead of with erase_if, because a drift already told needs its closing line
    // before its record goes. One that ends before it was told leaves no line.
    for (auto it = _drifts.begin(); it != _drifts.end();) {
        if (Shown(it->floater)) {
            ++it;
            continue;
        }
        // Hidden or gone: a floater that hides leaves its element where it stood.
        if (it->told) {
            const ui::UiFloater* floater = it->floater.Get();
            // A floater that no longer resolves has no position to read, so its stop is told at
            // (0.0, 0.0). The name was stored at first sight for the same reason.
            const Vector3 at = floater ? floater->GetTransform().LocalPosition() : Vector3{};
            Say(Format(CultureInfo::Invariant(), "{0} stops drifting at ({1:0.0}, {2:0.0}) from its place",
                       it->name, at.x, at.y));
        }
        it = _drifts.erase(it);
    }
    for (ui::UiFloater* floater : _floaters.Found()) {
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
        // Kept apart from the axis ranges because they don't show it: at (5, 5) neither axis
        // passes 5, yet the element is 7.1 units from its place.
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

// Compares an element's own movement with that of its children over the same kDriftWatched
// seconds. The largest distance from the start is kept, not the last one, so an element that has
// returned by the end still shows how far it went.
void HudMotionWatch::WatchFrozen() {
    const double now = Time::RealtimeSinceStartup();
    std::erase_if(_frozen, [](const Frozen& each) { return !Shown(each.freezer); });
    for (lark::ChildrenTransformFreezer* freezer : _freezers.Found()) {
        if (!freezer->IsActiveAndEnabled()) continue;
        const Transform& own = freezer->GetTransform();
        const Transform* parent = own.Parent();
        // Element and children are both measured in the space of the element's parent. In the
        // element's own space a child that keeps still would seem to move: if the element rises
        // 12, the child's local place drops 12, while here it stays at 0. Movement of the parent
        // itself doesn't count either.
        const auto inParent = [parent](const Transform& transform) {
            return parent ? parent->InverseTransformPoint(transform.Position()) : transform.Position();
        };
        auto it = std::find_if(_frozen.begin(), _frozen.end(),
                               [&](const Frozen& each) { return each.freezer.Get() == freezer; });
        if (it == _frozen.end()) {
            Frozen frozen;
            frozen.freezer.Reset(freezer);
            frozen.since = now;
            frozen.start = inParent(own);
            for (std::size_t i = 0; i < own.ChildCount(); ++i)
                frozen.children.push_back(inParent(*own.GetChild(i)));
            frozen.childMoved.assign(frozen.children.size(), 0);
            _frozen.push_back(std::move(frozen));
            // The first frame only sets the starting places, so there is nothing to compare until
            // the next.
            continue;
        }
        if (it->told) continue;
        it->moved = std::max(it->moved, Vector3::Distance(inParent(own), it->start));
        // Children are matched by their order under the element, and the double bound covers a
        // child added or removed since the start.
        for (std::size_t i = 0; i < it->children.size() && i < own.ChildCount(); ++i)
            it->childMoved[i] =
                std::max(it->childMoved[i], Vector3::Distance(inParent(*own.GetChild(i)), it->children[i]));
        if (now - it->since < kDriftWatched) continue;
        it->told = true;
        std::string children;
        for (std::size_t i = 0; i < it->children.size() && i < own.ChildCount(); ++i)
            children += Format(CultureInfo::Invariant(), "{0}{1} {2:0.0}", children.empty() ? "" : ", ",
                               own.GetChild(i)->GetGameObject().Name(), it->childMoved[i]);
        Say(Format(CultureInfo::Invariant(),
                   "{0} moves up to {1:0.0} units in {2:0} s while its children keep still: {3}",
                   NameOf(freezer->GetGameObject()), it->moved, kDriftWatched,
                   children.empty() ? std::string("it has none") : children));
    }
}

}  // namespace wf::tools
