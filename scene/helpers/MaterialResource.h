#pragma once
// Materials kept as built-in resources: a JSON object naming the material and its shader, with optional
// property values by name:
//   {"name": "Object_Stroke", "shader": "Custom/Outline", "renderQueue": 2000,
//    "floats": {"_Width": 0.02}, "colors": {"_Color": [r, g, b, a]}, "vectors": {...},
//    "keywords": ["OUTLINE_ON"]}
// A missing or malformed resource logs an error naming it and gives null.

#include <memory>
#include <string_view>

#include "engine/physics/PhysicMaterial.h"
#include "engine/render/Material.h"

namespace wf::scene {

// A new material read from the built-in resource of that name (the material's name defaults to it).
std::shared_ptr<Material> LoadMaterialResource(std::string_view name);

// The physics material of the built-in resource of that name ({"m_Name", "dynamicFriction",
// "staticFriction", "bounciness"}): one object per name while anything holds it, since surfaces are told
// apart by their material's identity. Null, logged, when missing or malformed. Main thread only.
std::shared_ptr<PhysicMaterial> LoadPhysicMaterialResource(std::string_view name);

}  // namespace wf::scene
