#pragma once
// An island's flag drawn from its record: a background colour, a pattern cut from its colour by the
// pattern's mask, and an emblem cut from its colour by the emblem's mask. A colour entry with a texture
// fills the shape with that texture, tinted by the colour. The island-name label beside it.

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "scene/deferred/DeferredComponent.h"
#include "storage/save/IslandRecords.h"

namespace wf::session::travel {

// An image whose quad samples its sprite (texture coordinates 0) and a mask sprite (coordinates 1); the
// material is an own copy of the base's that carries the mask as "_MaskTex".
class MaskedImage : public Image {
public:
    const std::shared_ptr<Sprite>& Mask() const { return _mask; }
    // Marks the vertices and the material dirty.
    void SetMask(std::shared_ptr<Sprite> mask);
    void SetSprite(std::shared_ptr<Sprite> sprite) { Image::SetSprite(std::move(sprite)); }

    Material* GetModifiedMaterial(Material* baseMaterial) override;

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;
    void OnDisable() override;

private:
    std::shared_ptr<Sprite> _mask;
    Material* _unmaskedMaterial = nullptr;
    std::shared_ptr<Material> _maskedMaterial;

public:
    WF_SERIALIZABLE_DERIVED(MaskedImage, Image, WF_FIELD(_mask))
};

class Flag : public scene::DeferredComponent {
public:
    // Draws the record; nothing for none.
    void Initialize(const storage::FlagDataContainer* record) { UpdateFlag(record); }
    void UpdateFlag(const storage::FlagDataContainer* record);
    const storage::FlagDataContainer& FlagData() const { return _flagData; }

    MaskedImage* Back() const { return _back.Get(); }
    MaskedImage* Emblem() const { return _emblem.Get(); }
    MaskedImage* Pattern() const { return _pattern.Get(); }
    // Designer data for a flag built in code.
    void SetLayers(MaskedImage* back, MaskedImage* emblem, MaskedImage* pattern) {
        _back.Reset(back);
        _emblem.Reset(emblem);
        _pattern.Reset(pattern);
    }
    bool AutoUpdate() const { return autoUpdate; }
    void SetAutoUpdate(bool value) { autoUpdate = value; }

protected:
    void DeferredEnable() override;
    void DeferredDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void DrawCurrentIsland();

    Ref<MaskedImage> _back;
    Ref<MaskedImage> _emblem;
    Ref<MaskedImage> _pattern;
    bool autoUpdate = true;
    storage::FlagDataContainer _flagData;
    SubscriptionId _flagUpdated = 0;

public:
    WF_SERIALIZABLE(Flag, WF_FIELD(_back), WF_FIELD(_emblem), WF_FIELD(_pattern), WF_FIELD(autoUpdate))
};

// The name of the island the hero is on (home scenes show the main island's).
class IslandName : public scene::DeferredComponent {
public:
    void UpdateName();
    // Designer data for a label built in code.
    void SetLabel(Text* label) { _name.Reset(label); }
    Text* Label() const { return _name.Get(); }

protected:
    void DeferredEnable() override;
    void DeferredDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Text> _name;
    bool _autoUpdate = true;
    SubscriptionId _nameUpdated = 0;

public:
    WF_SERIALIZABLE(IslandName, WF_FIELD(_name), WF_FIELD(_autoUpdate))
};

}  // namespace wf::session::travel
