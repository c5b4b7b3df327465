#pragma once
// The paying point of everything the hero builds or buys with resources in the world: land cells,
// buildings, monuments, fruit trees, portals. A trigger volume with a storage of its own: while the hero
// stands still inside it, a routine moves resources tick by tick from the hero's storage into the site's,
// at most what the price still lacks, with a step that grows tenfold every ten successful ticks. When the
// site holds the whole price (and a required blueprint was delivered) it is purchased: XP, an
// interstitial, and when the ad flow ends `Full`. The owners of the site (the unlockable object, the
// multi-stage building) record the purchase and show what was built.
//
// The purchase is kept in the save's purchased set under the storage id (`Id`), not the product id; a
// partly paid site keeps its deposit in the save across restarts. Main thread only.
//
// The counters and the progress view a receiver makes live in their own files, which install the view
// hooks below when their components are registered; without them a receiver shows no counters.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "economy/harvest/ResourceCollector.h"
#include "economy/receivers/ResourceIndicator.h"
#include "economy/storages/ResourceStorage.h"
#include "economy/tips/MessageInfoHandlers.h"
#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "scene/resources/BlueprintLockIndicator.h"
#include "settings/PlayerCharacterSettings.h"
#include "settings/ResourceSet.h"
#include "settings/ResourceViewSettings.h"

namespace wf::settings {
class ProductsSettings;
}

namespace wf::economy {

class ResourceReceiverCounter;
class ProductUnlockProgress;
class LimitedResourceReceiverBase;

// How a receiver makes and drops its counters and its unlock progress view. The counters' and the
// progress view's files install these; each may be empty.
struct ReceiverViewHooks {
    // A counter of the type under the receiver's canvas, or null.
    std::function<ResourceReceiverCounter*(settings::ResourceType, LimitedResourceReceiverBase&)>
        createCounter;
    // Tells the counter how much of its type is stored.
    std::function<void(ResourceReceiverCounter&, int)> updateCounter;
    // Returns the counter to its factory.
    std::function<void(ResourceReceiverCounter&)> releaseCounter;
    std::function<ProductUnlockProgress*(LimitedResourceReceiverBase&)> createUnlockProgress;
    std::function<void(ProductUnlockProgress&)> destroyUnlockProgress;
};

class LimitedResourceReceiverBase : public MessageInfoHandler {
public:
    static constexpr std::string_view FruitTreeMask = "FruitTree";
    static constexpr std::string_view GrowEmitter = "GrowEmitter";
    static constexpr std::string_view BuildBuildingPlacement = "ad_interstitial_build_building";
    static constexpr std::string_view BuyLandPlacement = "ad_interstitial_buy_land";
    static constexpr std::string_view ForcePurchasePlacement = "force_purchase";
    static constexpr std::string_view NeedMoreLevelKey = "product_receiver_need_more_level_key";
    // How long the hero must have stood still before a tick moves anything.
    static constexpr float kStandStillSeconds = 0.1f;
    static constexpr float kBlueprintFlySeconds = 0.75f;
    static constexpr float kBlueprintPoofSeconds = 0.15f;

    static const std::vector<std::string>& EmptyStringList();
    static const std::vector<settings::ResourceSet>& EmptyResourceSetList();
    static ReceiverViewHooks& ViewHooks();

    // A resource type's landing point; type None means any type.
    class ResourceReceivePose {
    public:
        settings::ResourceType ResourceType() const { return _resourceType; }
        Transform* Pose() const { return _pose.Get(); }
        void Set(settings::ResourceType type, Transform* pose) {
            _resourceType = type;
            _pose.Reset(pose);
        }

    private:
        settings::ResourceType _resourceType = settings::ResourceType::None;
        Ref<Transform> _pose;

    public:
        WF_SERIALIZABLE(ResourceReceivePose, WF_FIELD(_resourceType), WF_FIELD(_pose))
    };

    // ---- queries ----
    // The storage's id; empty without a storage.
    const std::string& Id() const;
    const std::string& ProductId() const { return _productId; }
    const std::string& PlacementId() const;
    ResourceStorage* GetResourceStorage() const { return _resourceStorage.Get(); }
    Canvas* GetCanvas() const { return _canvas.Get(); }
    ResourceIndicatorType CounterType() const { return _counterType; }
    const std::set<ResourceReceiverCounter*>& Counters() const { return _counters; }
    ProductUnlockProgress* UnlockProgress() const { return _unlockProgress; }
    Transform* CameraTarget();

    bool JustPurchased = false;
    bool IsLockedByTutorial = false;
    bool IsLockedByParent = false;

    virtual const std::vector<settings::ResourceSet>& ResourceSets() = 0;
    virtual const std::vector<std::string>& LockedProducts() { return _lockedProductsBase; }
    virtual const std::vector<std::string>& ParentProducts() { return _parentProductsBase; }
    virtual bool IsBlueprintRequired() = 0;
    virtual bool IsFull() = 0;
    virtual void MarkPurchased() = 0;

    // Sum of the price, cached until a variant's reset.
    int ResourcesRequired();
    // The save lists the product among used blueprints, or the site's storage holds anything.
    bool WasBlueprintUsed() const;
    bool IsLockedByBlueprint();
    bool IsLocked() { return IsLockedByParent || IsLockedByBlueprint(); }
    static bool IsTree(std::string_view productId) {
        return productId.find(FruitTreeMask) != std::string_view::npos;
    }
    bool IsGrowEmitter() const { return _productId.find(GrowEmitter) != std::string::npos; }
    int GetResourcesTotal() const;
    int GetCount(settings::ResourceType type);
    int GetLeftAmount(settings::ResourceType type);
    float GetFillAmount();
    Transform* GetPose(settings::ResourceType type) override;
    bool IsInitialized() const { return _initialized; }

    // ---- commands ----
    void Initialize();
    void TryInitialize(const std::string& productId);
    void UpdateLockedByParentState();
    void OnParentReceiverFull();
    void TryStartReceiving(ResourceCollector& collector);
    void FinishReceiving(ResourceCollector& collector);
    bool TryReceive(ResourceCollector& collector, int count);
    void Purchase();
    void UnPurchase();
    void Unlock();
    void InvokeFull() { Full.Invoke(); }
    void InvokeResourceViewReceived(settings::ResourceType type) { ResourceViewReceived.Invoke(type); }
    void ShowPriceCanvasGroup(float alpha);
    void ShowBlueprintCanvasGroup(float alpha);
    void ShowBlueprintIndicator();
    void HideBlueprintLockIndicator();
    void ResetCounters();
    bool IsReceiving(ResourceCollector& collector) const { return _receivingRoutines.contains(&collector); }

    Event<> Full;
    Event<> Empty;
    Event<> AllParentsFull;
    Event<> ResourceReceived;
    Event<settings::ResourceType> ResourceViewReceived;
    Event<> BlueprintUsed;

    // Designer data for receivers built in code (before they enable).
    void SetProductId(std::string id) { _productId = std::move(id); }
    void SetResourceStorage(ResourceStorage* storage) { _resourceStorage.Reset(storage); }
    void SetCanvas(Canvas* canvas) { _canvas.Reset(canvas); }
    void SetCounterType(ResourceIndicatorType type) { _counterType = type; }
    void SetTool(settings::CharacterAction tool) { _tool = tool; }
    void SetPriceCanvasGroup(CanvasGroup* group) { _priceCanvasgroup.Reset(group); }
    void SetMessageIcon(std::string icon) { _messageIcon = std::move(icon); }

    // The tip about a product that needs a higher level: NeedMoreLevelKey with the message icon. The
    // receiver's own zone never shows it (entering and leaving receive resources); others show it
    // through ShowMessage.
    std::shared_ptr<session::MessageInfoData> MessageInfoData() override;

protected:
    LimitedResourceReceiverBase() = default;
    void OnEnable() override;
    void OnDisable() override;
    void OnBeginInteraction(ResourceCollector& collector) override { TryStartReceiving(collector); }
    void OnEndInteraction(ResourceCollector& collector) override { FinishReceiving(collector); }
    bool WantsFrameCallbacks() const override { return false; }

    // Drops the cached price sum, the storage, the progress view and the counters, so the next
    // Initialize shows a new price (the endless and multipurpose variants).
    void ResetReceiverState();
    void ClearCachedResourcesRequired() { _resourcesRequired.reset(); }
    // The designer products section, or null without settings.
    static const settings::ProductsSettings* Products();

    std::optional<bool> _blueprintRequired;

private:
    Routine ReceivingRoutine(ResourceCollector* collector, std::shared_ptr<ObjectHandle> alive);
    Routine ShowBlueprintUnlock(ResourceCollector* collector);
    void ClearReceivingRoutines();
    // Walks the receivers of the parent products in the island's registry; see UpdateLockedByParentState.
    bool ForEachParentProduct(const std::function<void(LimitedResourceReceiverBase&)>& callback,
                              const std::function<bool(LimitedResourceReceiverBase&)>& predicate,
                              const std::function<bool(LimitedResourceReceiverBase&)>& breakPredicate);
    int PurchaseXP();
    void RaiseFullAfterAd(std::string_view placement);

    std::string _productId;
    Ref<ResourceStorage> _resourceStorage;
    Ref<Canvas> _canvas;
    Ref<Canvas> _canvasDown;
    ResourceIndicatorType _counterType = ResourceIndicatorType::Simple;
    std::string _messageIcon;
    Ref<CanvasGroup> _priceCanvasgroup;
    Ref<CanvasGroup> _blueprintCanvasgroup;
    settings::CharacterAction _tool = settings::CharacterAction::None;
    std::vector<ResourceReceivePose> _receivePoses;
    Ref<Transform> _cameraTarget;
    settings::IconType _blueprintIcon = settings::IconType::None;

    struct Receiving {
        RoutineHandle routine;
        std::shared_ptr<ObjectHandle> alive;
    };
    std::map<ResourceCollector*, Receiving> _receivingRoutines;
    std::vector<std::string> _lockedProductsBase;
    std::vector<std::string> _parentProductsBase;
    std::optional<int> _resourcesRequired;
    ProductUnlockProgress* _unlockProgress = nullptr;
    std::set<ResourceReceiverCounter*> _counters;
    bool _initialized = false;
    Ref<scene::BlueprintLockIndicator> _blueprintLockIndicator;
    EventConnection _blueprintPurchased;
    std::vector<EventConnection> _parentFull;

public:
    WF_SERIALIZABLE_DERIVED(LimitedResourceReceiverBase, MessageInfoHandler, WF_FIELD(_productId),
                            WF_FIELD(_resourceStorage), WF_FIELD(_canvas), WF_FIELD(_canvasDown),
                            WF_FIELD(_counterType), WF_FIELD(_messageIcon), WF_FIELD(_priceCanvasgroup),
                            WF_FIELD(_blueprintCanvasgroup), WF_FIELD(_tool), WF_FIELD(_receivePoses),
                            WF_FIELD(_cameraTarget), WF_FIELD(_blueprintIcon))
};

// A product bought once: its price, dependants, parents and blueprint flag come from the settings'
// product index by the product id.
class LimitedResourceReceiver : public LimitedResourceReceiverBase {
public:
    const std::vector<settings::ResourceSet>& ResourceSets() override;
    const std::vector<std::string>& LockedProducts() override;
    const std::vector<std::string>& ParentProducts() override;
    bool IsBlueprintRequired() override;
    bool IsFull() override;
    void MarkPurchased() override { MarkPurchased(false); }
    // Records Id as purchased, and as bought for good with the flag.
    void MarkPurchased(bool forGood);
    // Tops the storage up to the price (placement "force_purchase"), purchases and records it.
    void ForcePurchase(bool forGood = false);

    void SetPurchasedOnFirstEnable(bool value) { _purchasedOnFirstEnable = value; }

private:
    bool _purchasedOnFirstEnable = false;
    std::optional<std::vector<settings::ResourceSet>> _resourceSets;
    std::optional<std::vector<std::string>> _lockedProducts;
    std::optional<std::vector<std::string>> _parentProducts;

public:
    WF_SERIALIZABLE_DERIVED(LimitedResourceReceiver, LimitedResourceReceiverBase,
                            WF_FIELD(_purchasedOnFirstEnable))
};

}  // namespace wf::economy
