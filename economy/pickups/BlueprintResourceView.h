#pragma once
// The blueprint that flies from the hero to a building site when the site takes it. Made by
// BlueprintResourceViewFactory, keyed like the blueprint pick-ups: "Quest" for quest blueprints, else the
// blueprint's id when a template has it, else "Default".

#include <string>

#include "economy/views/BaseResourceView.h"
#include "scene/factories/TypedFactory.h"
#include "settings/ResourceViewSettings.h"

namespace wf::economy {

class BlueprintResourceView : public BaseResourceView<std::string> {
public:
    // A view of the blueprint from the factory, already flying; none, with an error logged, without a
    // factory or a template for its key.
    static BlueprintResourceView* Create(const std::string& id, IResourceHolder& sender,
                                         IResourceHolder& receiver, settings::IconType iconType);

    using ViewBase = BaseResourceView<std::string>;
    WF_SERIALIZABLE_BASES(BlueprintResourceView, ViewBase)
};

class BlueprintResourceViewFactory
    : public scene::TypedFactory<BlueprintResourceViewFactory, BlueprintResourceView, std::string> {
public:
    // Authoring checks of the template list; nothing to do in the game.
    void LogDuplicates() { LogDuplicatesInternal(); }
    void RemoveDuplicates() { RemoveDuplicatesInternal(); }

    using FactoryType = scene::TypedFactory<BlueprintResourceViewFactory, BlueprintResourceView, std::string>;
    WF_SERIALIZABLE_BASES(BlueprintResourceViewFactory, FactoryType)
};

}  // namespace wf::economy

// The factory is compiled once, in its source, not in every file that creates or returns its products.
extern template class wf::scene::FactoryBase<wf::economy::BlueprintResourceViewFactory,
                                             wf::economy::BlueprintResourceViewFactory::Product>;
extern template class wf::scene::TypedFactory<wf::economy::BlueprintResourceViewFactory,
                                              wf::economy::BlueprintResourceViewFactory::Product,
                                              wf::economy::BlueprintResourceViewFactory::Key>;
