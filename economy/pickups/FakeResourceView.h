#pragma once
// A view that only shows something that is not a resource (a pack, a backpack, a pet…) hopping from a
// sender to a receiver. Made by FakeResourceViewFactory, keyed by FakeResourceType.

#include "economy/views/BaseResourceView.h"
#include "scene/factories/TypedFactory.h"
#include "scene/resources/FakeResourceType.h"

namespace wf::economy {

class FakeResourceView : public BaseResourceView<scene::FakeResourceType> {
public:
    // A view of the type from the factory, already flying; none, with an error logged, without a factory
    // or a template.
    static FakeResourceView* Create(scene::FakeResourceType type, IResourceHolder& sender,
                                    IResourceHolder& receiver);

    using ViewBase = BaseResourceView<scene::FakeResourceType>;
    WF_SERIALIZABLE_BASES(FakeResourceView, ViewBase)
};

class FakeResourceViewFactory
    : public scene::TypedFactory<FakeResourceViewFactory, FakeResourceView, scene::FakeResourceType> {
public:
    using FactoryType =
        scene::TypedFactory<FakeResourceViewFactory, FakeResourceView, scene::FakeResourceType>;
    WF_SERIALIZABLE_BASES(FakeResourceViewFactory, FactoryType)
};

}  // namespace wf::economy

// The factory is compiled once, in its source, not in every file that creates or returns its products.
extern template class wf::scene::FactoryBase<wf::economy::FakeResourceViewFactory,
                                             wf::economy::FakeResourceViewFactory::Product>;
extern template class wf::scene::TypedFactory<wf::economy::FakeResourceViewFactory,
                                              wf::economy::FakeResourceViewFactory::Product,
                                              wf::economy::FakeResourceViewFactory::Key>;
