/*
 * Takes a blueprint view from its factory and sends it from one holder to another. Create picks
 * the template key with the factory's own list of types, lets TakeProduct fetch the product and
 * passes both holders to Initialize, which starts the flight. The component registrations and the
 * explicit instantiations that the header declares extern follow at the end.
 */
#include "economy/pickups/BlueprintResourceView.h"

#include "economy/resources/TakeProduct.h"
#include "engine/scene/ComponentRegistration.h"
#include "scene/resources/BlueprintResource.h"

namespace wf::economy {

BlueprintResourceView* BlueprintResourceView::Create(const std::string& id, IResourceHolder& sender,
                                                     IResourceHolder& receiver, settings::IconType iconType) {
    BlueprintResourceViewFactory* factory = BlueprintResourceViewFactory::Instance();
    // The key depends on which templates the factory has, so the factory is looked up first.
    // Without one the default key merely gives TakeProduct something to ask for, and the call ends
    // in null.
    const std::string key =
        factory
            ? scene::BlueprintFactoryKey(factory->Types(), id, iconType == settings::IconType::QuestBlueprint)
            : scene::BlueprintResource::Default;
    BlueprintResourceView* view =
        TakeProduct<BlueprintResourceViewFactory>("BlueprintResourceView.Create", key);
    if (!view) return nullptr;
    view->Initialize(sender, receiver);
    return view;
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::BlueprintResourceView, "BlueprintResourceView");

WF_COMPONENT(wf::economy::BlueprintResourceViewFactory, "BlueprintResourceViewFactory");

// Instantiating TypedFactory does not instantiate the members of its base class, so FactoryBase
// needs a line of its own.
template class wf::scene::FactoryBase<wf::economy::BlueprintResourceViewFactory,
                                      wf::economy::BlueprintResourceViewFactory::Product>;
template class wf::scene::TypedFactory<wf::economy::BlueprintResourceViewFactory,
                                       wf::economy::BlueprintResourceViewFactory::Product,
                                       wf::economy::BlueprintResourceViewFactory::Key>;
