/*
 * Builds a proxy's key from its own designer id, the id of the entity it refers to, the level name
 * and a position, and keeps the result. The first Id() call that finds a reference fixes the text,
 * so the level name and the Setup values must be in place by then; later changes to them have no
 * effect.
 */
#include "scene/ids/ProxyEntityId.h"

#include <algorithm>

#include "engine/core/Culture.h"
#include "engine/core/NumberFormat.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "scene/ids/CurrentLevel.h"

namespace wf::scene {

const std::string& ProxyEntityId::Id() const {
    if (!_proxyId.empty()) return _proxyId;
    EntityId* reference = _reference.Get();
    if (!reference) {
        // Without its reference the id would be a different key from the one the state was saved under:
        // report it and leave the id unbuilt, so that it is built once the reference is there.
        if (!_reportedMissingReference) {
            _reportedMissingReference = true;
            Debug::LogError("ProxyEntityId '" + _id + "' on '" + (gameObject() ? gameObject()->Name() : "") +
                            "' has no reference entity id.");
        }
        static const std::string kEmpty;
        return kEmpty;
    }
    // Reading the reference's id can in turn fix that one, if it is a form that builds on first
    // read.
    _proxyId = BuildId(_id, reference->Id(), CurrentLevelName(), _positionId);
    return _proxyId;
}

std::string ProxyEntityId::PositionText(const Vector3& position) {
    const CultureInfo& invariant = CultureInfo::Invariant();
    std::string text = "(";
    // One decimal is written even for whole numbers, so the digits stay unambiguous once the dot
    // is gone: 1.2 becomes 12 and 12 becomes 120.
    text += ToString(position.x, "F1", invariant);
    text += ", ";
    text += ToString(position.y, "F1", invariant);
    text += ", ";
    text += ToString(position.z, "F1", invariant);
    text += ")";
    return text;
}

std::string ProxyEntityId::BuildId(const std::string& baseId, const std::string& referenceId,
                                   const std::string& levelName, const Vector3& position) {
    std::string text = baseId + "_" + referenceId + "_" + levelName + "_" + PositionText(position);
    // Runs over the joined text, so dots and commas in the base, reference and level names go too.
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '.' || c == ','; }),
               text.end());
    return text;
}

bool ProxyEntityId::TrySerializePosition() const {
    // Compares the squared length, so a position within about 1e-5 of the origin counts as not yet
    // set.
    return _positionId.SqrMagnitude() < 1e-10f;
}

void ProxyEntityId::Setup(EntityId* reference, Vector3 positionId) {
    _reference.Reset(reference);
    _positionId = positionId;
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::ProxyEntityId, "ProxyEntityId");
