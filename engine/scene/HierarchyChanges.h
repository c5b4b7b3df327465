#pragma once
// The objects whose place in the hierarchy changed since a reader last took them: moved under another
// parent (or to a scene's roots), given a component, or losing one (told by the component that goes, for
// the kinds a reader cares about). A reader keeping something over the hierarchy (the UI's rectangles)
// looks at these instead of walking every object after each GameObject::HierarchyVersion change. There is
// one reader. The objects are held weakly: one destroyed meanwhile reads null. When more changes pile up
// than are worth going through one by one (or nobody reads them), they are dropped, and the next take says
// so: the reader then walks everything. Kept apart from GameObject.h, which nearly every file includes.

#include <vector>

#include "engine/scene/GameObject.h"

namespace wf {

struct HierarchyChanges {
    std::vector<Ref<GameObject>> objects;  // in the order noted, an object noted twice in a row once
    bool dropped = false;                  // more were noted than kept: look at everything
};

void NoteHierarchyChange(GameObject& object);
HierarchyChanges TakeHierarchyChanges();

}  // namespace wf
