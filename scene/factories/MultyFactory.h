#pragma once
// The factory of interchangeable variants: each request draws one of the template objects uniformly and
// hands out a pooled product of that variant (returned longest ago) or a new copy of it. A pooled
// product of another variant is never used instead.

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/system/Log.h"
#include "scene/factories/FactoryBase.h"
#include "scene/factories/MultyFactoryProduct.h"

namespace wf::scene {

template <class TFactory, class TProduct>
class MultyFactory : public FactoryBase<TFactory, TProduct> {
    using Base = FactoryBase<TFactory, TProduct>;

public:
    // Hands out a product of a randomly drawn variant under parent (the factory's own object when none).
    // Throws std::out_of_range with no template objects, std::invalid_argument for an empty entry.
    TProduct* Create(Transform* parent = nullptr) {
        parent = this->ResolveParent(parent);
        int index = random.Next(static_cast<int>(templates.size()));
        const Ref<TProduct>& templateObject = templates.at(static_cast<std::size_t>(index));
        TProduct* product = nullptr;
        if (!this->DontUsePool()) product = TakePooled(index);
        if (product) {
            this->Reactivate(*product, parent);
        } else {
            product = this->CreateProduct(templateObject.Get(), parent);
            product->SetIndex(index);
        }
        this->AttachReturnHandler(*product);
        this->AddProduct(*product);
        return product;
    }

    const std::vector<Ref<TProduct>>& Templates() const { return templates; }
    // For factories set up in code; designers set "templates".
    void SetTemplates(std::vector<Ref<TProduct>> list) { templates = std::move(list); }
    // The pooled products of one variant, oldest first (empty when none was returned yet).
    std::vector<Ref<TProduct>> PoolOf(int index) const {
        auto it = pool.find(index);
        return it == pool.end() ? std::vector<Ref<TProduct>>{} : it->second;
    }
    // The generator of the variant draws (reseed it for repeatable runs).
    Rng& Generator() { return random; }

    void UnsubscribeProduct(TProduct& product) override { this->DetachReturnHandler(product); }

    // Authoring tools: the members that are TProducts become the template list (repeated indices logged).
    void UpdateFactoryProducts(const std::vector<IBaseFactoryProduct*>& products) override {
        templates.clear();
        std::vector<int> seen;
        for (IBaseFactoryProduct* candidate : products) {
            auto* product = dynamic_cast<TProduct*>(candidate);
            if (!product) continue;
            if (std::find(seen.begin(), seen.end(), product->Index()) != seen.end())
                Debug::LogError("Prefab " + product->gameObject()->Name() + " index duplication for " +
                                FactoryTypeName<TProduct>() + " factory.");
            seen.push_back(product->Index());
            templates.emplace_back(product);
        }
    }
    void ProcessFactoryProducts(const std::function<void(IBaseFactoryProduct*)>& action) override {
        for (const Ref<TProduct>& templateObject : templates) action(templateObject.Get());
    }

protected:
    void PoolProduct(TProduct& product) override { pool[product.Index()].emplace_back(&product); }

private:
    TProduct* TakePooled(int index) {
        auto it = pool.find(index);
        if (it == pool.end()) return nullptr;
        auto& list = it->second;
        while (!list.empty()) {
            Ref<TProduct> front = list.front();
            list.erase(list.begin());
            if (front) return front.Get();
            this->ForgetDestroyedPooled();
        }
        return nullptr;
    }

    std::vector<Ref<TProduct>> templates;
    std::map<int, std::vector<Ref<TProduct>>> pool;
    Rng random;

    WF_SERIALIZABLE_DERIVED(MultyFactory, Base, WF_FIELD(templates))
};

}  // namespace wf::scene
