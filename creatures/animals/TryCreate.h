#pragma once
// A factory's product of a key, or none when the factory has no template of that key (the factory logs
// it): a level that lacks a kind's template then goes without that animal instead of stopping the routine
// that asked for it.

#include <stdexcept>

#include "engine/scene/Transform.h"

namespace wf::creatures {

template <class TFactory, class TKey>
auto TryCreate(TFactory& factory, const TKey& key, Transform* parent = nullptr)
    -> decltype(factory.Create(key)) {
    try {
        return factory.Create(key, parent);
    } catch (const std::invalid_argument&) {
        return nullptr;
    }
}

}  // namespace wf::creatures
