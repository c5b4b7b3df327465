#pragma once
// A plain object that exists once per abstraction, served by whichever implementation the game asks
// for first: PolymorphicSingleton<IFoo>::GetInstance<Foo>(). The slot lives for the process; a request
// for another implementation than the cached one answers null. Main thread only.

#include <memory>
#include <type_traits>
#include <utility>

#include "app/core/PolymorphicSingletonUtils.h"
#include "app/core/SingletonSearch.h"
#include "app/core/SingletonSlot.h"
#include "app/host/AppHost.h"
#include "app/host/ServiceContainer.h"

namespace wf::app {

template <class TAbstraction>
class PolymorphicSingleton : public SingletonSlot<PolymorphicSingleton<TAbstraction>, TAbstraction> {
    using Slot = SingletonSlot<PolymorphicSingleton<TAbstraction>, TAbstraction>;
    using Slot::_instance;

public:
    // A new TImplementation from its parameterless constructor.
    template <class TImplementation>
    static std::shared_ptr<TImplementation> GetInstance() {
        if (_instance) return Cached<TImplementation>();
        auto created = std::make_shared<TImplementation>();
        _instance = created;
        return created;
    }

    // The factory's result (a std::shared_ptr<TImplementation>); null fails unless allowNull.
    template <class TImplementation, class Factory>
    static std::shared_ptr<TImplementation> GetInstance(Factory&& factory, bool allowNull = false) {
        if (_instance) return Cached<TImplementation>();
        std::shared_ptr<TImplementation> created = std::forward<Factory>(factory)();
        return Store(std::move(created), allowNull);
    }

    // The service of that type from the application host's container; null fails unless allowNull.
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
