/*
 * Keeps one map from type name to factory for the whole program; registering fills it, and Create
 * looks a name up and runs its factory on the given fields.
 */
#include "engine/animation/StateBehaviourRegistry.h"

#include <map>
#include <stdexcept>

#include "engine/animation/Animator.h"

namespace wf {
namespace {

// Built on first use, so registering from another file's static initialiser works in any order.
// std::less<> lets find take a string_view without building a string.
std::map<std::string, StateBehaviourRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, StateBehaviourRegistry::Factory, std::less<>> factories;
    return factories;
}

}  // namespace

void StateBehaviourRegistry::RegisterFactory(const std::string& name, Factory factory) {
    // A name registered again keeps the newest factory.
    Factories()[name] = std::move(factory);
}

bool StateBehaviourRegistry::IsRegistered(std::string_view name) {
    return Factories().find(name) != Factories().end();
}

std::shared_ptr<StateMachineBehaviour> StateBehaviourRegistry::Create(std::string_view name,
                                                                      const nlohmann::json& fields) {
    auto it = Factories().find(name);
    if (it == Factories().end())
        throw std::out_of_range("unknown state behaviour type '" + std::string(name) + "'");
    return it->second(fields);
}

}  // namespace wf
