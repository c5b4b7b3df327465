#pragma once
// Where the camera and the hint arrow point for targets that are not one object of the mission itself:
// the ship or portal that leads away from the current level, the hub's portal gates, or the nearest
// producer of a resource. Conditions use it for their camera focus and the show action for its fallback.
// Every lookup answers a transform or none and creates nothing; those that read the island answer none
// when the level has no island missions set. Levels are compared with the current level scene's name.

#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "settings/SettingsEnums.h"

namespace wf {
class Transform;
}
namespace wf::economy {
class BaseProcessingFactory;
class ResourceEmitter;
}  // namespace wf::economy

namespace wf::missions {

class MissionTarget {
public:
    static constexpr std::string_view MainLevel = "Level";
    static constexpr std::string_view UndergroundLevel = "UndergroundLevel";
    static constexpr std::string_view Hub = "Hub";

    // Where to look when nothing else is known: the way to where the loaded mission list's level is.
    // On the main island the portal down when the list is the underground's, else the ship; in the
    // underground the portal back up; anywhere else the ship.
    static Transform* GetFallBackCameraTarget();
    // The first live ship gate that is not a raid ship, else the first raid ship gate; none without one.
    // The gates are the live gate instances, not the island set's list.
    static Transform* GetShip();
    // "Level": link "GateToUndergroundLevel"; "UndergroundLevel": link "GateToLevel"; elsewhere none.
    static Transform* GetLevelPortal();
    // "Level": link "GateToHub"; "Hub": link "HUB_SpecialPortalGate" when special (no fall back to the
    // normal one), else "HUB_PortalGate"; elsewhere none.
    static Transform* HubPortalGate(bool special);
    // "Level": link "GateToHub"; "Hub": link "HUB_SphereReborn"; elsewhere none.
    static Transform* SphereReborn();
    // The camera focus of the island's mission link of that name, or none.
    static Transform* TryGetLink(std::string_view linkName);
    // The island's cave gate nearest to the source that is open and active in the scene, or none.
    static Transform* GetNearestCave(const Transform& source);
    // The island's cave gate active in the scene nearest to the hero (open or not), or none.
    static Transform* NearestCave();
    // The island's open cave gate nearest to the position (active or not), or none.
    static Transform* NearestOpenCave(Vector3 from);
    // The first fishing place of the island that switches itself on when enabled, or none.
    static Transform* GetFishPlace();
    // The island's fishing place (special or ordinary) nearest to the hero whose fish include one of the
    // types, or none.
    static Transform* NearestFishingPlace(const std::vector<settings::FishResourceType>& types);
    // The island's special fishing place nearest to the source, or none.
    static Transform* GetSpecialFishPlace(const Transform& source);
    // The camera target of the nearest producer of the type: a processing factory, else an emitter.
    static Transform* GetResourceSource(settings::ResourceType resourceType);
    // The island's processing factory of the output type nearest to the hero: active ones only, or with
    // includeInactive any, still preferring active ones; null without an island missions set.
    static economy::BaseProcessingFactory* NearestFactory(settings::ResourceType type, bool includeInactive);
    // The island's emitter of the type nearest to the hero: among those active in the scene (with health
    // left unless includeNonReady), else among all of the type; the first of equal distances wins. None
    // without an island missions set or a level.
    static economy::ResourceEmitter* NearestResourceEmitter(settings::ResourceType type,
                                                            bool includeNonReady);
};

}  // namespace wf::missions
