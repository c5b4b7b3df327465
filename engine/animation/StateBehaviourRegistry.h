#pragma once
// The state behaviour types an animator's designer data may name, each with its factory: a fresh
// behaviour populated from the fields the data gives (its serialized members). Every animator makes its
// own behaviours, so run-time values of one never reach another.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/serialization/Serialization.h"

namespace wf {

class StateMachineBehaviour;

class StateBehaviourRegistry {
public:
    using Factory = std::function<std::shared_ptr<StateMachineBehaviour>(const nlohmann::json& fields)>;

    // T is default constructible; fields are read into its serialized members when it declares any.
    template <class T>
    static void Register(const std::string& name) {
        RegisterFactory(name, [](const nlohmann::json& fields) -> std::shared_ptr<StateMachineBehaviour> {
            auto behaviour = std::make_shared<T>();
            if constexpr (ser::Described<T>)
                if (!fields.is_null()) ser::FromJson(fields, *behaviour);
            return behaviour;
        });
    }
    static void RegisterFactory(const std::string& name, Factory factory);
    static bool IsRegistered(std::string_view name);
    // A new behaviour of the named type; throws std::out_of_range for a name never registered, and the
    // serialization's TypeError for a field of the wrong type.
    static std::shared_ptr<StateMachineBehaviour> Create(std::string_view name, const nlohmann::json& fields);
};

}  // namespace wf
