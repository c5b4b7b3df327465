#pragma once
// How a solid surface rubs and bounces: friction (0 slides freely) and bounciness (0 no bounce, 1 keeps
// every bit of speed). A collider draws with its shared material, or with the engine's default surface
// (friction 0.5, no bounce) without one. Scene data gives a material by value.

#include <memory>
#include <string>

#include "engine/serialization/Describe.h"

namespace wf {

struct PhysicMaterial {
    static constexpr float kDefaultFriction = 0.5f;

    std::string name;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;

    bool operator==(const PhysicMaterial&) const = default;
    WF_SERIALIZABLE(PhysicMaterial, WF_MEMBER("m_Name", name), WF_MEMBER("dynamicFriction", dynamicFriction),
                    WF_MEMBER("staticFriction", staticFriction), WF_MEMBER("bounciness", bounciness))
};

}  // namespace wf
