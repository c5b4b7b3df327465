#pragma once
// The breakable props of caves and arenas (crates, barrels, vases, bookcases, tombs): an AI entity of one
// point of health that enemies and the hero can target. One hit breaks it: a pooled broken version takes
// its place, its pieces flying apart and vanishing after 5 s, and it drops a scroll (when a mission asked
// for one) or the crate loot. In a cave the break is recorded, so the prop stays gone on later visits
// until the cave is completed; in arenas props always come back. The intro scene drops and records
// nothing.

#include <string>
#include <vector>

#include "creatures/core/AIEntity.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "missions/IScrollDropper.h"
#include "scene/factories/TypedFactory.h"
#include "scene/factories/TypedFactoryProduct.h"

namespace wf::caves {

enum class EnemyResourceEmitterType : std::int32_t {
    Bookcase_Jungle_01 = 0,
    Cabinet = 1,
    Crate_01_Jungle = 2,
    Decore_Barrel = 3,
    Decore_Crate = 4,
    Dwarves_Crate = 5,
    Dwaves_Barrel = 6,
    Hell_Barrel = 7,
    Hell_Crate = 8,
    Mashroom_Barrel = 9,
    Mashroom_Book = 10,
    Mashroom_Magic = 11,
    Sand_Barrel = 12,
    Sand_Crate = 13,
    Vase_01_Jungle = 14,
    Decore_Tomb = 15,
    Tomb_01_Jungle = 16,
};
WF_ENUM_NAMES(EnemyResourceEmitterType, Bookcase_Jungle_01, Cabinet, Crate_01_Jungle, Decore_Barrel,
              Decore_Crate, Dwarves_Crate, Dwaves_Barrel, Hell_Barrel, Hell_Crate, Mashroom_Barrel,
              Mashroom_Book, Mashroom_Magic, Sand_Barrel, Sand_Crate, Vase_01_Jungle, Decore_Tomb,
              Tomb_01_Jungle)

// The broken version of a prop: its pieces fly apart from where the prop stood and the whole goes back to
// its pool after 5 s.
class EnemyResourceEmitterBroken : public scene::TypedFactoryProduct<EnemyResourceEmitterType> {
public:
    static constexpr float PieceSpeed = 5.0f;
    static constexpr float LifeTime = 5.0f;
    static constexpr float MaxColliderSize = 0.3f;

    // A broken version of the type from its factory, initialised at the pose; none (logged) without one.
    static EnemyResourceEmitterBroken* Create(EnemyResourceEmitterType type, Vector3 position,
                                              Quaternion rotation);
    void Initialize(Vector3 position, Quaternion rotation);
    // Designer tool: each piece's box collider held to at most 0.3 on each axis.
    void RecalculateColliders();

    const std::vector<Ref<Rigidbody>>& Parts() const { return _parts; }
    void SetParts(std::vector<Rigidbody*> parts) { _parts.assign(parts.begin(), parts.end()); }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<Ref<Rigidbody>> _parts;
    std::vector<Vector3> _initialPositions;

public:
    using ProductBase = scene::TypedFactoryProduct<EnemyResourceEmitterType>;
    WF_SERIALIZABLE_DERIVED(EnemyResourceEmitterBroken, ProductBase, WF_FIELD(_parts))
};

class EnemyResourceEmitterBrokenFactory
    : public scene::TypedFactory<EnemyResourceEmitterBrokenFactory, EnemyResourceEmitterBroken,
                                 EnemyResourceEmitterType> {
public:
    // The designers' duplicate commands; nothing to do in the game.
    void LogDuplicates() {}
    void RemoveDuplicates() {}
};

class EnemyResourceEmitter : public session::AIEntity<EnemyResourceEmitter, EnemyResourceEmitterType>,
                             public missions::IScrollDropper {
public:
    static constexpr const char* Placement = "enemy_resource_emitter";

    // The location's level name.
    static std::string CaveName();
    // "{cave}-{squared distance from the origin}-{name}-{sibling index}", made once and kept.
    const std::string& StaticObjectId();
    // True in an arena; otherwise the settings' EnemyResourceEmittersAlwaysActive.
    static bool AlwaysActive();
    Vector3 GetTargetPoint(const Transform& source) override;
    bool DropScroll() const { return _dropScroll; }
    void SetDropScroll(bool value) override { _dropScroll = value; }

    // ---- missions::IScrollDropper ----
    [[nodiscard]] EventConnection ConnectBroken(std::function<void()> handler) override;
    Transform& ScrollDropperTransform() override { return GetTransform(); }

protected:
    void Awake() override;
    void OnKilled(session::DamageSource* killer, bool respawnAtNearest) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::string _staticObjectId;
    bool _dropScroll = false;

public:
    using EntityBase = session::AIEntity<EnemyResourceEmitter, EnemyResourceEmitterType>;
    WF_SERIALIZABLE_DERIVED(EnemyResourceEmitter, EntityBase)
};

}  // namespace wf::caves

extern template class wf::scene::FactoryBase<wf::caves::EnemyResourceEmitterBrokenFactory,
                                             wf::caves::EnemyResourceEmitterBroken>;
extern template class wf::scene::TypedFactory<wf::caves::EnemyResourceEmitterBrokenFactory,
                                              wf::caves::EnemyResourceEmitterBroken,
                                              wf::caves::EnemyResourceEmitterType>;
