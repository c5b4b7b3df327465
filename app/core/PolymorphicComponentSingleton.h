#pragma once
// A scene component that exists once per abstraction, served by whichever implementation the game asks
// for first: PolymorphicComponentSingleton<IHudManager>::GetInstanceOnScene<HudManager>(). The slot
// reads empty once the cached component is destroyed (as a destroy hook would clear it), so the next
// request looks again. A request for another implementation than the cached one answers null without
// looking. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/core/PolymorphicSingletonUtils.h"
#include "app/core/SingletonSearch.h"
#include "app/host/AppHost.h"
#include "app/host/ServiceContainer.h"
#include "engine/scene/SceneDocument.h"

namespace wf::app {

template <class TAbstraction>
class PolymorphicComponentSingleton {
public:
    // Whether the slot holds a live component.
    static bool HasInstance() { return _object.Get() != nullptr; }

    // The first TImplementation in the loaded scenes; when there is none and allowCreate, a new
    // persistent object named after the type carrying a new TImplementation.
    template <class TImplementation>
    static TImplementation* GetInstance(bool allowCreate = true, bool allowNull = false) {
        if (HasInstance()) return Cached<TImplementation>();
        TImplementation* found = FindObjectOfType<TImplementation>();
        if (!found && allowCreate) {
            GameObject* host = GameObject::Create(SimpleTypeName<TImplementation>());
            SceneManager::DontDestroyOnLoad(host);
            found = host->AddComponent<TImplementation>();
        }
        return Store(found, allowNull);
    }

    // The factory's result (a TImplementation*).
    template <class TImplementation, class Factory>
    static TImplementation* GetInstance(Factory&& factory, bool allowNull = false) {
        if (HasInstance()) return Cached<TImplementation>();
        TImplementation* created = std::forward<Factory>(factory)();
        return Store(created, allowNull);
    }

    // The first TImplementation in the loaded scenes, never created.
    template <class TImplementation>
    static TImplementation* GetInstanceOnScene(bool allowNull = false) {
        if (HasInstance()) return Cached<TImplementation>();
        return Store(FindObjectOfType<TImplementation>(), allowNull);
    }

    // A copy of the built-in template at resourcesPath, instantiated into the active scene; missing when
    // the template is absent, malformed (logged) or has no TImplementation on its root.
    template <class TImplementation>
    static TImplementation* GetInstanceFromResources(std::string_view resourcesPath, bool allowNull = false) {
        if (HasInstance()) return Cached<TImplementation>();
        return Store(InstantiateFromResources<TImplementation>(resourcesPath), allowNull);
    }

    // The service of that type from the application host's container (null test only).
    template <class TImplementation>
    static TImplementation* GetInstanceFromServiceContainer(bool allowNull = false) {
        if (HasInstance()) return Cached<TImplementation>();
        std::shared_ptr<TImplementation> service = GetService<TImplementation>(AppHost::ServiceContainer());
        PolymorphicSingletonUtils::AssertInstanceExists<TImplementation>(service, allowNull);
        Keep(service.get());
        _service = service;
        return service.get();
    }

    // Tests only: empties the slot.
    static void ResetForTests() {
        _object.Reset(nullptr);
        _instance = nullptr;
        _service.reset();
    }

private:
    template <class TImplementation>
    static TImplementation* Cached() {
        if constexpr (std::is_same_v<TImplementation, TAbstraction>)
            return _instance;
        else
            return dynamic_cast<TImplementation*>(_instance);
    }

    template <class TImplementation>
    static TImplementation* Store(TImplementation* instance, bool allowNull) {
        PolymorphicSingletonUtils::AssertEngineInstanceExists<TImplementation>(instance, allowNull);
        Keep(instance);
        return instance;
    }

    template <class TImplementation>
    static void Keep(TImplementation* instance) {
        static_assert(
            std::is_base_of_v<Object, TImplementation> || std::is_same_v<TImplementation, TAbstraction>,
            "component singletons are engine objects");
        if constexpr (std::is_base_of_v<Object, TImplementation>)
            _object.Reset(instance);
        else
            _object.Reset(nullptr);
        _instance = instance;
        _service.reset();
    }

    template <class TImplementation>
    static TImplementation* InstantiateFromResources(std::string_view resourcesPath) {
        std::optional<TextAsset> asset = Resources::Load(resourcesPath);
        if (!asset) return nullptr;
        try {
            Template source = Template::Parse(asset->text, std::string(resourcesPath));
            GameObject* copy = Instantiate(source);
            if (auto* component = copy->GetComponent<TImplementation>()) return component;
            Object::Destroy(copy);
        } catch (const SceneFormatError& e) {
            Debug::LogError(e.what());
        } catch (const ser::SerializationError& e) {
            Debug::LogError("The template '" + std::string(resourcesPath) + "' cannot be read: " + e.what());
        }
        return nullptr;
    }

    static inline Ref<Object> _object;
    static inline TAbstraction* _instance = nullptr;
    // Keeps a service from the container alive while it is cached.
    static inline std::shared_ptr<void> _service;
};

}  // namespace wf::app
