#pragma once
// An id derived from another entity's id, the current level and a position:
// "{base}_{reference id}_{level}_({x}, {y}, {z})" with each coordinate in fixed point with one decimal
// (invariant culture), then every '.' and ',' removed from the whole text. Base Chest, reference
// Rock-Level3-12, level Level3 and position (12.34, 0, -5.06) give Chest_Rock-Level3-12_Level3_(123 00 -51).
// Built on the first read and kept for the life of the component.

#include <string>

#include "engine/core/MathTypes.h"
#include "engine/scene/Object.h"
#include "engine/serialization/MathSerializers.h"
#include "scene/ids/EntityId.h"

namespace wf::scene {

class ProxyEntityId : public EntityId {
public:
    const Vector3& PositionId() const { return _positionId; }
    EntityId* Reference() const { return _reference.Get(); }
    const std::string& Id() const override;

    // The id text for the given parts, without caching (the rule Id() applies).
    static std::string BuildId(const std::string& baseId, const std::string& referenceId,
                               const std::string& levelName, const Vector3& position);
    // "(x, y, z)", each coordinate as F1 of the invariant culture.
    static std::string PositionText(const Vector3& position);

    // Hooks of the designer's tools, which fill in the position; the game does not call them.
    // TrySerializePosition is true when the position is the zero vector; ForceSerializePosition does
    // nothing.
    bool TrySerializePosition() const;
    void ForceSerializePosition() {}

    // Designer data for objects built in code.
    void Setup(EntityId* reference, Vector3 positionId);

private:
    Ref<EntityId> _reference;
    Vector3 _positionId{};
    mutable std::string _proxyId;  // the full id once built
    mutable bool _reportedMissingReference = false;

public:
    WF_SERIALIZABLE_DERIVED(ProxyEntityId, EntityId, WF_FIELD(_reference), WF_FIELD(_positionId))
};

}  // namespace wf::scene
