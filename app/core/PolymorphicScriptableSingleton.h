#pragma once
// A data asset that exists once per abstraction, served by whichever implementation the game asks for
// first: PolymorphicScriptableSingleton<IToolsAssets>::GetInstance<NimboToolsAssets>(). Assets are
// described types read from built-in JSON resources. A request for another implementation than the
// cached one answers null without looking. Main thread only.

#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/core/PolymorphicSingletonUtils.h"
#include "app/core/SingletonSearch.h"
#include "app/core/SingletonSlot.h"
#include "app/host/AppHost.h"
#include "app/host/ServiceContainer.h"

namespace wf::app {

template <class TAbstraction>
class PolymorphicScriptableSingleton
    : public SingletonSlot<PolymorphicScriptableSingleton<TAbstraction>, TAbstraction> {
    using Slot = SingletonSlot<PolymorphicScriptableSingleton<TAbstraction>, TAbstraction>;
    using Slot::_instance;

public:
    // The resource named after TImplementation's simple name; when it is absent and allowCreate, a new
    // default TImplementation held in memory.
    template <class TImplementation>
    static std::shared_ptr<TImplementation> GetInstance(bool allowCreate = true, bool allowNull = false) {
        if (_instance) return Cached<TImplementation>();
        auto asset = LoadResourceObject<TImplementation>(SimpleTypeName<TImplementation>());
        if (!asset && allowCreate) asset = std::make_shared<TImplementation>();
        return Store(std::move(asset), allowNull);
    }

    // The factory's result (a std::shared_ptr<TImplementation>).
    template <class TImplementation, class Factory>
    static std::shared_ptr<TImplementation> GetInstance(Factory&& factory, bool allowNull = false) {
        if (_instance) return Cached<TImplementation>();
        std::shared_ptr<TImplementation> created = std::forward<Factory>(factory)();
        return Store(std::move(created), allowNull);
    }

    // The resource at resourcesPath itself.
    template <class TImplementation>
    static std::shared_ptr<TImplementation> GetInstanceFromResources(std::string_view resourcesPath,
                                                                     bool allowNull = false) {
        if (_instance) return Cached<TImplementation>();
        return Store(LoadResourceObject<TImplementation>(resourcesPath), allowNull);
    }

    // The service of that type from the application host's container.
    template <class TImplementation>
    static std::shared_ptr<TImplementation> GetInstanceFromServiceContainer(bool allowNull = false) {
        if (_instance) return Cached<TImplementation>();
        return Store(GetService<TImplementation>(AppHost::ServiceContainer()), allowNull);
    }

private:
    template <class TImplementation>
    static std::shared_ptr<TImplementation> Cached() {
        if constexpr (std::is_same_v<TImplementation, TAbstraction>)
            return _instance;
        else
            return std::dynamic_pointer_cast<TImplementation>(_instance);
    }

    template <class TImplementation>
    static std::shared_ptr<TImplementation> Store(std::shared_ptr<TImplementation> instance, bool allowNull) {
        PolymorphicSingletonUtils::AssertInstanceExists<TImplementation>(instance, allowNull);
        _instance = instance;
        return instance;
    }
};

}  // namespace wf::app
