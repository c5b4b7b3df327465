#pragma once
// The common base of every factory: a component that hands out products (copies of template objects),
// takes them back through their ReturnedToFactory event and pools them for reuse (or destroys them when
// pooling is off). Each concrete factory class is reached through its static Instance(), the first one
// on an active object of the loaded scenes; there is no registration step.
//
//   class ProjectilesFactory : public TypedFactory<ProjectilesFactory, Projectile, BulletType> { ... };
//   Projectile* p = ProjectilesFactory::Instance()->Create(BulletType::Arrow, nullptr);
//   ...
//   p->Destroy();   // back to the pool, never destroyed by its user

#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "scene/factories/FactoryNames.h"
#include "scene/factories/FactoryPoolType.h"
#include "scene/factories/IBaseFactory.h"

namespace wf::scene {

template <class TFactory, class TProduct>
class FactoryBase : public Component, public IBaseFactory {
public:
    using Product = TProduct;

    // The factory of this concrete class: the cached one while it exists, else the first one on an active
    // object of the loaded scenes (cached again; none when there is none).
    // A level without one is not searched again for it until an object became active.
    static TFactory* Instance() { return FindObjectOfTypeCached(_instance, _searchedAt); }

    // Products handed out and not yet returned, in the order they were handed out.
    const std::vector<Ref<TProduct>>& ActiveProducts() const { return _activeProducts; }
    // Under Unloadable: exactly the products waiting in the pool. Empty otherwise.
    const std::vector<Ref<TProduct>>& ProductsToUnload() const { return _productsToUnload; }
    bool DontUsePool() const { return _pullType == FactoryPoolType::Disabled; }
    FactoryPoolType PullType() const { return _pullType; }
    // For factories set up in code; designers set it on the component.
    void SetPullType(FactoryPoolType type) { _pullType = type; }

    // Returns every active product, newest first. The walk's length is fixed when it begins, so a product
    // handed out meanwhile (by a handler reacting to a return) stays out.
    void ReturnAllProducts() override {
        for (int i = static_cast<int>(_activeProducts.size()) - 1; i >= 0; --i) {
            if (i >= static_cast<int>(_activeProducts.size())) continue;
            Ref<TProduct> product = _activeProducts[static_cast<std::size_t>(i)];
            if (!product) {
                // Destroyed while handed out (with the parent it was under): nothing to return.
                _activeProducts.erase(_activeProducts.begin() + i);
                continue;
            }
            product->Destroy();
        }
    }

protected:
    FactoryBase() = default;
    ~FactoryBase() override {
        // Normally done by the destroy hook; a factory that never awoke gets no hook.
        DetachAllReturnHandlers();
    }

    // Detaches this factory from its live active products; they live on without a factory (those under
    // the factory's own object go with it). A concrete factory with a destroy hook of its own calls this.
    void OnDestroy() override {
        std::vector<Ref<TProduct>> active = _activeProducts;
        for (auto& product : active)
            if (product) UnsubscribeProduct(*product);
    }

    // Detaches this factory's return handler from the product.
    virtual void UnsubscribeProduct(TProduct& product) = 0;
    // Puts a returned (already deactivated) product into the subclass's pool.
    virtual void PoolProduct(TProduct& product) = 0;

    void AddProduct(TProduct& product) {
        _activeProducts.emplace_back(&product);
        if (_pullType == FactoryPoolType::Unloadable) EraseFrom(_productsToUnload, &product);
    }
    void RemoveProduct(TProduct& product) {
        EraseFrom(_activeProducts, &product);
        if (_pullType == FactoryPoolType::Unloadable) _productsToUnload.emplace_back(&product);
    }
    // Forgets pooled entries whose objects were destroyed (with the parent they were left under).
    void ForgetDestroyedPooled() {
        std::erase_if(_productsToUnload, [](const Ref<TProduct>& p) { return !p; });
    }

    // For factories whose products carry a key: the pooled product of the key returned longest ago, taken
    // out of the pool; entries whose objects were destroyed are dropped on the way.
    template <class TKey>
    TProduct* TakePooledOfType(std::vector<Ref<TProduct>>& pool, const TKey& key) {
        for (std::size_t i = 0; i < pool.size();) {
            if (!pool[i]) {
                pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
                ForgetDestroyedPooled();
                continue;
            }
            if (pool[i]->Type() == key) {
                TProduct* product = pool[i].Get();
                pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
                return product;
            }
            ++i;
        }
        return nullptr;
    }

    // A copy of the template object under parent, keeping the template's local placement. Throws
    // std::invalid_argument ("The Object you want to instantiate is null.") for no template. A copy made
    // from an inactive template object is activated: a product is handed out active.
    TProduct* CreateProduct(const TProduct* templateObject, Transform* parent) {
        if (IsNull(templateObject))
            throw std::invalid_argument("The Object you want to instantiate is null.");
        const GameObject* original = templateObject->gameObject();
        std::size_t position = 0;
        for (TProduct* candidate : original->template GetComponents<TProduct>()) {
            if (candidate == templateObject) break;
            ++position;
        }
        GameObject* clone = Instantiate(original, parent);
        std::vector<TProduct*> copies = clone->template GetComponents<TProduct>();
        if (position >= copies.size()) {
            Object::Destroy(clone);
            throw std::logic_error("Factory " + FactoryTypeName<TFactory>() + ": the product component of '" +
                                   original->Name() + "' is not registered, so its copy has none.");
        }
        if (!clone->ActiveSelf()) clone->SetActive(true);
        return copies[position];
    }
    // Destroys the product's scene object (gone at the end of the frame).
    void DestroyProduct(TProduct& product) { Object::Destroy(product.gameObject()); }

    // The parent a request uses: the given one while it exists, else the factory's own transform.
    Transform* ResolveParent(Transform* parent) { return IsNull(parent) ? &GetTransform() : parent; }
    // Puts a pooled product back into play: activated first (its enable hooks run under its previous
    // parent), then moved under parent keeping its world position, rotation and scale.
    void Reactivate(TProduct& product, Transform* parent) {
        product.gameObject()->SetActive(true);
        product.GetTransform().SetParent(parent, true);
    }

    void AttachReturnHandler(TProduct& product) {
        DetachReturnHandler(product);
        _returnHandlers[&product] = product.ReturnedToFactory.Subscribe(
            [this](auto& returned) { OnProductReturned(static_cast<TProduct&>(returned)); });
    }
    void DetachReturnHandler(TProduct& product) {
        auto it = _returnHandlers.find(&product);
        if (it == _returnHandlers.end()) return;
        product.ReturnedToFactory.Unsubscribe(it->second);
        _returnHandlers.erase(it);
    }

private:
    // The return rule shared by every factory of the family.
    void OnProductReturned(TProduct& product) {
        RemoveProduct(product);
        if (DontUsePool()) {
            // The handler stays on the dying product; only the bookkeeping entry goes.
            _returnHandlers.erase(&product);
            DestroyProduct(product);
            return;
        }
        DetachReturnHandler(product);
        product.gameObject()->SetActive(false);
        PoolProduct(product);
    }

    void DetachAllReturnHandlers() {
        for (auto& product : _activeProducts)
            if (product) DetachReturnHandler(*product);
        _returnHandlers.clear();
    }

    static void EraseFrom(std::vector<Ref<TProduct>>& list, const TProduct* product) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->Get() == product) {
                list.erase(it);
                return;
            }
    }

    static inline Ref<TFactory> _instance;
    // The activation version of the last search that found none (0: none such).
    static inline std::uint64_t _searchedAt = 0;

    FactoryPoolType _pullType = FactoryPoolType::Default;
    std::vector<Ref<TProduct>> _activeProducts;
    std::vector<Ref<TProduct>> _productsToUnload;
    std::unordered_map<const TProduct*, SubscriptionId> _returnHandlers;

    WF_SERIALIZABLE(FactoryBase, WF_FIELD(_pullType))
};

}  // namespace wf::scene
