/*
 * Loads the transparent and outline materials by fixed resource names, keeping no copy; a failed
 * load gives null.
 */
#include "scene/helpers/StrokeMaterial.h"

#include "scene/helpers/MaterialResource.h"

namespace wf::scene {

std::shared_ptr<Material> StrokeMaterial::Transparent() {
    return LoadMaterialResource(kTransparentName);
}

std::shared_ptr<Material> StrokeMaterial::Object() {
    return LoadMaterialResource(kObjectName);
}

}  // namespace wf::scene
