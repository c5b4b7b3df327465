#pragma once
// The plain factory of one template object: Create(parent) hands out a pooled product (the one returned
// longest ago) or a new copy of the template.

#include <functional>
#include <string>
#include <vector>

#include "engine/system/Log.h"
#include "scene/factories/FactoryBase.h"
#include "scene/factories/FactoryProduct.h"

namespace wf::scene {

template <class TFactory, class TProduct>
class Factory : public FactoryBase<TFactory, TProduct> {
    using Base = FactoryBase<TFactory, TProduct>;

public:
    // Hands out a product under parent (the factory's own object when none). A reused product keeps the
    // world placement and state it had when returned; a new one takes the template's local placement.
    // Throws std::invalid_argument when a copy is needed and there is no template object.
    TProduct* Create(Transform* parent = nullptr) {
        parent = this->ResolveParent(parent);
        TProduct* product = nullptr;
        if (!this->DontUsePool()) product = TakePooled();
        if (product)
            this->Reactivate(*product, parent);
        else
            product = this->CreateProduct(_template.Get(), parent);
        this->AttachReturnHandler(*product);
        this->AddProduct(*product);
        return product;
    }

    TProduct* TemplateObject() const { return _template.Get(); }
    // For factories set up in code; designers set "template" on the component.
    void SetTemplate(TProduct* templateObject) { _template.Reset(templateObject); }
    // Returned products waiting for reuse, oldest first.
    const std::vector<Ref<TProduct>>& Pool() const { return _pool; }

    void UnsubscribeProduct(TProduct& product) override { this->DetachReturnHandler(product); }

    // Authoring tools: every member that is a TProduct becomes the template in turn (the last one stays).
    void UpdateFactoryProducts(const std::vector<IBaseFactoryProduct*>& products) override {
        std::vector<std::string> names;
        for (IBaseFactoryProduct* candidate : products) {
            auto* product = dynamic_cast<TProduct*>(candidate);
            if (!product) continue;
            _template.Reset(product);
            names.push_back(product->gameObject()->Name());
        }
        if (names.empty()) {
            Debug::LogError("Have no prefabs for " + FactoryTypeName<TProduct>() + " factory.");
        } else if (names.size() > 1) {
            std::string joined;
            for (std::size_t i = 0; i < names.size(); ++i) joined += (i ? ", " : "") + names[i];
            Debug::LogError("Have several prefabs for " + FactoryTypeName<TProduct>() +
                            " factory: " + joined);
        }
    }
    void ProcessFactoryProducts(const std::function<void(IBaseFactoryProduct*)>& action) override {
        action(_template.Get());
    }

protected:
    void PoolProduct(TProduct& product) override { _pool.emplace_back(&product); }

private:
    // The oldest pooled product that still exists, taken out of the pool; entries whose objects were
    // destroyed (with the parent they were left under) are dropped on the way.
    TProduct* TakePooled() {
        while (!_pool.empty()) {
            Ref<TProduct> front = _pool.front();
            _pool.erase(_pool.begin());
            if (front) return front.Get();
            this->ForgetDestroyedPooled();
        }
        return nullptr;
    }

    Ref<TProduct> _template;
    std::vector<Ref<TProduct>> _pool;

    WF_SERIALIZABLE_DERIVED(Factory, Base, WF_MEMBER("template", _template))
};

}  // namespace wf::scene
