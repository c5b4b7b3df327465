#pragma once
// The base of everything a factory makes. Destroy() does not destroy: it stops the product's tweens and
// raises ReturnedToFactory, whose first handler is the factory that handed the product out (it pools or
// destroys it). A product that no factory made (placed in a scene by hand, or already returned) only has
// its tweens stopped.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tweening.h"
#include "scene/factories/IBaseFactoryProduct.h"

namespace wf::scene {

template <class T>
class BaseFactoryProduct : public Component, public IBaseFactoryProduct {
public:
    // Raised with the product when it goes back to its factory; handlers run in the order they attached.
    Event<T&> ReturnedToFactory;

    // Stops every tween whose target or id is this product (without completing it), then raises
    // ReturnedToFactory when it has handlers. Subclasses tidy up and then call this.
    void Destroy() override {
        Tweening::Kill(TweenId(this));
        if (ReturnedToFactory.HasHandlers()) ReturnedToFactory.Invoke(static_cast<T&>(*this));
    }

    // Returns the product after delay seconds of game time while its object is active, at once otherwise.
    // Deactivating the object stops the wait, so a product returned another way is not returned twice.
    void DestroyWithDelay(float delay) {
        if (gameObject() && gameObject()->ActiveInHierarchy())
            StartRoutine(DestroyWithDelayRoutine(delay));
        else
            Destroy();
    }

    // The routine DestroyWithDelay starts: waits delay seconds of game time, then calls Destroy().
    Routine DestroyWithDelayRoutine(float delay) {
        co_await WaitForSeconds{delay};
        Destroy();
    }

    GameObject* sceneObject() const override { return gameObject(); }

protected:
    BaseFactoryProduct() = default;
};

}  // namespace wf::scene
