#pragma once
// The common view of every factory, as the factory manager and authoring tools see it.

#include <functional>
#include <vector>

#include "scene/factories/IBaseFactoryProduct.h"

namespace wf::scene {

class IBaseFactory {
public:
    virtual ~IBaseFactory() = default;
    // Returns every product handed out and not yet returned, newest first.
    virtual void ReturnAllProducts() = 0;
    // Template refresh for authoring tools: the products are the candidate templates, in enumeration order.
    virtual void UpdateFactoryProducts(const std::vector<IBaseFactoryProduct*>& products) = 0;
    // Calls the action with each template object.
    virtual void ProcessFactoryProducts(const std::function<void(IBaseFactoryProduct*)>& action) = 0;
};

}  // namespace wf::scene
