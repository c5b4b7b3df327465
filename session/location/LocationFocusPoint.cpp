#include "session/location/LocationFocusPoint.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::session {

bool LocationFocusPoint::IsAvailable() const {
    return GetGameObject().ActiveInHierarchy();
}

bool ResourceFactoryFocusPoint::IsAvailable() const {
    if (_isAlwaysAvailable) return true;
    for (const Ref<IFocusPointFactory>& factory : _factories) {
        if (factory && factory->GetGameObject().ActiveInHierarchy()) return true;
    }
    return false;
}

bool TradeShipFocusPoint::IsAvailable() const {
    if (_isAlwaysAvailable) return true;
    ITradePortOrderContainer* container = _tradePortOrderContainer.Get();
    // A point whose container is missing (designer data) has no delivery to wait for.
    if (!container) return LocationFocusPoint::IsAvailable();
    // The ship lies at its berth: the berth is in the scene (its ship bought) and no delivery of it runs.
    return !container->IsDeliveryActive() && container->GetGameObject().ActiveInHierarchy();
}

}  // namespace wf::session

WF_COMPONENT(wf::session::LocationFocusPoint, "LocationFocusPoint");

WF_COMPONENT(wf::session::ResourceFactoryFocusPoint, "ResourceFactoryFocusPoint");

WF_COMPONENT(wf::session::TradeShipFocusPoint, "TradeShipFocusPoint");
