#include "economy/pickups/FakeResourceView.h"

#include <stdexcept>

#include "engine/system/Log.h"

namespace wf::economy {

FakeResourceView* FakeResourceView::Create(scene::FakeResourceType type, IResourceHolder& sender,
                                           IResourceHolder& receiver) {
    FakeResourceViewFactory* factory = FakeResourceViewFactory::Instance();
    if (!factory) {
        Debug::LogError("FakeResourceView.Create: there is no FakeResourceViewFactory on the loaded scenes.");
        return nullptr;
    }
    FakeResourceView* view = nullptr;
    try {
        view = factory->Create(type, nullptr);
    } catch (const std::invalid_argument& e) {
        Debug::LogException(e);
        return nullptr;
    }
    view->Initialize(sender, receiver);
    return view;
}

}  // namespace wf::economy
