/*
 * Holds one process-wide level-name function and calls it afresh on each read, so the answer
 * follows the loaded level; without it the active scene answers.
 */
#include "scene/ids/CurrentLevel.h"

#include "engine/scene/Scene.h"

namespace wf::scene {

namespace {
LevelNameSource& Source() {
    static LevelNameSource source;
    return source;
}
}  // namespace

void SetLevelNameSource(LevelNameSource source) {
    Source() = std::move(source);
}

std::string CurrentLevelName() {
    if (Source()) return Source()();
    const Scene* active = SceneManager::GetActiveScene();
    return active ? active->Name() : std::string();
}

}  // namespace wf::scene
