/*
 * Turns each frame's new objects and the mission events into timed log lines. Watch feeds new
 * objects to the ghosts and the remembered arrow lists, then asks for the live missions manager,
 * and looks at the arrows only while there is one. Arrows and ghosts are told by comparing this
 * frame with state kept from earlier ones, while missions and experience come through event
 * connections, remade when the manager changes.
 */
#include "tools/wrenfall/MissionWatch.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "economy/receivers/ReceiverVariants.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "missions/HintArrow.h"
#include "missions/Mission.h"
#include "missions/MissionCondition.h"
#include "missions/MissionsManager.h"
#include "missions/quests/ObjectSilhouette.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "tools/wrenfall/ObjectFeed.h"

namespace wf::tools {

// Forgets without a word: arrows and ghosts still standing get no line saying they go. The arrow
// lists are emptied too, so the next Watch needs every active object again, and with _missions
// null it connects to the manager anew.
void MissionWatch::Clear() {
    _connections.clear();
    _missions.Reset(nullptr);
    _arrows.clear();
    _screenArrowList.clear();
    _ghosts.clear();
    _arrow.reset();
    _purpleArrow.reset();
    _screenArrows = 0;
}

namespace {

// The first live arrow of the kind, as a search of the scenes meets it.
std::optional<Vector3> StandingArrow(std::vector<Ref<missions::HintArrow>>& arrows,
                                     missions::HintArrowType type) {
    // What FoundNow gives of the arrows of the type, without a list of them.
    GameObject* first = FirstMet(arrows, [type](const missions::HintArrow& arrow) {
        // The type is tested within the search, so a purple arrow met earlier in the scenes does
        // not hide a default one behind it.
        const Scene* scene = arrow.GetGameObject().GetScene();
        return arrow.Type() == type && scene && scene->IsLoaded() &&
               arrow.GetGameObject().ActiveInHierarchy() && !arrow.IsDestroyRequested();
    });
    if (const missions::HintArrow* arrow = first ? first->GetComponent<missions::HintArrow>() : nullptr)
        return arrow->GetTransform().Position();
    return std::nullopt;
}

}  // namespace

void MissionWatch::WatchArrow() {
    std::erase_if(_arrows, [](const Ref<missions::HintArrow>& arrow) { return !arrow; });
    const std::optional<Vector3> standing = StandingArrow(_arrows, missions::HintArrowType::Default);
    // Speaks when an arrow comes, goes or moves: from none to (1, 0, 2) logs the place, the same
    // place next frame logs nothing, none again logs the going. A difference in presence settles
    // the test first, so _arrow is dereferenced only when it holds a value.
    if (standing.has_value() != _arrow.has_value() || (standing && !(*standing == *_arrow))) {
        _arrow = standing;
        if (standing)
            Debug::Log(Format(CultureInfo::Invariant(),
                              "Play {0:0.000} s: a hint arrow stands at ({1:0.00}, {2:0.00}, {3:0.00})",
                              Time::RealtimeSinceStartup(), standing->x, standing->y, standing->z));
        else
            Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: the hint arrow goes",
                              Time::RealtimeSinceStartup()));
    }
    // The wardrobe's purple arrow stands beside the missions' arrow, over the building that holds it.
    const std::optional<Vector3> purple = StandingArrow(_arrows, missions::HintArrowType::Purple);
    // The same test turned round, leaving early when nothing changed.
    if (purple.has_value() == _purpleArrow.has_value() && (!purple || *purple == *_purpleArrow)) return;
    _purpleArrow = purple;
    if (purple)
        Debug::Log(Format(CultureInfo::Invariant(),
                          "Play {0:0.000} s: a purple hint arrow stands at ({1:0.00}, {2:0.00}, {3:0.00})",
                          Time::RealtimeSinceStartup(), purple->x, purple->y, purple->z));
    else
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: the purple hint arrow goes",
                          Time::RealtimeSinceStartup()));
}

void MissionWatch::WatchScreenArrows() {
    // The first standing arrow, as a search finds it, and how many stand.
    const missions::HintArrowUI* first = FoundNow(_screenArrowList);
    // FoundNow has just dropped the references to destroyed arrows, so those left can be
    // dereferenced. The loop counts by the conditions of that search, so a count of zero goes with
    // a null first.
    std::size_t standing = 0;
    for (const Ref<missions::HintArrowUI>& arrow : _screenArrowList)
        if (const Scene* scene = arrow->GetGameObject().GetScene();
            scene && scene->IsLoaded() && arrow->GetGameObject().ActiveInHierarchy() &&
            !arrow->IsDestroyRequested())
            ++standing;
    // Only a changed count is told: going from one arrow to two, or back to one, logs the first
    // arrow's place, while an arrow that merely moves logs nothing.
    if (standing == _screenArrows) return;
    _screenArrows = standing;
    if (first) {
        const Vector3 at = first->GetTransform().Position();
        Debug::Log(Format(CultureInfo::Invariant(),
                          "Play {0:0.000} s: a screen arrow points at ({1:0.00}, {2:0.00}) on the HUD",
                          Time::RealtimeSinceStartup(), at.x, at.y));
    } else {
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: the screen arrow goes",
                          Time::RealtimeSinceStartup()));
    }
}

void MissionWatch::WatchGhosts(const FrameObjects& appeared) {
    // A ghost waiting for destruction already counts as gone. Its building's name was copied when
    // it appeared, so it can be printed after the silhouette no longer exists.
    std::erase_if(_ghosts, [](const Ghost& ghost) {
        if (ghost.silhouette && !ghost.silhouette->IsDestroyRequested()) return false;
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: the ghost of the {1} goes",
                          Time::RealtimeSinceStartup(), ghost.building));
        return true;
    });
    for (missions::ObjectSilhouette* silhouette : ComponentsOf<missions::ObjectSilhouette>(appeared)) {
        // A silhouette switched off and on again appears a second time, but being inactive did not
        // take it off the list, so it is not told twice.
        if (std::any_of(_ghosts.begin(), _ghosts.end(),
                        [silhouette](const Ghost& ghost) { return ghost.silhouette.Get() == silhouette; }))
            continue;
        // The ghost hangs under the site it previews; the site names the building it will show once paid.
        const Transform* site = silhouette->GetTransform().Parent();
        const auto* unlockable =
            site ? site->GetGameObject().GetComponent<economy::UnlockableByResource>() : nullptr;
        const GameObject* building = unlockable ? unlockable->Object() : nullptr;
        Ghost ghost{Ref<missions::ObjectSilhouette>(silhouette),
                    building ? building->Name() : "unknown building"};
        // Of four renderers, one waiting for destruction and two ghostly, the line says 2 of 3
        // parts. Without a root it says 0 of 0.
        std::size_t parts = 0, seeThrough = 0;
        if (GameObject* root = silhouette->Root())
            for (Renderer* renderer : root->GetComponentsInChildren<Renderer>(true)) {
                if (renderer->IsDestroyRequested() || renderer->GetGameObject().IsDestroyRequested())
                    continue;
                ++parts;
                const auto& materials = renderer->SharedMaterials();
                // all_of holds for an empty list, so without the first check a renderer with no
                // materials would count as see-through. One null or differently named material is
                // enough to rule a part out.
                const bool ghostly =
                    !materials.empty() && std::all_of(materials.begin(), materials.end(), [](const auto& m) {
                        return m && m->Name() == missions::ObjectSilhouette::kMaterialResource;
                    });
                if (ghostly) ++seeThrough;
            }
        const Vector3 at =
            building ? building->GetTransform().Position() : silhouette->GetTransform().Position();
        Debug::Log(Format(CultureInfo::Invariant(),
                          "Play {0:0.000} s: a see-through ghost of the {1} stands at ({2:0.00}, {3:0.00}, "
                          "{4:0.00}), {5} of {6} parts drawn see-through",
                          Time::RealtimeSinceStartup(), ghost.building, at.x, at.y, at.z, seeThrough, parts));
        _ghosts.push_back(std::move(ghost));
    }
}

void MissionWatch::Watch(const FrameObjects& appeared) {
    WatchGhosts(appeared);
    // The lists are fed before the manager is asked for, because an object is handed over when it
    // appears and not again each frame: one passed over while no manager stands would be missed
    // later.
    Remember(_arrows, appeared);
    Remember(_screenArrowList, appeared);
    _managers.See(appeared);
    missions::MissionsManager* manager = _managers.Now();
    // The islands' arrows: the missions' places and the pier's ship (the intro's own arrow is its story's).
    if (manager) {
        WatchArrow();
        WatchScreenArrows();
    }
    // With the same manager the connections are already made, and making them again would log each
    // event twice. Without a manager the old ones are left as they are.
    if (!manager || manager == _missions.Get()) return;
    // Also drops the connection to the save, which would otherwise be doubled below when a second
    // manager comes.
    _connections.clear();
    _missions.Reset(manager);
    _connections.push_back(manager->MissionStarted.Connect([](missions::Mission& mission) {
        // A mission without a condition is told as 0 of 0.
        const missions::MissionCondition* condition = mission.Condition();
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: mission started {1} ({2}), {3} of {4}",
                          Time::RealtimeSinceStartup(), mission.Id(), mission.TrackingId(),
                          condition ? condition->CurrentValue() : 0,
                          condition ? condition->TargetValue() : 0));
    }));
    _connections.push_back(manager->MissionCompleted.Connect([](missions::Mission& mission) {
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: mission completed {1}",
                          Time::RealtimeSinceStartup(), mission.Id()));
    }));
    // The save is looked up only when a new manager is taken up; if there is no group at that
    // moment, experience is not followed from here.
    if (auto save = storage::SaveGroup<storage::SaveExperienceMembers>())
        _connections.push_back(
            save->XPUpdated.Connect([](std::int32_t xp, std::int32_t, std::int32_t, std::optional<Vector3>) {
                Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: XP {1}",
                                  Time::RealtimeSinceStartup(), xp));
            }));
}

}  // namespace wf::tools
