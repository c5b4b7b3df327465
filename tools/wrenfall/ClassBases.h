#pragma once
// The watchers ask every kind they follow (a couple of hundred) of every class of component they meet, and
// nearly every answer is no. ComponentAs keeps each answer per class, but works out the first one by
// dynamic_cast, which walks the class's bases comparing type names: a level that brings a few hundred
// classes then costs tens of thousands of such walks. Here a class's bases are listed once, by the hashes of
// their names, and a kind whose hash none of them has is surely not one of them: only the others are cast.
// Main thread only.

#include <cstddef>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"

namespace wf::tools {

namespace class_bases {

// Whether the class of type may have the class whose type_info::hash_code() is kind among its bases (or
// be it): false only when it surely has not.
bool MayBe(const std::type_info& type, std::size_t kind);

template <class T>
std::size_t KindHash() {
    static const std::size_t hash = typeid(std::remove_cv_t<T>).hash_code();
    return hash;
}

}  // namespace class_bases

// What ComponentAs<T>(component) gives; a class that is surely no T is told so without a cast, and the
// answer kept with the class's others.
template <class T>
T* KindAs(Component* component) {
    if (!component) return nullptr;
    const int id = component_cast::TypeId<T>();
    if (id < component_cast::CastTable::kChunks * component_cast::CastTable::kChunkSize) {
        component_cast::CastTable& table = component->Casts();
        const std::int32_t answer = table.Get(id);
        if (answer == component_cast::kNotTarget) return nullptr;
        if (answer == 0 && !class_bases::MayBe(typeid(*component), class_bases::KindHash<T>())) {
            table.Set(id, component_cast::kNotTarget);
            return nullptr;
        }
    }
    return ComponentAs<T>(component);
}

}  // namespace wf::tools
