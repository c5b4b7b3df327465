#pragma once
// The opening of a chest pick-up (the boss chest and the cave's resource chests): a short timer, the
// coin-offer screen on every few coin chests, the lid turning open, the rewards, and then, unless the
// chest stays, the chest shrinking away. A cave keeps its opened chests in the save (by a persistent id
// made of the scene, the chest's place, name and sibling index), so they show open on later visits until
// the cave is completed. The chest is recorded only once its rewards were handed out: a level left or an
// app killed while the lid turns, or a collector gone before the lid is open, keeps the chest closed, and
// the reward is not lost.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "caves/BossChestResource.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "scene/effects/Vfx.h"
#include "scene/resources/BaseResourceCollectAction.h"

namespace wf::settings {
class ChestResourceSet;
}
namespace wf::ui {
class ResourceReviveTimer;
}

namespace wf::caves {

// The chest offer action on the same object (a coin chest may be multiplied by a watched ad); the
// offers' chest pickup action implements it.
class IChestOfferAction {
public:
    virtual ~IChestOfferAction() = default;
    // The chest was picked up: its spill.
    virtual void OnCollected() = 0;
    virtual bool IsCoinsOffer() const = 0;
    virtual bool UseFactor() const = 0;
    virtual void SetUseFactor(bool value) = 0;
};

// The chest offer screen: shown with the chest's resource set; closed(earned) tells whether the
// multiplied reward was earned. The store's ChestOfferScreenOpener implements it.
class IChestOfferScreen {
public:
    virtual ~IChestOfferScreen() = default;
    virtual void Show(const settings::ChestResourceSet& set, std::function<void(bool earned)> closed) = 0;
};

class ChestResourceCollectAction : public scene::BaseResourceCollectAction {
public:
    // The lid's opening turn about its local x axis, and its time.
    static constexpr float LidAngle = 100.0f;
    static constexpr float LidTime = 0.5f;
    static constexpr float ShrinkScale = 0.3f;
    static constexpr float ShrinkTime = 0.2f;
    static constexpr float TimerSeconds = 1.0f;

    // Whether the coin offer screen shows on this opening: a multiplier above 1 and a step on the period
    // (at least 1), or the save's forced flag.
    static bool ShowsChestOffer(int step, int xFactor, int period, bool forced);
    // Seconds before the chest shrinks: clamp(0.03 / xFactor, 0.01, 0.03) x count, x xFactor when the
    // offer's factor is used.
    static float ShrinkWait(int xFactor, int count, bool useFactor);
    // The persistent id of a cave object: "{scene}-{squared distance from the origin}-{name}-{sibling
    // index}".
    static std::string MakeStaticObjectId(const std::string& scene, const GameObject& object);

    bool IsCollectEnabled() const { return !_isCollectBlocked; }
    static std::string CaveName();
    const std::string& StaticObjectId();
    // Never in an arena; a cave resource chest unless the settings keep them always active; otherwise only
    // with a boss chest action.
    bool StoreState() const;
    void ResetChestState();
    Routine Collect(Transform& target, float time, std::function<void(Transform&)> oncollected,
                    std::function<void()> destroy) override;
    // Opens with no target and no callbacks.
    void FakeCollect();
    bool IsShownOpen() const { return _shownOpen; }

    // The chest offer screen the coin chests open (the game's is installed by its wiring).
    static void SetChestOfferScreen(std::shared_ptr<IChestOfferScreen> screen);

    // Designer data for a chest built in code.
    void SetParts(GameObject* mesh, GameObject* cover, Collider* collider, scene::Vfx* vfx) {
        _mesh.Reset(mesh);
        _cover.Reset(cover);
        _collider.Reset(collider);
        _vfx.Reset(vfx);
    }
    void SetDestroy(bool value) { _destroy = value; }
    void SetCaveResourceChest(bool value) { _caveResourceChest = value; }
    void SetBossChestResourceAction(BossChestResourceAction* action) {
        _bossChestResourceAction.Reset(action);
    }

protected:
    void OnEnable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine Open(std::optional<Ref<Transform>> target, std::function<void(Transform&)> onCollected,
                 std::function<void()> destroy);
    void ShowOpened();
    IChestOfferAction* ChestOfferAction() const;

    Ref<GameObject> _mesh;
    Ref<GameObject> _cover;
    bool _destroy = true;
    Ref<scene::Vfx> _vfx;
    bool _caveResourceChest = false;
    Ref<Collider> _collider;
    Ref<BossChestResourceAction> _bossChestResourceAction;
    Ref<ui::ResourceReviveTimer> _timer;
    bool _isCollectBlocked = false;
    std::string _staticObjectId;
    bool _shownOpen = false;
    // The chest offer action beside the chest (a component implementing IChestOfferAction), found
    // whenever the chest is enabled (or on first use, for one added after that).
    mutable Ref<Component> _chestOfferResourceAction;

public:
    WF_SERIALIZABLE(ChestResourceCollectAction, WF_FIELD(_mesh), WF_FIELD(_cover), WF_FIELD(_destroy),
                    WF_FIELD(_vfx), WF_FIELD(_caveResourceChest), WF_FIELD(_collider),
                    WF_FIELD(_bossChestResourceAction), WF_FIELD(_timer))
};

}  // namespace wf::caves
