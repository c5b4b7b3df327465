/*
 * Takes an effect from the scene's factory, places it and starts its life timer. Both Create
 * overloads end in the one with a rotation, which logs and returns null when there is no factory
 * or no template, so callers must check the result.
 */
#include "scene/effects/CustomVfx.h"

#include <stdexcept>

#include "engine/scene/ComponentRegistration.h"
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
    // An effect is only a look: a key without a template (designer data) is logged and shows nothing,
    // rather than ending the hit, pickup or heal that asked for it.
    CustomVfx* effect = nullptr;
    // Only invalid_argument is turned into a null result; any other exception reaches the caller.
    try {
        effect = factory->Create(type, parent);
    } catch (const std::invalid_argument& e) {
        Debug::LogError("No effect " + ser::NameOrNumber(type) + ": " + e.what());
        return nullptr;
    }
    effect->Initialize(position, rotation);
    return effect;
}

// Runs on every successful Create, so an effect reused from the pool gets a new place and a new
// timer.
void CustomVfx::Initialize(const Vector3& position, const Quaternion& rotation) {
    GetTransform().SetPositionAndRotation(position, rotation);
    if (_lifeTime > 0) DestroyWithDelay(_lifeTime);
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::CustomVfx, "CustomVfx");

WF_COMPONENT(wf::scene::CustomVfxFactory, "CustomVfxFactory");

// These match the extern template declarations in the header; without them, users of the factory
// would have no definitions to link against.
template class wf::scene::FactoryBase<wf::scene::CustomVfxFactory, wf::scene::CustomVfxFactory::Product>;
template class wf::scene::TypedFactory<wf::scene::CustomVfxFactory, wf::scene::CustomVfxFactory::Product,
                                       wf::scene::CustomVfxFactory::Key>;
