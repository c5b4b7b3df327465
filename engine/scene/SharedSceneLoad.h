#pragma once
// A scene loaded from a document that its owner keeps and this load only reads (a content bundle's parsed
// scene), instead of from a copy: the pointer keeps the document alive until the scene is built. Otherwise
// as SceneManager::LoadSceneAsync with a document; a null document loads as an empty one.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Scene.h"

namespace wf {

std::shared_ptr<AsyncOperation> LoadSharedSceneAsync(const std::string& name,
                                                     std::shared_ptr<const nlohmann::json> document,
                                                     LoadSceneMode mode);

}  // namespace wf
