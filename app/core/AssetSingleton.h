#pragma once
// A data asset that exists once, read from the built-in JSON resource named after the type's simple
// name: derive `class BuildInfoData : public AssetSingleton<BuildInfoData>` (a described type, see
// engine/serialization/Describe.h) and reach it through BuildInfoData::Instance(). Main thread only.

#include "app/core/SingletonSearch.h"
#include "app/core/SingletonSlot.h"

namespace wf::app {

template <class T>
class AssetSingleton : public SingletonSlot<AssetSingleton<T>, T> {
    using Slot = SingletonSlot<AssetSingleton<T>, T>;
    using Slot::_instance;

public:
    // The cached asset, loaded when none is cached; null (and asked again next time) when the resource
    // is missing or unreadable.
    static T* Instance() {
        if (!_instance) _instance = LoadResourceObject<T>(SimpleTypeName<T>());
        return _instance.get();
    }

protected:
    AssetSingleton() = default;
};

}  // namespace wf::app
