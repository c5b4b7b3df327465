#pragma once
// Marks an object and its children for the navigation bake: their meshes (mesh filters with a renderer)
// become walkable geometry beside the colliders, their geometry can take another area, or the whole
// branch can be left out of the bake. The nearest modifier on the object or a parent applies.

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf {

class NavMeshModifier : public Component {
public:
    bool OverrideArea() const { return _overrideArea; }
    void SetOverrideArea(bool value) { _overrideArea = value; }
    int Area() const { return _area; }
    void SetArea(int area) { _area = area; }
    bool IgnoreFromBuild() const { return _ignoreFromBuild; }
    void SetIgnoreFromBuild(bool value) { _ignoreFromBuild = value; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool _overrideArea = false;
    int _area = 0;
    bool _ignoreFromBuild = false;

public:
    WF_SERIALIZABLE(NavMeshModifier, WF_MEMBER("m_OverrideArea", _overrideArea), WF_MEMBER("m_Area", _area),
                    WF_MEMBER("m_IgnoreFromBuild", _ignoreFromBuild))
};

}  // namespace wf
