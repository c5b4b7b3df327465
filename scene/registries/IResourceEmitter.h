#pragma once
// The view of a harvestable world object (a tree, a dig hole) that a zone's object set keeps: the resource
// economy's emitters derive from it.

#include "engine/scene/Component.h"

namespace wf::scene {

class IResourceEmitter : public wf::Component {
public:
    ~IResourceEmitter() override = default;
};

}  // namespace wf::scene
