#include "session/location/LocationFocusPoint.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"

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
    // A point whose container is missing (designer data) has no delivery to wait for.
    ITradePortOrderContainer* container = _tradePortOrderContainer.Get();
    if (container && container->IsDeliveryActive()) return false;
    return LocationFocusPoint::IsAvailable();
}

}  // namespace wf::session

WF_COMPONENT_REGISTRATION(wf::session::LocationFocusPoint);

WF_COMPONENT_REGISTRATION(wf::session::ResourceFactoryFocusPoint);

WF_COMPONENT_REGISTRATION(wf::session::TradeShipFocusPoint);
