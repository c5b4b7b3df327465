#pragma once
// A pick-up that grants something other than a stored resource (a product pack, a backpack, a pet,
// experience, health, an ability charge); the granting subclasses live with what they grant. Made by
// FakeResourceFactory, keyed by FakeResourceType; it never hides by itself.

#include <string>

#include "engine/core/MathTypes.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "scene/effects/Vfx.h"
#include "scene/factories/TypedFactory.h"
#include "scene/resources/BaseResource.h"
#include "scene/resources/FakeResourceType.h"

namespace wf::scene {

class FakeResource : public BaseResource<FakeResourceType> {
public:
    // A pick-up of the type from the FakeResourceFactory (no parent), initialised at the position with
    // DontDestroy and an empty placement. None, with an error logged, when there is no factory or no
    // template of that type.
    static FakeResource* Create(FakeResourceType type, Vector3 position);
    // As Create, for the pick-up class T the type's template must be: none, with an error naming the
    // template and the kind that was expected, when the template is another class (the product goes back).
    template <class T>
    static T* CreateAs(FakeResourceType type, Vector3 position, const std::string& operation,
                       const std::string& kind) {
        FakeResource* made = Create(type, position);
        if (!made) return nullptr;
        auto* typed = dynamic_cast<T*>(made);
        if (!typed) {
            Debug::LogError(operation + ": the " + ser::NameOrNumber(type) + " template '" +
                            made->gameObject()->Name() + "' is not " + kind + ".");
            made->Destroy();
        }
        return typed;
    }

    // The base collect, then the glow (when set) stops.
    void Collect(ResourceCollector& collector) override;

    // Designer data for objects built in code.
    void SetVfxGlow(Vfx* glow) { _vfxGlow.Reset(glow); }

protected:
    // The one-shot "FxStars" effect at the target.
    void OnCollected(Transform* target) override;

private:
    // The glow around the pick-up; may be absent.
    Ref<Vfx> _vfxGlow;

public:
    using ResourceBase = BaseResource<FakeResourceType>;
    WF_SERIALIZABLE_DERIVED(FakeResource, ResourceBase, WF_FIELD(_vfxGlow))
};

class FakeResourceFactory : public TypedFactory<FakeResourceFactory, FakeResource, FakeResourceType> {
public:
    // Authoring checks of the template list; nothing to do in the game.
    void LogDuplicates() { LogDuplicatesInternal(); }
    void RemoveDuplicates() { RemoveDuplicatesInternal(); }

    using FactoryType = TypedFactory<FakeResourceFactory, FakeResource, FakeResourceType>;
    WF_SERIALIZABLE_BASES(FakeResourceFactory, FactoryType)
};

}  // namespace wf::scene

// The factory is compiled once, in its source, not in every file that creates or returns its products.
extern template class wf::scene::FactoryBase<wf::scene::FakeResourceFactory,
                                             wf::scene::FakeResourceFactory::Product>;
extern template class wf::scene::TypedFactory<wf::scene::FakeResourceFactory,
                                              wf::scene::FakeResourceFactory::Product,
                                              wf::scene::FakeResourceFactory::Key>;
