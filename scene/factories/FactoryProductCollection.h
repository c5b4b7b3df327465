#pragma once
// A list of products that forgets each product when it goes back to its factory.

#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"

namespace wf::scene {

template <class T>
class FactoryProductCollection {
public:
    FactoryProductCollection() = default;
    FactoryProductCollection(const FactoryProductCollection&) = delete;
    FactoryProductCollection& operator=(const FactoryProductCollection&) = delete;
    ~FactoryProductCollection() { Clear(); }

    // Attaches the collection's return handler, then appends the product (once; adding it again does
    // nothing).
    void Add(T& product) {
        if (_handlers.count(&product)) return;
        _handlers[&product] = product.ReturnedToFactory.Subscribe(
            [this](auto& returned) { OnReturned(static_cast<T&>(returned)); });
        _products.emplace_back(&product);
    }
    // Detaches the handler, then removes the product.
    void Remove(T& product) {
        Detach(product);
        for (auto it = _products.begin(); it != _products.end(); ++it)
            if (it->Get() == &product) {
                _products.erase(it);
                return;
            }
    }
    // Forgets every product (their handlers detached).
    void Clear() {
        for (auto& product : _products)
            if (product) Detach(*product);
        _handlers.clear();
        _products.clear();
    }

    const std::vector<Ref<T>>& Products() const { return _products; }
    std::size_t Count() const { return _products.size(); }

private:
    void OnReturned(T& product) { Remove(product); }
    void Detach(T& product) {
        auto it = _handlers.find(&product);
        if (it == _handlers.end()) return;
        product.ReturnedToFactory.Unsubscribe(it->second);
        _handlers.erase(it);
    }

    std::vector<Ref<T>> _products;
    std::unordered_map<const T*, SubscriptionId> _handlers;
};

}  // namespace wf::scene
