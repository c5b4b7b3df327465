/*
 * Takes equipment pick-ups from their pool and turns a collected one into an inventory item.
 * Create fills a pooled product with its id, its weapon view and, in the item overload, the item
 * it carries. Collect counts the drop when the taking begins; OnCollected later stores the carried
 * item, or one newly built from the id. Products are reused, so _item and _view must not survive
 * from one use to the next: Create and OnCollected clear the first, OnDisable the second.
 */
#include "equipment/EquipmentResource.h"

#include "economy/resources/TakeProduct.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "scene/effects/CustomVfx.h"
#include "scene/helpers/Helpers.h"
#include "scene/helpers/StrokeMaterial.h"
#include "settings/GameSettings.h"
#include "settings/InventorySettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"

namespace wf::equipment {

using scene::ResourceBehaviourType;

EquipmentResource* EquipmentResource::Create(const std::string& id, Vector3 position,
                                             const std::string& placement, ResourceBehaviourType additional) {
    const auto* settings = settings::GameSettings::Instance();
    // Without settings no id counts as a weapon, so the id itself becomes the template key.
    const bool weapon = settings && settings->GetEquipmentType(id) == settings::EquipmentItemType::Weapon;
    const ResourceBehaviourType flags = additional | ResourceBehaviourType::DontDestroy;
    // A weapon such as "bronze_sword" asks for the "empty" template; a helmet such as
    // "ranger_hood" asks for the template of its own name.
    EquipmentResource* pickup = economy::TakeProduct<EquipmentResourceFactory>(
        "EquipmentResource.Create", weapon ? std::string(Empty) : id);
    if (!pickup) return nullptr;
    if (weapon) {
        // The template is shared by all weapons, so the real id must be written onto the product:
        // OnCollected builds the item and its messages from it.
        pickup->_id = id;
        pickup->Initialize(position, flags, placement);
        Transform* root = pickup->MeshRoot() ? pickup->MeshRoot() : &pickup->GetTransform();
        pickup->_view.Reset(CharacterWeaponView::Create(id, *root));
        if (CharacterWeaponView* view = pickup->_view.Get()) {
            std::vector<Renderer*> renderers = view->gameObject()->GetComponentsInChildren<Renderer>(true);
            scene::Helpers::ReplaceRendererStrokes(renderers, scene::StrokeMaterial::Object());
        }
    } else {
        pickup->Initialize(position, flags, placement);
    }
    // A reused product may still hold the item of an earlier use that was not collected to the
    // end.
    pickup->_item.reset();
    return pickup;
}

EquipmentResource* EquipmentResource::Create(const std::shared_ptr<storage::EquipmentItem>& item,
                                             Vector3 position, const std::string& placement,
                                             ResourceBehaviourType additional) {
    if (!item) return nullptr;
    EquipmentResource* pickup = Create(item->ID(), position, placement, additional);
    // Attached after the id overload returns, because that call clears _item.
    if (pickup) pickup->_item = item;
    return pickup;
}

void EquipmentResource::Collect(scene::ResourceCollector& collector) {
    Base::Collect(collector);
    if (_vfxGlow) _vfxGlow->Stop();
    if (auto core = storage::SaveGroup<storage::SaveCoreMembers>())
        core->TrackEquipmentDrop();
    else
        Debug::LogError("EquipmentResource: no player save to count the drop in.");
}

void EquipmentResource::OnCollected(Transform* target) {
    Base::OnCollected(target);
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    if (!inventory) {
        Debug::LogError("EquipmentResource: no player save to put " + _id + " in.");
        return;
    }
    // The local pointer keeps the item alive while _item is cleared, so the product no longer
    // holds it when the inventory takes it.
    std::shared_ptr<storage::EquipmentItem> item = _item;
    if (!item) {
        const auto* settings = settings::GameSettings::Instance();
        const settings::InventoryItemEconomyDescriptor* descriptor =
            settings ? settings->GetEquipmentDescriptor(_id) : nullptr;
        if (!descriptor) Debug::LogError("EquipmentResource: equipment " + _id + " has no descriptor.");
        // An id without a descriptor is logged but still yields an item, Common at level 1.
        const settings::ItemRarity rarity =
            descriptor ? descriptor->MinRarity() : settings::ItemRarity::Common;
        item = std::make_shared<storage::EquipmentItem>(_id, rarity, 1);
    }
    _item.reset();
    inventory->CollectItem(item, Placement(), false);
    if (target) scene::CustomVfx::Create(scene::CustomVfxType::FxStars, target->Position());
}

void EquipmentResource::ReturnView() {
    // Clearing the reference afterwards lets this run again, or on a pick-up without a weapon,
    // with no effect.
    if (CharacterWeaponView* view = _view.Get()) view->Destroy();
    _view.Reset(nullptr);
}

void EquipmentResource::OnDisable() {
    ReturnView();
    Base::OnDisable();
}

}  // namespace wf::equipment

WF_COMPONENT(wf::equipment::EquipmentResource, "EquipmentResource");
WF_COMPONENT(wf::equipment::EquipmentResourceFactory, "EquipmentResourceFactory");

// These definitions answer the extern template declarations in the header; without them the
// program would not link.
template class wf::scene::FactoryBase<wf::equipment::EquipmentResourceFactory,
                                      wf::equipment::EquipmentResourceFactory::Product>;
template class wf::scene::TypedFactory<wf::equipment::EquipmentResourceFactory,
                                       wf::equipment::EquipmentResourceFactory::Product,
                                       wf::equipment::EquipmentResourceFactory::Key>;
