#pragma once
// The two outline-related materials, read from the built-in resources on every call: "TransparentMaterial"
// (put in place of an outline) and "Object_Stroke" (the outline). Null, with an error logged, when the
// resource is missing.

#include <memory>

#include "engine/render/Material.h"

namespace wf::scene {

class StrokeMaterial {
public:
    static constexpr const char* kTransparentName = "TransparentMaterial";
    static constexpr const char* kObjectName = "Object_Stroke";

    static std::shared_ptr<Material> Transparent();
    static std::shared_ptr<Material> Object();
};

}  // namespace wf::scene
