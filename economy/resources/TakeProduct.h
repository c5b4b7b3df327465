#pragma once
// A product from the scene's factory of its kind for a creator function: none, with an error logged,
// when the loaded scenes hold no such factory or it cannot make the product (a key without a template).

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene/ComponentRegistry.h"
#include "engine/system/Log.h"

namespace wf::economy {

template <class TFactory, class... Key>
auto* TakeProduct(std::string_view operation, const Key&... key) {
    TFactory* factory = TFactory::Instance();
    using Product = std::remove_pointer_t<decltype(factory->Create(key...))>;
    if (!factory) {
        Debug::LogError(std::string(operation) + ": there is no " + ComponentRegistry::NameOf<TFactory>() +
                        " on the loaded scenes.");
        return static_cast<Product*>(nullptr);
    }
    try {
        return factory->Create(key...);
    } catch (const std::exception& e) {
        // The factory has already named the missing template.
        Debug::LogException(e);
        return static_cast<Product*>(nullptr);
    }
}

}  // namespace wf::economy
