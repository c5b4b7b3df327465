#pragma once
// The mine's short-lived effects, placed in the mine view's space where column x lies at local x and row
// y at local depth -y: hits, explosions, tool uses and chest openings at a cell for their life time, and
// the drill that travels down a column. All are pooled products of the view's MineMiniGameVfxFactory,
// keyed by MineMiniGameVfxType, one template object per type.
//
// An effect goes back to its factory after its life time (game time) when that is above 0; going back
// runs its callback first, so a callback runs when its effect ends. The drill ends itself: it travels
// TimePerCell seconds a row (real time), and when it stops at a rock it shows the no-destroy hit, plays
// the failed pickaxe hit and goes back half a second later.

#include <cstdint>
#include <functional>

#include "engine/animation/Animation.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "scene/factories/TypedFactory.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "storage/save/MineMiniGameContainer.h"

namespace wf::minegame {

enum class MineMiniGameVfxType : std::int32_t {
    None = -1,
    GroundHit = 0,
    StoneHit = 1,
    NoDestroyHit = 2,
    DynamiteExplosion = 3,
    UsePickaxe = 4,
    UseDynamite = 5,
    UseDrill = 6,
    ExplodeDynamiteBox = 7,
    CollectChest = 8,
    CollectAncientChest = 9,
};
WF_ENUM_NAMES(MineMiniGameVfxType, None, GroundHit, StoneHit, NoDestroyHit, DynamiteExplosion, UsePickaxe,
              UseDynamite, UseDrill, ExplodeDynamiteBox, CollectChest, CollectAncientChest)

class MineMiniGameVfxFactory;

class MineMiniGameVfx : public scene::TypedFactoryProduct<MineMiniGameVfxType> {
public:
    // Effects stand this high above the cells.
    static constexpr float HeightOffset = 1.0f;

    // An effect of the type at cell (x, y), under the factory's object; null (logged) when the type has
    // no template.
    static MineMiniGameVfx* Create(MineMiniGameVfxFactory& factory, MineMiniGameVfxType type, int x, int y,
                                   std::function<void()> callback = nullptr);

    float LifeTime() const { return _lifeTime; }
    void SetLifeTime(float seconds) { _lifeTime = seconds; }
    float ActionDelay() const { return _actionDelay; }

    // Runs the callback (once), then goes back to the factory.
    void Destroy() override;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    float _lifeTime = 3;
    float _actionDelay = 3;
    std::function<void()> _callback;

public:
    WF_SERIALIZABLE_DERIVED(MineMiniGameVfx, scene::TypedFactoryProduct<MineMiniGameVfxType>,
                            WF_FIELD(_lifeTime), WF_FIELD(_actionDelay))
};

class MineMiniGameDrillVfx : public MineMiniGameVfx {
public:
    static constexpr float TimePerCell = 0.075f;

    // The drill of column x, travelling from the top to finalCell: through when its result is set, else
    // stopped by the rock there. Null (logged) when the UseDrill template is not a drill.
    static MineMiniGameDrillVfx* Create(MineMiniGameVfxFactory& factory, int x,
                                        storage::MineMiniGame::CellSelection finalCell);

    Transform* Root() const { return _root.Get(); }
    void SetRoot(Transform* root) { _root.Reset(root); }
    Animation* GetAnimation() const { return _animation.Get(); }
    void SetAnimation(Animation* animation) { _animation.Reset(animation); }

private:
    Routine Travel(MineMiniGameVfxFactory& factory, int x, storage::MineMiniGame::CellSelection finalCell);

    // The drill's clip: stopped as it starts, played when a rock stops it.
    Ref<Animation> _animation;
    Ref<Transform> _root;
    float _rotationSpeed = 720;

public:
    WF_SERIALIZABLE_DERIVED(MineMiniGameDrillVfx, MineMiniGameVfx, WF_FIELD(_animation), WF_FIELD(_root),
                            WF_FIELD(_rotationSpeed))
};

class MineMiniGameVfxFactory
    : public scene::TypedFactory<MineMiniGameVfxFactory, MineMiniGameVfx, MineMiniGameVfxType> {};

}  // namespace wf::minegame
