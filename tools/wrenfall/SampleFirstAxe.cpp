/*
 * Lays an axe pick-up ahead of the hero once it has spawned, unless the hero already has an axe.
 * The component has to be registered by name before a scene can refer to it.
 */
#include "tools/wrenfall/SampleFirstAxe.h"

#include "economy/pickups/ToolResource.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "session/gameplay/GameplayData.h"
#include "session/location/Location.h"

namespace wf::tools {

void FirstAxeDrop::Start() {
    StartRoutine(DropWhenSpawned());
}

Routine FirstAxeDrop::DropWhenSpawned() {
    co_await session::Location::WaitForSpawnPlayer();
    session::GameplayData* gameplay = session::GameplayData::Instance();
    session::PlayerCharacter* hero = session::Location::Instance()->GetPlayerCharacter();
    // An axe value above 0 means an axe is already owned, so nothing is dropped a second time.
    if (!gameplay || !hero || gameplay->Axe().Value() > 0) co_return;
    const Vector3 at =
        hero->GetTransform().Position() + Vector3::forward * session::Location::kFirstAxeDistance;
    if (economy::ToolResource::Create(settings::UpgradeType::Axe, at))
        Debug::Log("Harvest: the axe lies ahead");
}

void RegisterFirstAxeDrop() {
    // The lookup makes repeated calls harmless: only the first one registers the type.
    if (!ComponentRegistry::Find(FirstAxeDrop::kTypeName))
        ComponentRegistry::Register<FirstAxeDrop>(FirstAxeDrop::kTypeName);
}

}  // namespace wf::tools
