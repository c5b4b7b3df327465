#pragma once
// The health bars the factory hands out: HealthBar on the world-space canvas follows its target on screen,
// raised by an offset; UIHealthBar is the HUD's, which stays where the HUD puts it (the boss's bar across
// the top of the screen).

#include "creatures/core/BaseHealthBar.h"
#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "scene/helpers/Helpers.h"

namespace wf::session {

class HealthBar : public BaseHealthBar {
public:
    // Starts off screen (right of it) and behind the other bars until its first placement.
    void Initialize(Transform* target, const std::string& ownerName) override;

    Vector3 Offset() const { return _offset; }
    void SetOffset(Vector3 offset) { _offset = offset; }

protected:
    void LateUpdate() override;

private:
    Vector3 _offset = Vector3::zero;
    scene::Helpers::WorldToRectPlacement _placement;

public:
    WF_SERIALIZABLE_DERIVED(HealthBar, BaseHealthBar, WF_FIELD(_offset))
};

// The HUD's bar: a plain pooled bar that keeps the place its template has in the HUD.
class UIHealthBar : public BaseHealthBar {
public:
    WF_SERIALIZABLE_BASES(UIHealthBar, BaseHealthBar)
};

}  // namespace wf::session
