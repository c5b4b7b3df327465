#include "scene/effects/CustomVfx.h"

#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"

namespace wf::scene {

CustomVfx* CustomVfx::Create(CustomVfxType type, const Vector3& position, Transform* parent) {
    return Create(type, position, Quaternion::identity, parent);
}

CustomVfx* CustomVfx::Create(CustomVfxType type, const Vector3& position, const Quaternion& rotation,
                             Transform* parent) {
    CustomVfxFactory* factory = CustomVfxFactory::Instance();
    if (!factory) {
        Debug::LogError("No CustomVfxFactory in the scene for effect " + ser::NameOrNumber(type));
        return nullptr;
    }
    CustomVfx* effect = factory->Create(type, parent);
    effect->Initialize(position, rotation);
    return effect;
}

void CustomVfx::Initialize(const Vector3& position, const Quaternion& rotation) {
    transform()->SetPositionAndRotation(position, rotation);
    if (_lifeTime > 0) DestroyWithDelay(_lifeTime);
}

}  // namespace wf::scene
