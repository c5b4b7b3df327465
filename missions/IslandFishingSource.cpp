/*
 * Finds the nearest usable static emitter or special fishing place in the lists of an island's
 * missions set. Each query first resolves the handle to the set, then scans the list once and
 * returns the winner's transform. The result is null when the set is gone or no object qualifies.
 */
#include "missions/IslandFishingSource.h"

#include <limits>

#include "economy/fishing/Fishing.h"
#include "economy/harvest/StaticResourceEmitter.h"
#include "engine/scene/GameObject.h"
#include "missions/IslandMissionsSet.h"

namespace wf::missions {

namespace {

// The nearest of the objects the filter accepts, or null; the first of equal distances wins.
template <class T, class P>
T* Nearest(const std::vector<Ref<T>>& objects, const Vector3& from, const P& accepts) {
    T* best = nullptr;
    // Starting from the largest float lets the first accepted object win over the empty result.
    float bestDistance = std::numeric_limits<float>::max();
    for (const Ref<T>& object : objects) {
        if (!object || !accepts(*object)) continue;
        const float distance = Vector3::Distance(from, object->GetTransform().Position());
        // The strict comparison settles ties by list order: with distances 5, 3 and 3 the second
        // object is kept.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = object.Get();
        }
    }
    return best;
}

class IslandFishingSource final : public IFishingSource {
public:
    explicit IslandFishingSource(IslandMissionsSet& set) : _set(&set) {}

    Transform* NearestReadyStaticEmitter(settings::ResourceType type, const Vector3& from) override {
        IslandMissionsSet* set = _set.Get();
        if (!set) return nullptr;
        auto* emitter =
            Nearest(set->StaticResourceEmitters(), from, [type](economy::StaticResourceEmitter& e) {
                // Being ready is not enough: an emitter under a switched-off parent is passed
                // over, as is one of another type.
                return e.ResourceType() == type && e.IsResourceReady && e.gameObject()->ActiveInHierarchy();
            });
        return emitter ? &emitter->GetTransform() : nullptr;
    }

    Transform* SpecialFishPlace(const Vector3& from) override {
        IslandMissionsSet* set = _set.Get();
        if (!set) return nullptr;
        auto* place =
            Nearest(set->SpecialFishingPlaces(), from, [](economy::SpecialFishingPlace&) { return true; });
        return place ? &place->GetTransform() : nullptr;
    }

private:
    Ref<IslandMissionsSet> _set;
};

}  // namespace

std::shared_ptr<IFishingSource> MakeIslandFishingSource(IslandMissionsSet& set) {
    return std::make_shared<IslandFishingSource>(set);
}

}  // namespace wf::missions
