#pragma once
// How far a building site is paid, shown two ways, both following the site's fill amount (0 to 1): a
// product card over the site whose shade shrinks as the price is paid, and the building itself, whose
// construction parts come up one by one, each in its own range of progress, replacing earlier ones.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/lark/MinMax.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/RefSerializer.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Image.h"
#include "scene/effects/CustomVfxType.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"

namespace wf::economy {

class LimitedResourceReceiverBase;

// Follows a receiver's fill amount while enabled: on its blueprint delivery and on every update of its
// storage the view gets SetValue(fill amount).
class BaseProductUnlockProgress : public scene::FactoryProduct {
public:
    // The receiver's product id; empty without a receiver.
    const std::string& ProductId() const;
    LimitedResourceReceiverBase* Receiver() const { return _resourceReceiver.Get(); }

    virtual void SetValue(float value) = 0;
    // Remembers the receiver, then subscribes.
    virtual void Initialize(LimitedResourceReceiverBase& receiver);

    // Once, with a receiver: follows its blueprint delivery and its storage, and shows the fill now.
    void SubscribeResourceUpdatedEvent();
    void UnsubscribeResourceUpdatedEvent();
    void UpdateResource();
    void OnResourceUpdated(settings::ResourceType type, int count, int previous,
                           const std::string& placement);
    bool IsSubscribed() const { return _subscribed; }

protected:
    void OnEnable() override { SubscribeResourceUpdatedEvent(); }
    void OnDisable() override { UnsubscribeResourceUpdatedEvent(); }
    bool WantsFrameCallbacks() const override { return false; }

    Ref<LimitedResourceReceiverBase> _resourceReceiver;

private:
    bool _subscribed = false;
    EventConnection _blueprintUsed;
    StorageUpdatesSubscription _storageUpdates;

public:
    WF_SERIALIZABLE(BaseProductUnlockProgress, WF_FIELD(_resourceReceiver))
};

// The product card over a site: the product's icon under a shade filled to what is still unpaid.
class ProductUnlockProgress : public BaseProductUnlockProgress {
public:
    // A card from the scene's card factory under the receiver's canvas, bound to the receiver; none
    // (logged) without a factory.
    static ProductUnlockProgress* Create(LimitedResourceReceiverBase& receiver);

    void Initialize(LimitedResourceReceiverBase& receiver) override;
    // The shade's fill = 1 - value, clamped to 0..1.
    void SetValue(float value) override;
    // The icon shows the sprite.
    void SetSprite(std::shared_ptr<Sprite> sprite);

    Image* Icon() const { return _icon.Get(); }
    Image* Shade() const { return _shade.Get(); }
    // For templates built in code.
    void SetImages(Image* icon, Image* shade, AspectRatioFitter* fitter = nullptr) {
        _icon.Reset(icon);
        _shade.Reset(shade);
        _fitter.Reset(fitter);
    }

private:
    Ref<Image> _icon;
    Ref<Image> _shade;
    // Keeps the card's icon at the sprite's width / height; may be absent.
    Ref<AspectRatioFitter> _fitter;

public:
    WF_SERIALIZABLE_DERIVED(ProductUnlockProgress, BaseProductUnlockProgress, WF_FIELD(_icon),
                            WF_FIELD(_shade), WF_FIELD(_fitter))
};

class ProductUnlockProgressFactory
    : public scene::Factory<ProductUnlockProgressFactory, ProductUnlockProgress> {
public:
    using FactoryType = scene::Factory<ProductUnlockProgressFactory, ProductUnlockProgress>;
    WF_SERIALIZABLE_BASES(ProductUnlockProgressFactory, FactoryType)
};

// One construction part of a building: shown while the progress is inside its range, growing in after
// its delay and then shrinking away the earlier parts it replaces.
class BuildingUnlockProgressPart : public Component {
public:
    // The built-in material the flash draws with.
    static constexpr std::string_view kFlashMaterial = "Flash";

    void UpdateVisibility(float progress);
    bool IsVisible(float progress) const { return _limits.Contains(progress); }
    void Show();
    void Hide();
    void ShowVfx();
    void Flash();
    void DestroyHiddenParts();

    const lark::MinMax& Limits() const { return _limits; }
    const std::vector<Ref<BuildingUnlockProgressPart>>& PartsToHide() const { return _partsToHide; }
    // The flash's current alpha (1 down to 0 over a second; negative when no flash runs).
    float FlashAlpha() const { return _flashAlpha; }
    const std::shared_ptr<Material>& FlashMaterial() const { return _flashMaterial; }

    // For parts built in code (before the part is first active).
    void Setup(lark::MinMax limits, float delay, std::vector<Ref<BuildingUnlockProgressPart>> partsToHide,
               scene::CustomVfxType vfx = scene::CustomVfxType::None, bool showFlash = false) {
        _limits = limits;
        _delay = delay;
        _partsToHide = std::move(partsToHide);
        _vfx = vfx;
        _showFlash = showFlash;
    }

protected:
    void Awake() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine FlashRoutine();

    scene::CustomVfxType _vfx = scene::CustomVfxType::None;
    lark::MinMax _limits;
    float _delay = 0;
    std::vector<Ref<BuildingUnlockProgressPart>> _partsToHide;
    float _partsToHideTime = 0.15f;
    float _showTime = 0.5f;
    bool _showFlash = false;
    std::vector<Ref<MeshFilter>> _filtersToFlash;
    std::shared_ptr<Material> _flashMaterial;
    float _flashAlpha = -1;

public:
    WF_SERIALIZABLE(BuildingUnlockProgressPart, WF_FIELD(_vfx, ser::EnumAsName()), WF_FIELD(_limits),
                    WF_FIELD(_delay), WF_FIELD(_partsToHide), WF_FIELD(_partsToHideTime), WF_FIELD(_showTime),
                    WF_FIELD(_showFlash))
};

// The building as its own progress view: every part follows the fill amount.
class BuildingUnlockProgress : public BaseProductUnlockProgress {
public:
    void SetValue(float value) override;
    // Keeps only the parts whose range holds 1, shown at once without the parts they replace; destroys
    // every other part.
    void SetAsBuiltAndClear();

    const std::vector<Ref<BuildingUnlockProgressPart>>& Parts() const { return _parts; }
    void SetParts(std::vector<Ref<BuildingUnlockProgressPart>> parts) { _parts = std::move(parts); }

private:
    std::vector<Ref<BuildingUnlockProgressPart>> _parts;

public:
    WF_SERIALIZABLE_DERIVED(BuildingUnlockProgress, BaseProductUnlockProgress, WF_FIELD(_parts))
};

}  // namespace wf::economy
