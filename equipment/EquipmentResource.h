#pragma once
// An equipment item lying in the world as a pick-up (loot, chests, quests, the store, the console, the
// hero's first weapon): taken by the hero's resource collector like any pick-up; when it reaches the hero
// the item enters the inventory. Pooled by EquipmentResourceFactory, keyed by equipment id: non-weapon
// ids have a template of their own, every weapon comes from the one template "empty" and shows the
// weapon's model (a weapon view) under its mesh root. Collecting one counts an equipment drop in the save.

#include <string>

#include "engine/core/MathTypes.h"
#include "equipment/CharacterWeaponView.h"
#include "scene/effects/Vfx.h"
#include "scene/factories/TypedFactory.h"
#include "scene/resources/BaseResource.h"
#include "session/player/IEquipmentPickups.h"
#include "storage/save/EquipmentItem.h"

namespace wf::equipment {

class EquipmentResource : public scene::BaseResource<std::string> {
    using Base = scene::BaseResource<std::string>;

public:
    static constexpr std::string_view Empty = "empty";

    // A pick-up of the id at the position (the flags plus DontDestroy, the placement); it carries no item,
    // so a new one of the id's minimum rarity is made when it arrives. None, with an error logged, without
    // a factory or a template.
    static EquipmentResource* Create(const std::string& id, Vector3 position, const std::string& placement,
                                     scene::ResourceBehaviourType additional);
    // A pick-up that brings exactly this item (its rarity, level and key).
    static EquipmentResource* Create(const std::shared_ptr<storage::EquipmentItem>& item, Vector3 position,
                                     const std::string& placement, scene::ResourceBehaviourType additional);

    // The equipment id; the pool's key (Type) is the template's: the id, or "empty" for every weapon.
    const std::string& ID() const { return _id; }
    void SetID(std::string id) { _id = std::move(id); }
    const std::shared_ptr<storage::EquipmentItem>& Item() const { return _item; }
    CharacterWeaponView* View() const { return _view.Get(); }

    // The flight to the collector; the glow stops and the save counts an equipment drop.
    void Collect(scene::ResourceCollector& collector) override;

protected:
    // The item enters the inventory with the pick-up's placement, and stars play at the hero.
    void OnCollected(Transform* target) override;
    // Back in the pool: the weapon's model returns to its own.
    void OnDisable() override;

private:
    void ReturnView();

    std::string _id;
    Ref<scene::Vfx> _vfxGlow;
    Ref<CharacterWeaponView> _view;
    std::shared_ptr<storage::EquipmentItem> _item;

public:
    WF_SERIALIZABLE_DERIVED(EquipmentResource, Base, WF_FIELD(_id), WF_FIELD(_vfxGlow))
};

// The pool of equipment pick-ups. It is also how the layers below make one (the hero's first weapon).
class EquipmentResourceFactory
    : public scene::TypedFactory<EquipmentResourceFactory, EquipmentResource, std::string>,
      public session::IEquipmentPickups {
public:
    scene::IBaseResource* CreatePickup(const std::string& id, Vector3 position, const std::string& placement,
                                       scene::ResourceBehaviourType flags) override {
        return EquipmentResource::Create(id, position, placement, flags);
    }
    scene::IBaseResource* CreateItemPickup(const std::shared_ptr<storage::EquipmentItem>& item,
                                           Vector3 position, const std::string& placement,
                                           scene::ResourceBehaviourType flags) override {
        return EquipmentResource::Create(item, position, placement, flags);
    }

    using FactoryType = scene::TypedFactory<EquipmentResourceFactory, EquipmentResource, std::string>;
    WF_SERIALIZABLE_BASES(EquipmentResourceFactory, FactoryType)
};

}  // namespace wf::equipment

// The factory is compiled once, in its source, not in every file that creates or returns its products.
extern template class wf::scene::FactoryBase<wf::equipment::EquipmentResourceFactory,
                                             wf::equipment::EquipmentResourceFactory::Product>;
extern template class wf::scene::TypedFactory<wf::equipment::EquipmentResourceFactory,
                                              wf::equipment::EquipmentResourceFactory::Product,
                                              wf::equipment::EquipmentResourceFactory::Key>;
