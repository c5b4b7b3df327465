/*
 * Puts a set of part ids onto a character model: parts found on the model are indexed by id, every
 * indexed part is switched off, and then the requested ones are switched on. Outfit events of the
 * controller and equip events of the save both lead to UpdateCharacterOutfit, which shows the
 * parts first and then hides the sets tied to equipped item types. Initialize has to run with a
 * controller before an update has an effect, since both the index and the worn ids depend on it.
 * ForceUpdateCharacterOutfit goes straight to the switching step, past the enabled flag and the
 * lock configs.
 */
#include "equipment/wardrobe/CharacterOutfit.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "equipment/wardrobe/WardrobeController.h"
#include "scene/helpers/MaterialResource.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"

namespace wf::equipment {

// ---- material swaps ----

void CharacterOutfitMaterialItem::SetActive(bool active) {
    if (!active) return;
    std::shared_ptr<Material> material = scene::LoadMaterialResource(_material);
    for (const Ref<Renderer>& renderer : _renderers) {
        if (!renderer) continue;
        // This is a local list, so the replaced slots reach the renderer only through
        // SetSharedMaterials below.
        std::vector<std::shared_ptr<Material>> materials = renderer->SharedMaterials();
        // A slot is recognised by the name of the material in it now. A later swap can therefore
        // replace this material only if its own name contains the prefix too.
        for (std::shared_ptr<Material>& slot : materials)
            if (slot && slot->Name().find(SkinMaterialPrefix) != std::string::npos) slot = material;
        renderer->SetSharedMaterials(std::move(materials));
    }
}

void CharacterOutfitMaterialItemsSet::UpdateOutfitMaterialItems() {
    std::vector<Ref<Renderer>> renderers;
    for (std::size_t i = 0; i < GetTransform().ChildCount(); ++i) {
        Renderer* renderer = GetTransform().GetChild(i)->gameObject()->GetComponent<Renderer>();
        if (!renderer) continue;
        // This single material decides whether the renderer is listed, while SetActive later looks
        // through the renderer's whole material list.
        const std::shared_ptr<Material> shared = renderer->SharedMaterial();
        if (shared &&
            shared->Name().find(CharacterOutfitMaterialItem::SkinMaterialPrefix) != std::string::npos)
            renderers.emplace_back(renderer);
    }
    // Each item's old list is replaced, even by an empty one when no child qualifies.
    for (CharacterOutfitMaterialItem& item : _materialItems) item.UpdateRenderers(renderers);
}

// ---- the outfit ----

void CharacterOutfit::Awake() {
    // A controller given through Initialize before Awake is kept.
    if (!_wardrobeController) Initialize(WardrobeController::FromGameManager());
}

// Can be called again: dropping the connections and the index first keeps an event from being
// handled twice. With a null controller the index stays empty and updates return early. The model
// is not refreshed here; OnEnable or a controller event does that.
void CharacterOutfit::Initialize(WardrobeController* controller) {
    _controllerConnections.clear();
    _outfitItemsById.clear();
    _wardrobeController = controller;
    if (!controller) return;
    _controllerConnections.push_back(controller->CharacterOutfitUpdated.Connect(
        [this](WardrobeController&, settings::WardrobeCharacterType type) {
            // The event is raised for each character in turn, so a hero model has to ignore the
            // princess's changes.
            if (type == _characterType) UpdateCharacterOutfit();
        }));
    _controllerConnections.push_back(controller->CharacterOutfitPreviewed.Connect(
        [this](WardrobeController&, settings::WardrobeCharacterType type, const std::set<std::string>& items,
               bool) {
            if (type == _characterType) UpdateCharacterOutfit(items);
        }));
    // The index holds plain pointers, some of them to elements of a set's vector, so resizing that
    // vector calls for another Initialize. For a repeated id emplace keeps the first part, and
    // inventory items come before material swaps.
    auto add = [&](ICharacterOutfitItem& item) {
        if (controller->IsOutfitItem(_characterType, item.Id())) _outfitItemsById.emplace(item.Id(), &item);
    };
    for (CharacterInventoryItem* item : GetGameObject().GetComponentsInChildren<CharacterInventoryItem>(true))
        add(*item);
    for (CharacterOutfitMaterialItemsSet* set :
         GetGameObject().GetComponentsInChildren<CharacterOutfitMaterialItemsSet>(true))
        for (CharacterOutfitMaterialItem& item : set->MaterialItems()) add(item);
}

std::vector<std::string> CharacterOutfit::IndexedIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, item] : _outfitItemsById) ids.push_back(id);
    return ids;
}

void CharacterOutfit::OnEnable() {
    if (auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>()) {
        _equippedConnection = inventory->InventoryItemEquipped.Connect(
            [this](settings::EquipmentItemType type, storage::EquipmentItem*) { OnItemEquipped(type); });
    }
    // Also catches up on equipment changes made while the component was disabled and not
    // listening.
    UpdateCharacterOutfit();
}

void CharacterOutfit::OnDisable() {
    _equippedConnection = EventConnection();
}

void CharacterOutfit::OnDestroy() {
    _controllerConnections.clear();
}

void CharacterOutfit::OnItemEquipped(settings::EquipmentItemType type) {
    // One update applies the whole config list, so the first match is enough. An item type that no
    // config names needs no refresh.
    for (const LockOutfitConfig& config : _lockOutfitConfigs) {
        if (config.lockedItemType != type) continue;
        UpdateCharacterOutfit();
        return;
    }
}

void CharacterOutfit::UpdateCharacterOutfit() {
    if (!_wardrobeController) return;
    UpdateCharacterOutfit(_wardrobeController->GetCharacterSelectedOutfitItems(_characterType));
}

void CharacterOutfit::SwitchParts(const std::set<std::string>& outfitItems) {
    // Switching everything off first is what hides parts missing from the new set. With a, b and c
    // indexed and {b} requested, all three go off and only b comes back on.
    for (const auto& [id, item] : _outfitItemsById) item->SetActive(false);
    for (const std::string& id : outfitItems) {
        const auto it = _outfitItemsById.find(id);
        if (it == _outfitItemsById.end()) {
            Debug::LogError(std::string(kMissingItemPrefix) + id + "'.");
            continue;
        }
        it->second->SwitchActive(id);
    }
}

void CharacterOutfit::UpdateCharacterOutfit(const std::set<std::string>& outfitItems) {
    if (!_isUpdateOutfitEnabled || !_wardrobeController) return;
    // A copy: the set may be the controller's own, which a part's reaction could change.
    const std::set<std::string> items = outfitItems;
    // The parts must be switched before the lock rule, because switching would show the hidden
    // ones again.
    SwitchParts(items);
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    if (!inventory) return;
    for (const LockOutfitConfig& config : _lockOutfitConfigs) {
        if (!inventory->IsItemTypeEquipped(config.lockedItemType)) continue;
        // A lock config naming a category the settings do not list hides nothing.
        const settings::CharacterOutfitItemsSet* set = nullptr;
        for (const auto& candidate : _wardrobeController->GetItemsCategories(_characterType))
            if (candidate.SetId() == config.outfitSetId) set = &candidate;
        if (!set) continue;
        // The whole set is hidden rather than just its worn item, so the result does not depend on
        // which item is worn or previewed.
        for (const settings::CharacterOutfitItem& item : set->Items())
            if (const auto it = _outfitItemsById.find(item.ItemId()); it != _outfitItemsById.end())
                it->second->SetActive(false);
    }
}

// Given ids only take the place of worn ids from the same set. With hairA and dressA worn, giving
// hairB yields hairB and dressA; a given hat is left out if no hat is worn. If two given ids share
// a set, the first one wins.
void CharacterOutfit::ForceUpdateCharacterOutfit(const std::vector<std::string>& outfitItems) {
    if (!_wardrobeController) return;
    // The two iterators come from separate calls, which works because the getter returns a
    // reference to one and the same set.
    std::vector<std::string> shown(
        _wardrobeController->GetCharacterSelectedOutfitItems(_characterType).begin(),
        _wardrobeController->GetCharacterSelectedOutfitItems(_characterType).end());
    for (std::string& id : shown) {
        const settings::CharacterOutfitItemsSet* set = _wardrobeController->GetOutfitItemSet(id);
        if (!set) continue;
        for (const std::string& given : outfitItems) {
            const settings::CharacterOutfitItemsSet* givenSet = _wardrobeController->GetOutfitItemSet(given);
            if (givenSet && givenSet->SetId() == set->SetId()) {
                id = given;
                break;
            }
        }
    }
    SwitchParts(std::set<std::string>(shown.begin(), shown.end()));
}

}  // namespace wf::equipment

WF_COMPONENT(wf::equipment::CharacterOutfit, "CharacterOutfit");
WF_COMPONENT(wf::equipment::CharacterOutfitMaterialItemsSet, "CharacterOutfitMaterialItemsSet");
