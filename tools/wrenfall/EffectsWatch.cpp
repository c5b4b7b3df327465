#include "tools/wrenfall/EffectsWatch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "engine/system/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "session/manager/GameSession.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "ui/controls/Rotators.h"
#include "ui/effects/StatusEffects.h"
#include "ui/effects/UIEffects.h"
#include "ui/effects/UIResourceUpdateBounce.h"
#include "ui/hud/SafeAreaCanvas.h"
#include "ui/hud/UIInventoryButton.h"

namespace wf::tools {

namespace {

// The components among those known that a search of the scenes finds now: on an object active in the
// hierarchy unless inactive ones are asked for, none waiting for destruction.
template <class T>
std::vector<T*> Found(KnownComponents<T>& known, bool includeInactive) {
    std::vector<T*> found;
    for (const Ref<T>& each : known.Now())
        if (T* component = each.Get(); component && !component->IsDestroyRequested() &&
                                       (includeInactive || component->GetGameObject().ActiveInHierarchy()))
            found.push_back(component);
    return found;
}

// Puts components in the order a search of the scenes meets them now (objects in scene order, each
// object's components in attachment order): the known list keeps the order of its last search, and an
// object may have moved among its siblings since.
template <class T>
void SortFound(std::vector<T*>& components) {
    if (components.size() < 2) return;
    std::vector<GameObject*> objects;
    for (T* component : components) objects.push_back(component->gameObject());
    std::sort(objects.begin(), objects.end());
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    ObjectFeed::SortInSceneOrder(objects);
    std::vector<T*> sorted;
    for (GameObject* object : objects)
        for (const auto& attached : object->Components())
            if (T* typed = ComponentAs<T>(attached.get());
                typed && std::find(components.begin(), components.end(), typed) != components.end())
                sorted.push_back(typed);
    components = std::move(sorted);
}

// What a watched effect does, on the HUD unless told where.
void Say(const std::string& what, const char* where = "HUD: ") {
    Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: {1}{2}", Time::RealtimeSinceStartup(),
                      where, what));
}

}  // namespace

template <class T>
const std::vector<Ref<T>>& KnownComponents<T>::Now() {
    std::vector<Scene*> scenes = SceneManager::LoadedScenes();
    if (_version != GameObject::HierarchyVersion() || scenes != _scenes) {
        _version = GameObject::HierarchyVersion();
        _scenes = std::move(scenes);
        _known.clear();
        for (T* component : FindObjectsOfType<T>(true)) _known.emplace_back(component);
    }
    return _known;
}

void EffectsWatch::Clear() {
    _bagBounce.Reset(nullptr);
    _bagBouncing = false;
    _bagPeak = 0;
    _fitted.clear();
    _spinners.clear();
    _flashes.clear();
    _vipBadges.clear();
    _vipBadgesToTell.clear();
    _rotators.Clear();
    _baids.Clear();
    _badges.Clear();
}

void EffectsWatch::Watch() {
    WatchSafeArea();
    if (!_enabled) return;
    WatchBagBounce();
    WatchSpinners();
    WatchFlashes();
    WatchVipBadges();
}

void EffectsWatch::WatchVipBadges() {
    for (const Ref<ui::VipStatusItem>& badge : _vipBadgesToTell) {
        if (!badge) continue;
        const Transform* root = &badge->GetTransform();
        while (root->Parent()) root = root->Parent();
        Say("the " + root->GetGameObject().Name() + "'s " + badge->GetGameObject().Name() +
                (badge->GetGameObject().ActiveSelf() ? " shows: the player subscribes"
                                                     : " stays hidden: the player does not subscribe"),
            "");
    }
    _vipBadgesToTell.clear();
    std::vector<ui::VipStatusItem*> fresh;
    for (ui::VipStatusItem* badge : Found(_badges, true)) {
        const bool seen =
            std::any_of(_vipBadges.begin(), _vipBadges.end(),
                        [&](const Ref<ui::VipStatusItem>& each) { return each.Get() == badge; });
        if (!seen) fresh.push_back(badge);
    }
    SortFound(fresh);
    for (ui::VipStatusItem* badge : fresh) {
        _vipBadges.emplace_back(badge);
        _vipBadgesToTell.emplace_back(badge);
    }
}

void EffectsWatch::WatchFlashes() {
    const double now = Time::RealtimeSinceStartup();
    const auto alpha = [](ui::UIBaid& baid) {
        const CanvasGroup* group = baid.GetGameObject().GetComponent<CanvasGroup>();
        return group ? group->Alpha() : 0.0f;
    };
    for (auto it = _flashes.begin(); it != _flashes.end();) {
        ui::UIBaid* baid = it->baid.Get();
        if (baid && baid->IsPlaying()) {
            it->brightest = std::max(it->brightest, alpha(*baid));
            ++it;
            continue;
        }
        Say(Format(CultureInfo::Invariant(),
                   "the {0} fades out after {1:0.00} s, at its brightest alpha {2:0.00}{3}", it->name,
                   now - it->since, it->brightest,
                   baid ? Format(CultureInfo::Invariant(), ", now {0:0.00}", alpha(*baid)) : std::string()),
            "");
        it = _flashes.erase(it);
    }
    std::vector<ui::UIBaid*> lit;
    for (ui::UIBaid* baid : Found(_baids, false)) {
        if (!baid->IsPlaying()) continue;
        const bool seen = std::any_of(_flashes.begin(), _flashes.end(),
                                      [&](const Flash& each) { return each.baid.Get() == baid; });
        if (!seen) lit.push_back(baid);
    }
    SortFound(lit);
    for (ui::UIBaid* baid : lit) {
        Flash flash;
        flash.baid.Reset(baid);
        const Transform* parent = baid->GetTransform().Parent();
        const Transform* holder = parent ? parent->Parent() : nullptr;
        flash.name =
            (holder ? holder->GetGameObject().Name() + "'s " : std::string()) + baid->GetGameObject().Name();
        flash.since = now;
        flash.brightest = alpha(*baid);
        Say("the " + flash.name + " lights up", "");
        _flashes.push_back(std::move(flash));
    }
}

void EffectsWatch::WatchSpinners() {
    const double now = Time::RealtimeSinceStartup();
    for (auto it = _spinners.begin(); it != _spinners.end();) {
        ui::DiscreteRotator* rotator = it->rotator.Get();
        if (rotator && rotator->IsActiveAndEnabled()) {
            const float angle = rotator->GetTransform().LocalEulerAngles().z;
            if (std::abs(angle - it->angle) > 0.01f) ++it->steps;
            it->angle = angle;
            ++it;
            continue;
        }
        Say(Format(CultureInfo::Invariant(),
                   "the {0} stops turning after {1:0.00} s: {2} steps, last at {3:0} degrees", it->name,
                   now - it->since, it->steps, it->angle),
            "");
        it = _spinners.erase(it);
    }
    std::vector<ui::DiscreteRotator*> turning;
    for (ui::DiscreteRotator* rotator : Found(_rotators, false)) {
        if (!rotator->IsActiveAndEnabled()) continue;
        const bool seen = std::any_of(_spinners.begin(), _spinners.end(),
                                      [&](const Spinner& each) { return each.rotator.Get() == rotator; });
        if (!seen) turning.push_back(rotator);
    }
    SortFound(turning);
    for (ui::DiscreteRotator* rotator : turning) {
        Spinner spinner;
        spinner.rotator.Reset(rotator);
        spinner.name = rotator->GetGameObject().Name() == "LoadingIndicator"
                           ? "loading indicator"
                           : rotator->GetGameObject().Name();
        spinner.since = now;
        spinner.angle = rotator->GetTransform().LocalEulerAngles().z;
        Say("the " + spinner.name + " turns in steps", "");
        _spinners.push_back(std::move(spinner));
    }
}

void EffectsWatch::WatchSafeArea() {
    const Rect safe = Screen::SafeArea();
    if (safe.width == float(Screen::Width()) && safe.height == float(Screen::Height())) return;
    session::GameSession* session = session::GameSession::Instance();
    if (!session) return;
    for (ui::SafeAreaCanvas* canvas :
         session->GetGameObject().GetComponentsInChildren<ui::SafeAreaCanvas>(true)) {
        const bool seen =
            std::any_of(_fitted.begin(), _fitted.end(),
                        [&](const Ref<ui::SafeAreaCanvas>& each) { return each.Get() == canvas; });
        RectTransform* zone = canvas->SafeZoneRectTransform();
        if (seen || !zone) continue;
        _fitted.emplace_back(canvas);
        const Vector2 min = zone->AnchorMin(), max = zone->AnchorMax();
        const float height = float(Screen::Height()), width = float(Screen::Width());
        Say(Format(
            CultureInfo::Invariant(),
            "{0} fits the safe area: anchors ({1:0.000}, {2:0.000})-({3:0.000}, {4:0.000}), its edges "
            "{5:0} px under the screen's top, {6:0} above its bottom, {7:0} from its left and {8:0} from "
            "its right",
            zone->GetGameObject().Name(), min.x, min.y, max.x, max.y, (1 - max.y) * height, min.y * height,
            min.x * width, (1 - max.x) * width));
    }
}

void EffectsWatch::WatchBagBounce() {
    ui::UIInventoryButton* bag = ui::UIInventoryButton::Instance();
    const Text* counter = bag ? bag->Counter() : nullptr;
    ui::UIResourceUpdateBounce* bounce =
        counter ? counter->GetGameObject().GetComponent<ui::UIResourceUpdateBounce>() : nullptr;
    if (bounce != _bagBounce.Get()) {
        _bagBounce.Reset(bounce);
        _bagBouncing = false;
    }
    if (!bounce) return;
    const bool bouncing = bounce->IsBouncing();
    const float scale = bounce->GetTransform().LocalScale().x;
    if (bouncing) _bagPeak = std::max(_bagPeak, scale);
    if (bouncing == _bagBouncing) return;
    _bagBouncing = bouncing;
    if (bouncing) {
        Say("the bag counter swells: the bag's content changed");
        return;
    }
    Say(Format(CultureInfo::Invariant(),
               "the bag counter settles back to scale {0:0.00} after swelling to {1:0.00}", scale, _bagPeak));
    _bagPeak = 0;
}

}  // namespace wf::tools
