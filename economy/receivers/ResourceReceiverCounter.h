#pragma once
// What a building site still lacks of one type of its price: one counter per price entry, made by the
// site when it opens and returned to its factory when the site moves on to another price. It follows the
// site's storage and shows the missing amount ("7/20" stored against the price on comparable sites); with
// the check enabled a paid entry shows a check mark instead of its number.

#include <memory>
#include <string>
#include <string_view>

#include "economy/receivers/ResourceIndicator.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/render/Sprite.h"
#include "engine/serialization/Describe.h"
#include "scene/factories/TypedFactory.h"

namespace wf::economy {

class LimitedResourceReceiverBase;

class ResourceReceiverCounter : public ResourceIndicator {
public:
    // A counter of the receiver's counter kind from the scene's receiver-counter factory, under the
    // receiver's canvas, bound to the type; none (logged) without a factory or a template of that kind.
    static ResourceReceiverCounter* Create(settings::ResourceType type,
                                           LimitedResourceReceiverBase& receiver);

    void Initialize(settings::ResourceType type, LimitedResourceReceiverBase& receiver);
    // The stored amount of the type is count: the counter shows what the price still lacks.
    void UpdateResource(int count);
    void ForceResetCounter() { UpdateResource(0); }
    // Subscribes to the receiver storage's updates, once.
    void SubscribeResourceUpdatedEvent();
    void OnResourceUpdated(settings::ResourceType type, int count, int previous,
                           const std::string& placement);

    // The check mark replaces the number of a paid entry: a check image is set, the check is enabled and
    // the receiver's counters are Simple or Floor.
    bool UseCheck() const;
    int CurrentCount() const { return _currentCount; }
    int TargetCount() const { return _targetCount; }
    LimitedResourceReceiverBase* Receiver() const { return _resourceReceiver.Get(); }
    // The check mark shown in the number's place once the entry is paid; may be absent.
    GameObject* CheckImage() const { return _checkImage.Get(); }
    bool IsSubscribed() const { return _subscription.IsSubscribed(); }

    std::string GetCounterText() const override;

    // For templates built in code.
    void SetCheck(bool enabled, Image* backImage, GameObject* checkImage, std::shared_ptr<Sprite> defaultBack,
                  std::shared_ptr<Sprite> checkBack) {
        _isCheckEnable = enabled;
        _backImage.Reset(backImage);
        _checkImage.Reset(checkImage);
        _defaultBackSprite = std::move(defaultBack);
        _checkBackSprite = std::move(checkBack);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void CountWasChanged() override;

private:
    ResourceIndicatorType ReceiverCounterType() const;

    bool _isCheckEnable = false;
    Ref<Image> _backImage;
    Ref<GameObject> _checkImage;
    std::shared_ptr<Sprite> _defaultBackSprite;
    std::shared_ptr<Sprite> _checkBackSprite;
    Ref<LimitedResourceReceiverBase> _resourceReceiver;
    int _currentCount = 0;
    int _targetCount = 0;
    StorageUpdatesSubscription _subscription;

public:
    WF_SERIALIZABLE_DERIVED(ResourceReceiverCounter, ResourceIndicator, WF_FIELD(_isCheckEnable),
                            WF_FIELD(_backImage), WF_FIELD(_checkImage), WF_FIELD(_defaultBackSprite),
                            WF_FIELD(_checkBackSprite))
};

// The building sites' counter templates, one per counter kind.
class ResourceReceiverCounterFactory
    : public scene::TypedFactory<ResourceReceiverCounterFactory, ResourceReceiverCounter,
                                 ResourceIndicatorType> {
public:
    using FactoryType =
        scene::TypedFactory<ResourceReceiverCounterFactory, ResourceReceiverCounter, ResourceIndicatorType>;

    void LogDuplicates() { this->LogDuplicatesInternal(); }
    void RemoveDuplicates() { this->RemoveDuplicatesInternal(); }

    WF_SERIALIZABLE_BASES(ResourceReceiverCounterFactory, FactoryType)
};

}  // namespace wf::economy

// The factory is compiled once, in its source, not in every file that creates or returns its products.
extern template class wf::scene::FactoryBase<wf::economy::ResourceReceiverCounterFactory,
                                             wf::economy::ResourceReceiverCounterFactory::Product>;
extern template class wf::scene::TypedFactory<wf::economy::ResourceReceiverCounterFactory,
                                              wf::economy::ResourceReceiverCounterFactory::Product,
                                              wf::economy::ResourceReceiverCounterFactory::Key>;
