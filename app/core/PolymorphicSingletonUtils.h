#pragma once
// The test every polymorphic singleton getter ends with: a missing instance fails with
// NullReferenceException("Failed to create singleton instance of <full name>.") unless null is allowed.

#include "app/core/SingletonSearch.h"
#include "engine/scene/Object.h"

namespace wf::app::PolymorphicSingletonUtils {

// Null test (plain objects and services).
template <class TImplementation, class P>
void AssertInstanceExists(const P& instance, bool allowNull) {
    if (!allowNull && !instance)
        throw NullReferenceException(SingletonCreationFailedMessage(ServiceType::Of<TImplementation>()));
}

// Aliveness test (engine objects): a destroyed object counts as missing.
template <class TImplementation>
void AssertEngineInstanceExists(const Object* instance, bool allowNull) {
    if (!allowNull && IsNull(instance))
        throw NullReferenceException(SingletonCreationFailedMessage(ServiceType::Of<TImplementation>()));
}

}  // namespace wf::app::PolymorphicSingletonUtils
