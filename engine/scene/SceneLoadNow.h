#pragma once
// A scene loaded before the call returns, for callers that ask for a load "at once": the scene is built,
// made active when none is, and the scene-loaded notification raised within the call; the operation comes
// back done. Loads and unloads asked for earlier are left to run on a later frame as before, and so are
// those the new scene's own objects ask for while it loads.

#include <memory>
#include <string>

#include "engine/scene/Scene.h"

namespace wf {

std::shared_ptr<AsyncOperation> LoadSceneNow(const std::string& name, LoadSceneMode mode);

}  // namespace wf
