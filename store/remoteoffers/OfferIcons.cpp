/*
 * Turns an offer's rewards into the models its icon shows. For a smart icon the rewards are
 * filtered to the kinds an icon supports, spread over the slots by SmartOfferIconSlots and handed
 * to one selector per slot, which activates the matching variant. A skinned icon pairs its parts
 * with the offer's options by position and leaves the choice to each part's index selector.
 * Missing references are skipped throughout, so a partly filled icon still dresses the parts it
 * has.
 */
#include "store/remoteoffers/OfferIcons.h"

#include <algorithm>

#include "economy/resources/ResourceExtensions.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::store {

using settings::ResourceType;

const std::vector<ResourceType>& SupporterResources() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<ResourceType> types = {
        ResourceType::Diamond,         ResourceType::Sapphire,
        ResourceType::Emerald,         ResourceType::Ruby,
        ResourceType::Crystal,         ResourceType::Gold,
        ResourceType::Ticket,          ResourceType::Scroll,
        ResourceType::Money,           ResourceType::OrbsShards,
        ResourceType::GlyphSpecial,    ResourceType::GlyphCommon,
        ResourceType::RuneArmor,       ResourceType::RuneArtifact,
        ResourceType::RuneCape,        ResourceType::RuneHelmet,
        ResourceType::RuneShield,      ResourceType::RuneWeaponAxe,
        ResourceType::RuneWeaponArrow, ResourceType::RuneWeaponSword,
        ResourceType::HealthPotion};
    return types;
}

// Works on its own copy of the list, which it may pad. The result has exactly n entries, or none
// when n is zero or negative. Gems are counted after padding and over the whole list, even the
// kinds past the n-th. Ruby and money on three slots become ruby, money, money; with one gem they
// are laid from the end, giving money, money, ruby.
std::vector<ResourceType> SmartOfferIconSlots(std::vector<ResourceType> types, int n) {
    std::vector<ResourceType> slots(static_cast<std::size_t>(std::max(n, 0)), ResourceType::None);
    if (n <= 0) return slots;
    if (types.empty()) types.push_back(ResourceType::Money);
    while (static_cast<int>(types.size()) < n) types.push_back(types.back());
    const auto gems = static_cast<int>(std::count_if(
        types.begin(), types.end(), [](ResourceType t) { return economy::ResourceExtensions::IsGem(t); }));
    // A list of gems alone is laid backwards however many there are, so a single ruby padded to
    // three slots stays three rubies instead of turning into a diamond.
    const bool onlyGems = gems == static_cast<int>(types.size());
    if (gems == 0) {
        for (int i = 0; i < n; ++i) slots[static_cast<std::size_t>(i)] = types[static_cast<std::size_t>(i)];
    } else if (gems <= 2 || onlyGems) {
        for (int i = 0; i < n; ++i)
            slots[static_cast<std::size_t>(n - 1 - i)] = types[static_cast<std::size_t>(i)];
    } else {
        // Three or more gems among other kinds are summed up by one diamond. Ruby, emerald,
        // crystal and gold on three slots give diamond, gold and an empty slot.
        std::vector<ResourceType> mixed = {ResourceType::Diamond};
        for (ResourceType t : types)
            if (!economy::ResourceExtensions::IsGem(t)) mixed.push_back(t);
        for (int i = 0; i < n && i < static_cast<int>(mixed.size()); ++i)
            slots[static_cast<std::size_t>(i)] = mixed[static_cast<std::size_t>(i)];
    }
    return slots;
}

// The early zero matters because std::clamp needs a lower bound no greater than the upper one, and
// with no variants the upper one would be -1. Zero is no valid index then, so the Select methods
// return on an empty list before they use it.
int IndexBasedSelector::Clamp(int idx) const {
    const int count = SkinsCount();
    return count <= 0 ? 0 : std::clamp(idx, 0, count - 1);
}

void MeshSelector::Select(int idx) {
    if (_meshes.empty() || !_meshFilter) return;
    _meshFilter->SetSharedMesh(_meshes[static_cast<std::size_t>(Clamp(idx))]);
}

void SkinnedMeshSelector::Select(int idx) {
    if (_meshes.empty() || !_meshRenderer) return;
    _meshRenderer->SetSharedMesh(_meshes[static_cast<std::size_t>(Clamp(idx))]);
}

namespace {

// A mesh without a name reads the same as no mesh at all.
std::string MeshName(const std::shared_ptr<Mesh>& mesh) {
    return mesh && !mesh->Name().empty() ? mesh->Name() : std::string("nothing");
}

}  // namespace

std::string MeshSelector::ShownVariant() const {
    return _meshFilter ? MeshName(_meshFilter->SharedMesh()) : std::string("nothing");
}

std::string SkinnedMeshSelector::ShownVariant() const {
    return _meshRenderer ? MeshName(_meshRenderer->SharedMesh()) : std::string("nothing");
}

// Joins the names of all active objects with "+", so a part showing two variants at once can be
// told from one showing a single variant.
std::string ObjectsSkinSelector::ShownVariant() const {
    std::string shown;
    for (const Ref<GameObject>& object : _objects)
        if (object && object->ActiveSelf()) shown += (shown.empty() ? "" : "+") + object->Name();
    return shown.empty() ? std::string("nothing") : shown;
}

void ObjectsSkinSelector::Select(int idx) {
    if (_objects.empty()) return;
    const int chosen = Clamp(idx);
    // A null entry is skipped but keeps its index, so the others do not shift. With three objects
    // an idx of 5 is clamped to 2, and the first two are switched off.
    for (std::size_t i = 0; i < _objects.size(); ++i)
        if (GameObject* object = _objects[i].Get()) object->SetActive(static_cast<int>(i) == chosen);
}

// Goes through all variants, so choosing one also hides the rest. A gem that is no variant's main
// kind is first replaced by a diamond; any other kind without a variant hides every placement.
void OfferIconResourceSelector::Select(ResourceType resource) {
    if (economy::ResourceExtensions::IsGem(resource) &&
        std::none_of(_resourceIcons.begin(), _resourceIcons.end(),
                     [&](const OfferIconVariant& v) { return v.ResourceType == resource; }))
        resource = ResourceType::Diamond;
    for (const OfferIconVariant& variant : _resourceIcons) {
        const bool selected = variant.ResourceType == resource ||
                              std::find(variant.ResourceTypes.begin(), variant.ResourceTypes.end(),
                                        resource) != variant.ResourceTypes.end();
        if (GameObject* placement = variant.Placement.Get()) placement->SetActive(selected);
        // Written only for a chosen variant: when none matches, the container keeps its former
        // setting.
        if (selected && _container) _container->SetEnabled(variant.ShowContainer);
    }
}

// Returns the main kind even when the variant was chosen through its list of further kinds.
std::optional<ResourceType> OfferIconResourceSelector::Shown() const {
    for (const OfferIconVariant& variant : _resourceIcons)
        if (variant.Placement && variant.Placement->ActiveSelf()) return variant.ResourceType;
    return std::nullopt;
}

void SmartOfferIcon::Init(const std::vector<OfferResourceReward>& resources, int chestSkinIdx) {
    const std::vector<ResourceType>& supported = SupporterResources();
    std::vector<ResourceType> types;
    // Keeps the loot's own order and its duplicates; the supported list serves only as a filter.
    // Loot with no supported kind leaves types empty, which shows money on every slot.
    for (const OfferResourceReward& reward : resources)
        if (std::find(supported.begin(), supported.end(), reward.ResourceType) != supported.end())
            types.push_back(reward.ResourceType);
    Init(std::move(types));
    // The chest parts are found in the icon's object tree rather than in a field, and all of them
    // get the same index, each clamping it to its own meshes.
    for (MeshSelector* selector : GetGameObject().GetComponentsInChildren<MeshSelector>())
        selector->Select(chestSkinIdx);
}

void SmartOfferIcon::Init(std::vector<ResourceType> types) {
    // Sized by the selectors, null ones included, so slots[i] below is always in range.
    const std::vector<ResourceType> slots =
        SmartOfferIconSlots(std::move(types), static_cast<int>(_selectors.size()));
    for (std::size_t i = 0; i < _selectors.size(); ++i)
        if (OfferIconResourceSelector* selector = _selectors[i].Get())
            // A slot the list leaves empty keeps showing money rather than nothing.
            selector->Select(slots[i] == ResourceType::None ? ResourceType::Money : slots[i]);
}

void SkinnedOfferIcon::Init(const std::vector<OfferResourceReward>& resources,
                            const std::optional<std::vector<int>>& idx) {
    for (std::size_t i = 0; i < _skins.size(); ++i) {
        IndexBasedSelector* skin = _skins[i].Get();
        if (!skin) continue;
        // The option belongs to the position: a null part still uses up its own. Parts past the
        // end of the options, or all parts when there are none, take variant 0.
        const int chosen = idx && i < idx->size() ? (*idx)[i] : 0;
        skin->Select(chosen);
    }
    // Empty loot has no gold, so it shows the coins.
    const bool gold = std::any_of(resources.begin(), resources.end(), [](const OfferResourceReward& r) {
        return r.ResourceType == ResourceType::Gold;
    });
    if (GameObject* gems = _gems.Get()) gems->SetActive(gold);
    if (GameObject* coins = _coins.Get()) coins->SetActive(!gold);
}

}  // namespace wf::store

// IndexBasedSelector has no entry because it is abstract; its three concrete kinds are registered
// instead.
WF_COMPONENT(wf::store::MeshSelector, "MeshSelector");
WF_COMPONENT(wf::store::SkinnedMeshSelector, "SkinnedMeshSelector");
WF_COMPONENT(wf::store::ObjectsSkinSelector, "ObjectsSkinSelector");
WF_COMPONENT(wf::store::OfferIconResourceSelector, "OfferIconResourceSelector");
WF_COMPONENT(wf::store::SmartOfferIcon, "SmartOfferIcon");
WF_COMPONENT(wf::store::SkinnedOfferIcon, "SkinnedOfferIcon");
