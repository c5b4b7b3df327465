#pragma once
// Base of component modules: a component that works on a main component of type T on the same scene
// object, bound when the module is first enabled. A module without one logs
// "<module> requires a component of type '<T>' to bind to." and stays unbound.

#include <string>

#include "engine/core/Format.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"

namespace wf::services {

inline constexpr const char* kComponentModuleBindError = "{0} requires a component of type '{1}' to bind to.";

template <class T>
class ComponentModule : public Component {
public:
    T* MainComponent() const { return _mainComponent; }
    bool IsBound() const { return _mainComponent != nullptr; }

protected:
    ComponentModule(std::string moduleTypeName, std::string componentTypeName)
        : _moduleTypeName(std::move(moduleTypeName)), _componentTypeName(std::move(componentTypeName)) {}

    void OnEnable() override {
        if (!_mainComponent && !TryBind())
            Debug::LogError(wf::Format(kComponentModuleBindError, _moduleTypeName, _componentTypeName));
    }

    // Binds the main component when there is one (silently); whether the module is bound.
    bool TryBind() {
        if (_mainComponent) return true;
        _mainComponent = GetComponent<T>();
        if (_mainComponent) OnBound(*_mainComponent);
        return _mainComponent != nullptr;
    }
    // Called once, when the main component is bound.
    virtual void OnBound(T&) {}

private:
    std::string _moduleTypeName;
    std::string _componentTypeName;
    T* _mainComponent = nullptr;
};

}  // namespace wf::services
