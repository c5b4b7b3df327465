#pragma once
// A product that carries its key: set by the designer on the template object ("_type") and so copied
// into every product. A product class may override Type() to compute its key; factories always ask it.

#include "engine/serialization/Describe.h"
#include "scene/factories/BaseFactoryProduct.h"

namespace wf::scene {

template <class T>
class TypedFactoryProduct : public BaseFactoryProduct<TypedFactoryProduct<T>> {
public:
    using KeyType = T;

    virtual T Type() const { return _type; }
    // For templates set up in code.
    void SetType(T type) { _type = std::move(type); }

protected:
    TypedFactoryProduct() = default;

    T _type{};

    WF_SERIALIZABLE(TypedFactoryProduct, WF_FIELD(_type))
};

}  // namespace wf::scene
