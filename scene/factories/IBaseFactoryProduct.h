#pragma once
// The common view of everything a factory makes.

namespace wf {
class GameObject;
}

namespace wf::scene {

class IBaseFactoryProduct {
public:
    virtual ~IBaseFactoryProduct() = default;
    // The scene object that carries the product component.
    virtual GameObject* sceneObject() const = 0;
    // Hands the product back to its factory (or only stops its tweens when no factory made it).
    virtual void Destroy() = 0;
};

}  // namespace wf::scene
