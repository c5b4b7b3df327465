/*
 * Joins three parts into an id on the first read; an empty cache string can mark "not built yet"
 * because a built id holds at least its two hyphens.
 */
#include "scene/ids/StaticEntityId.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace wf::scene {

const std::string& StaticEntityId::Id() const {
    if (!_staticObjectId.empty()) return _staticObjectId;
    // Without a game object or a scene the middle part is empty: Storage and a1 give Storage--a1,
    // and that text is then kept.
    const Scene* scene = gameObject() ? gameObject()->GetScene() : nullptr;
    const std::string sceneName = scene ? scene->Name() : std::string();
    _staticObjectId = _id + "-" + sceneName + "-" + _staticId;
    return _staticObjectId;
}

bool StaticEntityId::TrySerializeStaticId() const {
    return _staticId.empty();
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::StaticEntityId, "StaticEntityId");
