#pragma once
// Returns the products of several factories at once: the factories are the components on the manager's
// own object (not its children), collected when the manager is created, in component order.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "scene/factories/IBaseFactory.h"

namespace wf::scene {

class FactoryManager : public Component {
public:
    // The first FactoryManager on an active object of the loaded scenes, cached while it exists.
    static FactoryManager* Instance();

    // ReturnAllProducts of each collected factory that still exists, in component order.
    void ReturnAllProducts();
    // How many factories were collected.
    std::size_t FactoryCount() const { return _factories.size(); }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    struct Entry {
        Ref<Component> component;
        IBaseFactory* factory = nullptr;
    };

    static inline Ref<FactoryManager> _instance;
    std::vector<Entry> _factories;
};

}  // namespace wf::scene
