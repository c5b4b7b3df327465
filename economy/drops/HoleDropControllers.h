#pragma once
// What a dug hole gives. The first hole of a save always gives the settings' first inventory item, as an
// equipment pick-up. After it the plain hole controller drops a weighted pick of the hole chances; the
// fossil hole controller, the one the dig holes use, first hands out the first fossils the player has never
// had, then draws from the start hole chances (the coin only once the exchange is open, fossils only with
// the museum bought), with money as the fallback.

#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "economy/drops/ResourceDropController.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "settings/SettingsEnums.h"

namespace wf::scene {
class IBaseResource;
}

namespace wf::economy {

// The first-hole step both hole controllers share: the chest-opened feedback, then, the first time in the
// save, the first inventory item dropped through the equipment pick-ups (a component implementing
// session::IEquipmentPickups) and the flag set. True when it dropped the item; a pick-up that could not be
// made is logged and leaves the flag unset, so that the item is not lost.
bool DropFirstHoleItem(Component* pickups, Vector3 position, const std::string& placement,
                       std::vector<scene::IBaseResource*>& dropped);

// The weighted hole table (hole chances and amounts) after the first-hole step.
class ResourceHoleDropController : public ResourceDropController<ResourceHoleDropController> {
public:
    const std::vector<settings::ResourceSpawnChance>& Chances() const override;
    const std::vector<settings::ResourceSpawnAmount>& ResourceSpawnAmounts() const override;
    // The first time the equipment pick-up instead (it is not a resource pick-up, so the list is empty).
    std::vector<Resource*> DropContents(Vector3 position, const std::string& placement) override;

    WF_SERIALIZABLE_DERIVED(ResourceHoleDropController, ResourceDropController<ResourceHoleDropController>)
};

class FossilResourceHoleDropController : public app::Singleton<FossilResourceHoleDropController> {
public:
    // Raised after each drop with the type and the amount (the first item is not a resource: not raised).
    Event<settings::ResourceType, int, const std::string&> ContentsDropped;

    // The pick-ups dropped (the first item's equipment pick-up included).
    std::vector<scene::IBaseResource*> DropContents(Vector3 position, const std::string& placement);
    // The first fossils still to hand out.
    const std::vector<settings::ResourceType>& FirstFossils() const { return _firstFossils; }
    void SetEquipmentPickups(Component* pickups) { _equipmentPickups.Reset(pickups); }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // The start hole chances after the exchange and museum filters, with the coin bonus added.
    std::vector<settings::ResourceDropChance> StartChances() const;
    void DropMoney(Vector3 position, const std::string& placement,
                   std::vector<scene::IBaseResource*>& dropped);
    void DropSet(settings::ResourceType type, Vector3 position, int amount,
                 scene::ResourceBehaviourType flags, const std::string& placement,
                 std::vector<scene::IBaseResource*>& dropped);

    Ref<Component> _equipmentPickups;
    std::vector<settings::ResourceType> _firstFossils;
    StorageUpdatesSubscription _playerUpdates;

public:
    WF_SERIALIZABLE(FossilResourceHoleDropController, WF_FIELD(_equipmentPickups))
};

}  // namespace wf::economy
