#pragma once
// The cached instance behind the singleton facades (ServiceSingleton, PolymorphicSingleton,
// AssetSingleton, PolymorphicScriptableSingleton) and its reset. Facade is the facade's own type, so
// that two facades over the same T keep separate instances. Main thread only.

#include <memory>

namespace wf::app {

template <class Facade, class T>
class SingletonSlot {
public:
    // Tests only: empties the slot, so that the next request looks again. The program never does.
    static void ResetForTests() { _instance.reset(); }

protected:
    SingletonSlot() = default;

    static inline std::shared_ptr<T> _instance;
};

}  // namespace wf::app
