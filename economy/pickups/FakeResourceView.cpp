/*
 * Takes a view of the asked type from its factory and starts its flight between two holders. The
 * type itself is the template key, so Create has nothing to work out before TakeProduct.
 */
#include "economy/pickups/FakeResourceView.h"

#include "economy/resources/TakeProduct.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::economy {

FakeResourceView* FakeResourceView::Create(scene::FakeResourceType type, IResourceHolder& sender,
                                           IResourceHolder& receiver) {
    FakeResourceView* view = TakeProduct<FakeResourceViewFactory>("FakeResourceView.Create", type);
    // Nothing is initialized without a product, so callers have to expect null.
    if (!view) return nullptr;
    view->Initialize(sender, receiver);
    return view;
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::FakeResourceView, "FakeResourceView");

WF_COMPONENT(wf::economy::FakeResourceViewFactory, "FakeResourceViewFactory");

// Both instantiations have to name the same arguments as the extern declarations in the header, or
// users of the factory would not link.
template class wf::scene::FactoryBase<wf::economy::FakeResourceViewFactory,
                                      wf::economy::FakeResourceViewFactory::Product>;
template class wf::scene::TypedFactory<wf::economy::FakeResourceViewFactory,
                                       wf::economy::FakeResourceViewFactory::Product,
                                       wf::economy::FakeResourceViewFactory::Key>;
