#pragma once
// The factories of one scene object and its children, gathered once, so that scene wiring can take every
// product back at once (nothing in the game calls it on its own).

#include <optional>
#include <utility>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/serialization/Describe.h"
#include "scene/factories/IBaseFactory.h"

namespace wf::worldui {

class FactorySet : public app::Singleton<FactorySet> {
public:
    // Every factory on the object and its children (inactive ones too), gathered on the first call; those
    // destroyed since are left out.
    const std::vector<scene::IBaseFactory*>& Factories();
    // Takes back the products of every gathered factory that still exists.
    void ReturnAllProducts();

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::optional<std::vector<std::pair<Ref<Component>, scene::IBaseFactory*>>> _cached;
    std::vector<scene::IBaseFactory*> _factories;

public:
    WF_SERIALIZABLE(FactorySet)
};

}  // namespace wf::worldui
