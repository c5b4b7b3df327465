/*
 * Keeps one price entry's counter in step with the storage of the receiver it is bound to. Create
 * takes a counter from the factory and Initialize binds it. From then on each storage update of
 * its type passes through OnResourceUpdated to UpdateResource, which reads the price again and
 * hands the difference to SetCount. The look, check mark or number, follows from that count and
 * from the receiver's counter kind. The subscription lasts only while the counter is enabled.
 */
#include "economy/receivers/ResourceReceiverCounter.h"

#include "app/core/AANotationNumberFormatter.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/resources/TakeProduct.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::economy {

ResourceReceiverCounter* ResourceReceiverCounter::Create(settings::ResourceType type,
                                                         LimitedResourceReceiverBase& receiver) {
    // The canvas is optional: without one the counter is requested with a null parent.
    Canvas* canvas = receiver.GetCanvas();
    ResourceReceiverCounter* counter = TakeProduct<ResourceReceiverCounterFactory>(
        "ResourceReceiverCounter.Create", receiver.CounterType(), canvas ? &canvas->GetTransform() : nullptr);
    if (counter) counter->Initialize(type, receiver);
    return counter;
}

void ResourceReceiverCounter::Initialize(settings::ResourceType type, LimitedResourceReceiverBase& receiver) {
    // Type and receiver must both be set before UpdateResource, which uses them to look up the
    // price. A receiver without a storage counts as holding 0, so the full price shows.
    SetResourceType(type);
    _resourceReceiver.Reset(&receiver);
    ResourceStorage* storage = receiver.GetResourceStorage();
    UpdateResource(storage ? storage->GetResource(type) : 0);
    SubscribeResourceUpdatedEvent();
    if (!UseCheck()) return;
    // The look is set here for both outcomes, so a reused counter doesn't keep the check mark or
    // the number of its last entry.
    if (Count() == 0) {
        CountWasChanged();
    } else {
        if (_backImage) _backImage->SetSprite(_defaultBackSprite);
        if (_checkImage) _checkImage->SetActive(false);
        if (Text* label = CounterLabel()) label->GetGameObject().SetActive(true);
    }
}

void ResourceReceiverCounter::UpdateResource(int count) {
    _currentCount = count;
    LimitedResourceReceiverBase* receiver = _resourceReceiver.Get();
    // The price is read anew on every update. With 7 stored against a price of 20, the count
    // becomes 13; without a receiver the price is taken as 0.
    _targetCount = receiver ? receiver->GetCount(ResourceType()) : 0;
    SetCount(_targetCount - count);
}

// Called from both Initialize and OnEnable, in either order; a counter already listening to this
// receiver's storage is left as it is.
void ResourceReceiverCounter::SubscribeResourceUpdatedEvent() {
    LimitedResourceReceiverBase* receiver = _resourceReceiver.Get();
    if (!receiver) return;
    // A pooled counter comes back bound to its last site until it is initialized for the new one.
    if (_subscription.IsSubscribed() && _subscription.StorageId() == receiver->Id()) return;
    _subscription.Subscribe(receiver->Id(), [this](settings::ResourceType type, int count, int previous,
                                                   const std::string& placement) {
        OnResourceUpdated(type, count, previous, placement);
    });
}

void ResourceReceiverCounter::OnResourceUpdated(settings::ResourceType type, int count, int /*previous*/,
                                                const std::string& /*placement*/) {
    // The storage reports changes of other types too; those must not overwrite this entry's
    // amount.
    if (type == ResourceType()) UpdateResource(count);
}

ResourceIndicatorType ResourceReceiverCounter::ReceiverCounterType() const {
    LimitedResourceReceiverBase* receiver = _resourceReceiver.Get();
    // An unbound counter, or one whose receiver is gone, has kind None, which turns the check mark
    // off and selects the base class's text.
    return receiver ? receiver->CounterType() : ResourceIndicatorType::None;
}

bool ResourceReceiverCounter::UseCheck() const {
    const ResourceIndicatorType type = ReceiverCounterType();
    return _checkImage && _isCheckEnable &&
           (type == ResourceIndicatorType::Simple || type == ResourceIndicatorType::Floor);
}

void ResourceReceiverCounter::CountWasChanged() {
    if (UseCheck()) {
        // Paid means nothing is missing: 20 stored of 20 gives count 0, so the check image shows
        // and the label is hidden. A later withdrawal reverses both.
        const bool paid = Count() == 0;
        if (_backImage) _backImage->SetSprite(paid ? _checkBackSprite : _defaultBackSprite);
        _checkImage->SetActive(paid);
        if (Text* label = CounterLabel()) label->GetGameObject().SetActive(!paid);
    }
    RebuildLayout();
}

std::string ResourceReceiverCounter::GetCounterText() const {
    // Only comparable counters show both amounts, such as "7/20"; the others use the base text.
    if (ReceiverCounterType() != ResourceIndicatorType::Comparable)
        return ResourceIndicator::GetCounterText();
    return Formatter().FormatNumber(static_cast<std::int32_t>(_currentCount), 1) + "/" +
           Formatter().FormatNumber(static_cast<std::int32_t>(_targetCount), 1);
}

void ResourceReceiverCounter::OnEnable() {
    ResourceIndicator::OnEnable();
    SubscribeResourceUpdatedEvent();
}

void ResourceReceiverCounter::OnDisable() {
    ResourceIndicator::OnDisable();
    // Ends the callback that captured this counter, so a disabled one no longer gets storage
    // updates; OnEnable subscribes again.
    _subscription.Unsubscribe();
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::ResourceReceiverCounter, "ResourceReceiverCounter");

WF_COMPONENT(wf::economy::ResourceReceiverCounterFactory, "ResourceReceiverCounterFactory");

// These instantiations match the extern template declarations in the header. Without them, files
// that use the factory would find no definitions to link against.
template class wf::scene::FactoryBase<wf::economy::ResourceReceiverCounterFactory,
                                      wf::economy::ResourceReceiverCounterFactory::Product>;
template class wf::scene::TypedFactory<wf::economy::ResourceReceiverCounterFactory,
                                       wf::economy::ResourceReceiverCounterFactory::Product,
                                       wf::economy::ResourceReceiverCounterFactory::Key>;
