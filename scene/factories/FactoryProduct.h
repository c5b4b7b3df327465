#pragma once
// The product of a plain factory (buttons, icons, popups, counters, characters...).

#include "scene/factories/BaseFactoryProduct.h"

namespace wf::scene {

class FactoryProduct : public BaseFactoryProduct<FactoryProduct> {
public:
    FactoryProduct() = default;
};

}  // namespace wf::scene
