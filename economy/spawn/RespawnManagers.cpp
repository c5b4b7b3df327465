/*
 * Supplies the tree, hole and resource point managers with their respawn periods, read from the
 * game settings on each call, and registers these three managers as components.
 */
#include "economy/spawn/RespawnManagers.h"

#include "engine/scene/ComponentRegistration.h"
#include "settings/GameSettings.h"

namespace wf::economy {

namespace {
// Without a settings instance the period is 0 seconds. Nothing is cached, so settings that appear
// later count from the next update on.
template <class F>
float FromSettings(F read) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    return settings ? read(*settings) : 0.0f;
}
}  // namespace

float BigTreeManager::GetRespawnTime() {
    return FromSettings([](const settings::GameSettings& s) { return s.BigTreeRespawnTime(); });
}
float ResourceHoleManager::GetRespawnTime() {
    return FromSettings([](const settings::GameSettings& s) { return s.HoleRespawnTime(); });
}
float ResourceSpawnPointManager::GetRespawnTime() {
    return FromSettings([](const settings::GameSettings& s) { return s.ResourceSpawnPointRespawnTime(); });
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::BigTreeManager, "BigTreeManager");

WF_COMPONENT(wf::economy::ResourceHoleManager, "ResourceHoleManager");

WF_COMPONENT(wf::economy::ResourceSpawnPointManager, "ResourceSpawnPointManager");
