#pragma once
// Places of an island that guidance can point the player or the camera to. Each answers whether it is
// available now: a plain point while its object is active in the scene, a resource point while one of
// its factories is, a trade ship point while its berth's order container is in the scene and no delivery
// of it runs (either of the last two also when marked always available).

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "settings/SettingsEnums.h"

namespace wf::session {

// The processing factories (economy's BaseProcessingFactory) derive from this; a resource focus point only
// asks whether the factory's object is active.
class IFocusPointFactory : public Component {};

// The trade port's order container (economy's TradePortOrderContainer) derives from this.
class ITradePortOrderContainer : public Component {
public:
    // Whether the container's delivery runs (its _deliveryActive).
    virtual bool IsDeliveryActive() const = 0;
};

class LocationFocusPoint : public Component {
public:
    virtual bool IsAvailable() const;

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(LocationFocusPoint)
};

class ResourceFactoryFocusPoint : public LocationFocusPoint {
public:
    bool IsAvailable() const override;
    settings::ResourceType ResourceType() const { return _resourceType; }

    // Designer data for a point built in code.
    void SetAlwaysAvailable(bool value) { _isAlwaysAvailable = value; }
    void SetResourceType(settings::ResourceType type) { _resourceType = type; }
    std::vector<Ref<IFocusPointFactory>>& Factories() { return _factories; }

private:
    bool _isAlwaysAvailable = false;
    settings::ResourceType _resourceType{};
    std::vector<Ref<IFocusPointFactory>> _factories;

public:
    WF_SERIALIZABLE_DERIVED(ResourceFactoryFocusPoint, LocationFocusPoint, WF_FIELD(_isAlwaysAvailable),
                            WF_FIELD(_resourceType), WF_FIELD(_factories))
};

class TradeShipFocusPoint : public LocationFocusPoint {
public:
    bool IsAvailable() const override;

    void SetAlwaysAvailable(bool value) { _isAlwaysAvailable = value; }
    void SetOrderContainer(ITradePortOrderContainer* container) { _tradePortOrderContainer.Reset(container); }

private:
    bool _isAlwaysAvailable = false;
    Ref<ITradePortOrderContainer> _tradePortOrderContainer;

public:
    WF_SERIALIZABLE_DERIVED(TradeShipFocusPoint, LocationFocusPoint, WF_FIELD(_isAlwaysAvailable),
                            WF_FIELD(_tradePortOrderContainer))
};

}  // namespace wf::session
