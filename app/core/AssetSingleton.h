#pragma once
// A data asset that exists once, read from the built-in JSON resource named after the type's simple
// name: derive `class BuildInfoData : public AssetSingleton<BuildInfoData>` (a described type, see
// engine/serialization/Describe.h) and reach it through BuildInfoData::Instance(). Main thread only.

#include <memory>

#include "app/core/SingletonSearch.h"

namespace wf::app {

template <class T>
class AssetSingleton {
public:
    // The cached asset, loaded when none is cached; null (and asked again next time) when the resource
    // is missing or unreadable.
    static T* Instance() {
        if (!_instance) _instance = LoadResourceObject<T>(SimpleTypeName<T>());
        return _instance.get();
    }

    // Drops the cached asset, as destroying the asset would; the next Instance() loads it again.
    static void DestroyInstance() { _instance.reset(); }

protected:
    AssetSingleton() = default;

private:
    static inline std::shared_ptr<T> _instance;
};

}  // namespace wf::app
