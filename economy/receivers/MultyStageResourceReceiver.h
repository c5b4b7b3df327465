#pragma once
// A building paid in a sequence of stages, each with its own price from the settings (a big monument, a
// settlement building). One receiver takes the price of the next stage; its owner counts the stage as
// bought when the receiver is full, resets the receiver for the next stage, shows the building's parts
// for the stages bought and runs the building's stage actions. The stages bought live in the save, a
// count per storage id; the deposit of the stage under way is in the site's storage like any other.

#include <optional>
#include <string_view>
#include <vector>

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/MultyStageBuildingParts.h"
#include "engine/serialization/Describe.h"
#include "settings/ProductsSettings.h"

namespace wf::economy {

class MultyStageResourceReceiver : public LimitedResourceReceiverBase {
public:
    // The component's own descriptor when it has one, else the settings' multi-stage descriptor of the
    // product id (looked up each time); null without either.
    const settings::MultyStageProductEconomyDescriptor* Descriptor() const;
    int TotalStages() const;
    // The stages the save records as bought.
    int PurchasedStages() const;

    // The price of the stage under way (index PurchasedStages); empty when every stage is bought.
    const std::vector<settings::ResourceSet>& ResourceSets() override;
    bool IsBlueprintRequired() override { return false; }
    bool IsFull() override;
    // One more stage bought.
    void MarkPurchased() override;
    // Forgets the price, empties the storage and drops the counters and the progress view, so the next
    // enable shows the next stage's price.
    void ResetState();

    void SetDescriptor(std::optional<settings::MultyStageProductEconomyDescriptor> descriptor) {
        _descriptor = std::move(descriptor);
    }

private:
    std::optional<settings::MultyStageProductEconomyDescriptor> _descriptor;
    std::optional<std::vector<settings::ResourceSet>> _resourceSets;

public:
    WF_SERIALIZABLE_DERIVED(MultyStageResourceReceiver, LimitedResourceReceiverBase,
                            WF_FIELD(_descriptor, ser::OmitNull()))
};

// The building that owns a multi-stage receiver.
class MultyStageUnlockableByResource : public Component {
public:
    MultyStageResourceReceiver* Receiver() const { return _resourceReceiver.Get(); }
    int PurchasedStages() const;
    const std::vector<Ref<MultyStageProductPartBase>>& Parts() const { return _parts; }
    const std::vector<Ref<MultyStageBuildingAction>>& Actions() const { return _actions; }

    // Shows the parts for the stages bought; switches the receiver off and, while stages remain, on
    // again after the delay (its enable then makes the counters of the next price).
    void UpdateState();
    // A deposit into the stage under way; the parts follow deposits until the stage holds anything.
    void OnResourceReceived();
    // The stage is paid: counted, the receiver reset for the next one, the parts updated, the actions run.
    void OnResourceReceiverFull();
    void ExecuteActions();
    void SetReceiverActive(bool value);

    // For buildings built in code (before they enable).
    void Setup(MultyStageResourceReceiver* receiver, std::vector<Ref<MultyStageProductPartBase>> parts,
               std::vector<Ref<MultyStageBuildingAction>> actions, float delay = 1.0f) {
        _resourceReceiver.Reset(receiver);
        _parts = std::move(parts);
        _actions = std::move(actions);
        _delay = delay;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void UpdateParts();

    Ref<MultyStageResourceReceiver> _resourceReceiver;
    float _delay = 1.0f;
    std::vector<Ref<MultyStageProductPartBase>> _parts;
    std::vector<Ref<MultyStageBuildingAction>> _actions;
    EventConnection _full;
    EventConnection _resourceReceived;

public:
    WF_SERIALIZABLE(MultyStageUnlockableByResource, WF_FIELD(_resourceReceiver), WF_FIELD(_delay),
                    WF_FIELD(_parts), WF_FIELD(_actions))
};

}  // namespace wf::economy
