#pragma once
// The product of a multi-template factory: remembers which template object (by position) it was copied
// from, so that it goes back to that variant's pool.

#include "engine/serialization/Describe.h"
#include "scene/factories/BaseFactoryProduct.h"

namespace wf::scene {

class MultyFactoryProduct : public BaseFactoryProduct<MultyFactoryProduct> {
public:
    MultyFactoryProduct() = default;

    int Index() const { return _index; }
    void SetIndex(int index) { _index = index; }

private:
    int _index = 0;

    WF_SERIALIZABLE(MultyFactoryProduct, WF_PROPERTY("Index", Index, SetIndex))
};

}  // namespace wf::scene
