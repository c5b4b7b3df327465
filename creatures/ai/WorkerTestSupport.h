#pragma once
// Shared by the worker and settlement tests: an inactive worker template of one type, with a bag, a
// collector, an agent and a dynamic id (a scene's DynamicEntityIdsController hands out its ids).

#include <string>

#include "creatures/ai/AIResourceCollector.h"
#include "engine/navigation/NavMeshAgent.h"
#include "scene/ids/DynamicEntityId.h"

namespace wf::creatures::testing {

inline AIResourceCollector* MakeWorkerTemplate(settings::AIResourceCollectorType type,
                                               settings::ResourceType resource) {
    GameObject* object = GameObject::Create("Worker " + std::string(ser::NameOrNumber(type)));
    object->SetActive(false);
    auto* id = object->AddComponent<scene::DynamicEntityId>();
    auto* bag = object->AddComponent<economy::ResourceStorage>();
    bag->SetEntityId(id);
    auto* collector = object->AddComponent<economy::ResourceCollector>();
    collector->SetId("Worker");
    collector->SetResourceStorage(bag);
    auto* agent = object->AddComponent<NavMeshAgent>();
    auto* worker = object->AddComponent<AIResourceCollector>();
    worker->SetType(type);
    worker->SetWorkerParts(collector, resource, settings::UpgradeType::Axe);
    worker->SetComponents(agent, nullptr, id);
    return worker;
}

}  // namespace wf::creatures::testing
