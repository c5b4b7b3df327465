/*
 * Registers the two worker storages with the component registry under their type names, unless
 * that has been done before.
 */
#include "creatures/ai/RegisterAIComponents.h"

#include <string>

#include "creatures/ai/AIResourceMine.h"
#include "creatures/ai/AIStorage.h"
#include "engine/scene/SceneDocument.h"

namespace wf::creatures {

void RegisterAIComponents() {
    // Finding AIStorage alone is enough to skip both.
    if (ComponentRegistry::Find(AIStorage::kTypeName)) return;
    ComponentRegistry::Register<AIStorage>(std::string(AIStorage::kTypeName));
    ComponentRegistry::Register<AIResourceMine>(std::string(AIResourceMine::kTypeName));
}

}  // namespace wf::creatures
