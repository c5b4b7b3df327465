#pragma once
// What storages and their views ask of scene parts that live elsewhere: the level's common storage
// upgrade, the types of the counters a storehouse switches, whether a building site is full, the
// animators that show fullness and the static batch to rebuild. Each is a small mix-in that the owning
// component implements beside its own base, so a view can name it through an ordinary component
// reference in a scene document (give the component's id, not its object's).

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "scene/batching/MeshBatching.h"
#include "scene/resources/IResourceTypeView.h"
#include "settings/MissionTypes.h"
#include "settings/SettingsEnums.h"

namespace wf::economy {

// A view that follows one resource type (the storehouse's counters): the resource indicators.
using IResourceTypeView = scene::IResourceTypeView;

// A receiver that can be completely filled (a building site).
class IFillableReceiver {
public:
    virtual ~IFillableReceiver() = default;
    virtual bool IsFull() const = 0;
};

// Float parameters of an animator, by the hash of their names.
class IAnimatorParameters {
public:
    virtual ~IAnimatorParameters() = default;
    virtual void SetFloat(std::int32_t parameterId, float value) = 0;
    // Evaluates the animator at once by the time step (0 applies the parameters without advancing).
    virtual void Update(float /*deltaTime*/) {}

    // The stable id of a parameter name (32-bit FNV-1a of its bytes).
    static constexpr std::int32_t StringToHash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (char c : name) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return static_cast<std::int32_t>(hash);
    }
};

// Meshes under one root combined into one: the scene's batchers (StaticBatch, RuntimeStaticBatcher).
using IStaticBatch = scene::IStaticBatch;

// The current level, as storehouses read it: the upgrade that sets the capacity of the island's common
// storage. The level controller installs itself while a level is loaded; without one a storehouse keeps
// the upgrade type its scene document gives.
class IStorehouseLevel {
public:
    virtual ~IStorehouseLevel() = default;
    virtual settings::UpgradeType CommonStorageUpgradeType() const = 0;

    static IStorehouseLevel* Current() { return CurrentSlot().get(); }
    static void Install(std::shared_ptr<IStorehouseLevel> level) { CurrentSlot() = std::move(level); }

private:
    static std::shared_ptr<IStorehouseLevel>& CurrentSlot() {
        static std::shared_ptr<IStorehouseLevel> current;
        return current;
    }
};

}  // namespace wf::economy
