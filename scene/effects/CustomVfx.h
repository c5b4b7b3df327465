#pragma once
// One-shot pooled effects keyed by CustomVfxType (poofs, hits, shards, splashes, explosions, tree leaves).
// Create takes one from the scene's CustomVfxFactory, places it and, when its life time is above 0, hands
// it back to the factory after that many seconds of game time; with 0 or less it stays until returned.

#include <string_view>

#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "scene/effects/CustomVfxType.h"
#include "scene/factories/TypedFactory.h"
#include "scene/factories/TypedFactoryProduct.h"

namespace wf::scene {

class CustomVfx : public TypedFactoryProduct<CustomVfxType> {
public:
    // The effect of the key, at the position with identity rotation, under parent (may be none). Null
    // (logged) when the scene holds no CustomVfxFactory or the key has no template.
    static CustomVfx* Create(CustomVfxType type, const Vector3& position, Transform* parent = nullptr);
    static CustomVfx* Create(CustomVfxType type, const Vector3& position, const Quaternion& rotation,
                             Transform* parent = nullptr);

    float LifeTime() const { return _lifeTime; }
    void SetLifeTime(float seconds) { _lifeTime = seconds; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Initialize(const Vector3& position, const Quaternion& rotation);

    float _lifeTime = 3;

public:
    WF_SERIALIZABLE_DERIVED(CustomVfx, TypedFactoryProduct<CustomVfxType>, WF_FIELD(_lifeTime))
};

class CustomVfxFactory : public TypedFactory<CustomVfxFactory, CustomVfx, CustomVfxType> {
public:
    // Designer tooling over the template list; nothing to do at run time.
    void LogDuplicates() {}
    void RemoveDuplicates() {}
};

}  // namespace wf::scene

// The factory is compiled once, in its source, not in every file that creates or returns its products.
extern template class wf::scene::FactoryBase<wf::scene::CustomVfxFactory,
                                             wf::scene::CustomVfxFactory::Product>;
extern template class wf::scene::TypedFactory<
    wf::scene::CustomVfxFactory, wf::scene::CustomVfxFactory::Product, wf::scene::CustomVfxFactory::Key>;
