#pragma once
// The dressing of the universal offer icons: SmartOfferIcon shows the loot's resource kinds on the icon's
// slots (OfferIconResourceSelector, one variant model per kind), SkinnedOfferIcon picks each part's skin
// from the offer's icon options and shows gems or coins, and the IndexBasedSelector family switches a part
// between its variants by index (clamped to the variants there are). Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"
#include "settings/SettingsEnums.h"
#include "store/remoteoffers/RemoteOfferLoot.h"

namespace wf::store {

// The kinds an icon can show, in their order of preference.
const std::vector<settings::ResourceType>& SupporterResources();

// What each of the n slots shows for the list of kinds (the loot's kinds an icon can show): an empty
// list shows money; a short list repeats its last kind; one or two gems (or only gems) fill the slots
// from the last one backwards; three or more gems among other kinds show a diamond first, then the other
// kinds. Slots the list cannot fill show nothing (ResourceType::None).
std::vector<settings::ResourceType> SmartOfferIconSlots(std::vector<settings::ResourceType> types, int n);

class IndexBasedSelector : public Component {
public:
    virtual int SkinsCount() const = 0;
    virtual void Select(int idx) = 0;
    // The name of the variant the part shows now (its mesh or its active object); "nothing" when none.
    virtual std::string ShownVariant() const = 0;

protected:
    bool WantsFrameCallbacks() const override { return false; }
    int Clamp(int idx) const;
};

class MeshSelector final : public IndexBasedSelector {
public:
    int SkinsCount() const override { return static_cast<int>(_meshes.size()); }
    void Select(int idx) override;
    std::string ShownVariant() const override;

private:
    Ref<MeshFilter> _meshFilter;
    std::vector<std::shared_ptr<Mesh>> _meshes;

public:
    WF_SERIALIZABLE(MeshSelector, WF_FIELD(_meshFilter), WF_FIELD(_meshes))
};

class SkinnedMeshSelector final : public IndexBasedSelector {
public:
    int SkinsCount() const override { return static_cast<int>(_meshes.size()); }
    void Select(int idx) override;
    std::string ShownVariant() const override;
    void SetForTests(SkinnedMeshRenderer* renderer, std::vector<std::shared_ptr<Mesh>> meshes) {
        _meshRenderer.Reset(renderer);
        _meshes = std::move(meshes);
    }

private:
    Ref<SkinnedMeshRenderer> _meshRenderer;
    std::vector<std::shared_ptr<Mesh>> _meshes;

public:
    WF_SERIALIZABLE(SkinnedMeshSelector, WF_FIELD(_meshRenderer), WF_FIELD(_meshes))
};

class ObjectsSkinSelector final : public IndexBasedSelector {
public:
    int SkinsCount() const override { return static_cast<int>(_objects.size()); }
    void Select(int idx) override;
    std::string ShownVariant() const override;
    void SetForTests(const std::vector<GameObject*>& objects) {
        _objects.clear();
        for (GameObject* object : objects) _objects.emplace_back(object);
    }

private:
    std::vector<Ref<GameObject>> _objects;

public:
    WF_SERIALIZABLE(ObjectsSkinSelector, WF_FIELD(_objects))
};

struct OfferIconVariant {
    settings::ResourceType ResourceType = settings::ResourceType::Money;
    std::vector<settings::ResourceType> ResourceTypes;
    Ref<GameObject> Placement;
    bool ShowContainer = false;
    std::string TitlePropName;
    WF_SERIALIZABLE(OfferIconVariant, WF_FIELD(ResourceType), WF_FIELD(ResourceTypes), WF_FIELD(Placement),
                    WF_FIELD(ShowContainer), WF_FIELD(TitlePropName))
};

class OfferIconResourceSelector : public Component {
public:
    void Select(settings::ResourceType resource);
    // The main kind of the variant shown; none when no variant is.
    std::optional<settings::ResourceType> Shown() const;
    void SetVariantsForTests(std::vector<OfferIconVariant> variants) { _resourceIcons = std::move(variants); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<MeshRenderer> _container;
    std::vector<OfferIconVariant> _resourceIcons;

public:
    WF_SERIALIZABLE(OfferIconResourceSelector, WF_FIELD(_container), WF_FIELD(_resourceIcons))
};

class SmartOfferIcon : public Component {
public:
    void Init(const std::vector<OfferResourceReward>& resources, int chestSkinIdx);
    void Init(std::vector<settings::ResourceType> types);
    const std::vector<Ref<OfferIconResourceSelector>>& Selectors() const { return _selectors; }
    void SetSelectorsForTests(const std::vector<OfferIconResourceSelector*>& selectors) {
        _selectors.clear();
        for (OfferIconResourceSelector* selector : selectors) _selectors.emplace_back(selector);
    }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<Ref<OfferIconResourceSelector>> _selectors;

public:
    WF_SERIALIZABLE(SmartOfferIcon, WF_FIELD(_selectors))
};

class SkinnedOfferIcon : public Component {
public:
    void Init(const std::vector<OfferResourceReward>& resources, const std::optional<std::vector<int>>& idx);
    const std::vector<Ref<IndexBasedSelector>>& Skins() const { return _skins; }
    bool GemsShown() const { return _gems && _gems->ActiveSelf(); }
    bool CoinsShown() const { return _coins && _coins->ActiveSelf(); }
    void SetForTests(const std::vector<IndexBasedSelector*>& skins, GameObject* gems, GameObject* coins) {
        _skins.clear();
        for (IndexBasedSelector* skin : skins) _skins.emplace_back(skin);
        _gems.Reset(gems);
        _coins.Reset(coins);
    }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<Ref<IndexBasedSelector>> _skins;
    Ref<GameObject> _gems;
    Ref<GameObject> _coins;

public:
    WF_SERIALIZABLE(SkinnedOfferIcon, WF_FIELD(_skins), WF_FIELD(_gems), WF_FIELD(_coins))
};

}  // namespace wf::store
