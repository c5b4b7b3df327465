#pragma once
// A factory of one template object per key and one pool for all keys: Create(key, parent) hands out the
// pooled product of that key returned longest ago, or a new copy of the key's template object. Keys
// compare with their own ==; hashable keys are indexed by hash, others by a list.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/system/Log.h"
#include "scene/factories/FactoryBase.h"
#include "scene/factories/TypedFactoryProduct.h"

namespace wf::scene {

namespace detail {

template <class K>
concept HashableKey = requires(const K& key) {
    { std::hash<K>{}(key) } -> std::convertible_to<std::size_t>;
};

// Key to value, first insertion of a key kept.
template <class K, class V>
class FactoryKeyIndex {
public:
    void Reserve(std::size_t count) { _entries.reserve(count); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }
    void Add(const K& key, V value) {
        if constexpr (HashableKey<K>)
            _entries.emplace(key, std::move(value));
        else
            _entries.emplace_back(key, std::move(value));
    }
    const V* Find(const K& key) const {
        if constexpr (HashableKey<K>) {
            auto it = _entries.find(key);
            return it == _entries.end() ? nullptr : &it->second;
        } else {
            for (const auto& [k, v] : _entries)
                if (k == key) return &v;
            return nullptr;
        }
    }

private:
    std::conditional_t<HashableKey<K>, std::unordered_map<K, V>, std::vector<std::pair<K, V>>> _entries;
};

}  // namespace detail

template <class TFactory, class TProduct, class TType>
class TypedFactory : public FactoryBase<TFactory, TProduct> {
    using Base = FactoryBase<TFactory, TProduct>;

public:
    using Key = TType;

    // The number of template objects (not of products).
    int ProductCount() const { return static_cast<int>(_templates.size()); }
    const std::vector<Ref<TProduct>>& Templates() const { return _templates; }
    // For factories set up in code; designers set "_templates". Seen only before the first use of the key
    // index and the key set, which are built once.
    void SetTemplates(std::vector<Ref<TProduct>> templates) { _templates = std::move(templates); }
    // Returned products of all keys waiting for reuse, oldest first.
    const std::vector<Ref<TProduct>>& Pool() const { return _pool; }

    // The keys of the template objects, in list order without repeats; built on the first call and kept.
    const std::vector<TType>& Types() {
        if (!_types) {
            _types.emplace();
            for (const Ref<TProduct>& templateObject : _templates) {
                if (!templateObject) continue;
                TType key = templateObject->Type();
                if (std::find(_types->begin(), _types->end(), key) == _types->end()) _types->push_back(key);
            }
        }
        return *_types;
    }

    // The template object of the key, or none. The first call builds the key index: the first template
    // object of a key wins, and every later one of the same key logs one error line.
    TProduct* GetTemplate(const TType& key) {
        if (!_templatesIndex) BuildIndex();
        const Ref<TProduct>* found = _templatesIndex->Find(key);
        return found ? found->Get() : nullptr;
    }

    // Hands out a product of the key under parent (the factory's own object when none). A pooled product
    // of another key is never used. Throws std::invalid_argument when a copy is needed and the key has no
    // template object (after logging "Factory {0} has no prefab with index {1}" when pooling is on).
    virtual TProduct* Create(const TType& key, Transform* parent = nullptr) {
        TProduct* templateObject = GetTemplate(key);
        parent = this->ResolveParent(parent);
        TProduct* product = nullptr;
        if (this->DontUsePool()) {
            product = this->CreateProduct(templateObject, parent);
        } else {
            product = TakePooled(key);
            if (product) {
                this->Reactivate(*product, parent);
            } else {
                if (!templateObject)
                    Debug::LogError("Factory " + FactoryTypeName<TFactory>() + " has no prefab with index " +
                                    FactoryKeyText(key));
                product = this->CreateProduct(templateObject, parent);
            }
        }
        this->AttachReturnHandler(*product);
        this->AddProduct(*product);
        return product;
    }

    void UnsubscribeProduct(TProduct& product) override { this->DetachReturnHandler(product); }

    // Authoring tools: the members that are TProducts become the template list (duplicates logged, kept).
    void UpdateFactoryProducts(const std::vector<IBaseFactoryProduct*>& products) override {
        _templates.clear();
        std::vector<TType> seen;
        for (IBaseFactoryProduct* candidate : products) {
            auto* product = dynamic_cast<TProduct*>(candidate);
            if (!product) continue;
            TType key = product->Type();
            if (std::find(seen.begin(), seen.end(), key) != seen.end())
                Debug::LogError("Prefab " + product->gameObject()->Name() + " type " + FactoryKeyText(key) +
                                " duplication for " + FactoryTypeName<TProduct>() + " factory.");
            seen.push_back(key);
            _templates.emplace_back(product);
        }
    }
    void ProcessFactoryProducts(const std::function<void(IBaseFactoryProduct*)>& action) override {
        for (const Ref<TProduct>& templateObject : _templates) action(templateObject.Get());
    }

    // Authoring checks of the template list; nothing to do in the game.
    void LogDuplicatesInternal() {}
    void RemoveDuplicatesInternal() {}

protected:
    void PoolProduct(TProduct& product) override { _pool.emplace_back(&product); }

private:
    void BuildIndex() {
        _templatesIndex.emplace();
        _templatesIndex->Reserve(_templates.size());
        for (const Ref<TProduct>& templateObject : _templates) {
            if (!templateObject) continue;  // an empty entry has no key to index
            TType key = templateObject->Type();
            if (_templatesIndex->Contains(key)) {
                Debug::LogError("Factory '" + FactoryTypeName<TFactory>() + "' already has item with type '" +
                                FactoryKeyText(key) + "'");
                continue;
            }
            _templatesIndex->Add(key, templateObject);
        }
    }

    TProduct* TakePooled(const TType& key) { return this->TakePooledOfType(_pool, key); }

    std::vector<Ref<TProduct>> _templates;
    std::vector<Ref<TProduct>> _pool;
    std::optional<std::vector<TType>> _types;
    std::optional<detail::FactoryKeyIndex<TType, Ref<TProduct>>> _templatesIndex;

    WF_SERIALIZABLE_DERIVED(TypedFactory, Base, WF_FIELD(_templates))
};

}  // namespace wf::scene
