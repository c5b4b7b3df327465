#pragma once
// The objects whose place in the hierarchy changed since a reader last took them: moved under another
// parent (or to a scene's roots), given a component, or losing one (told by the component that goes, for
// the kinds a reader cares about). A reader keeping something over the hierarchy (the UI's rectangles, a
// watcher's lists of components) looks at these instead of walking every object after each
// GameObject::HierarchyVersion change. Each reader has its own place in the record, and a reader that asks
// for them is also told of the objects whose contents changed otherwise: a child taken away (destroyed,
// or moved under another parent) or put in another place among its siblings, a component waiting to go
// or gone. The objects are held weakly: one destroyed meanwhile reads null. When more changes pile up
// for a reader than are worth going through one by one, they are dropped for that reader, and its next
// take says so: the reader then walks everything. Kept apart from GameObject.h, which nearly every file
// includes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/GameObject.h"

namespace wf {

struct HierarchyChanges {
    std::vector<Ref<GameObject>> objects;  // in the order noted, an object noted twice in a row once
    bool dropped = false;                  // more were noted than kept: look at everything
};

enum class HierarchyNote : std::uint8_t {
    Placed,    // moved, given a component or losing one: every reader is told
    Contents,  // a child gone or moved among its siblings, a component waiting to go or gone
};

void NoteHierarchyChange(GameObject& object, HierarchyNote note = HierarchyNote::Placed);

// One reader's place in the record. Readers live on the main thread, as the hierarchy does.
class HierarchyChangeReader {
public:
    explicit HierarchyChangeReader(bool contentsToo = false);
    ~HierarchyChangeReader();
    HierarchyChangeReader(const HierarchyChangeReader&) = delete;
    HierarchyChangeReader& operator=(const HierarchyChangeReader&) = delete;

    // The changes noted since the last take (the first take: since the reader was made).
    HierarchyChanges Take();

private:
    friend void NoteHierarchyChange(GameObject&, HierarchyNote);
    bool Reads(HierarchyNote note) const { return _contentsToo || note == HierarchyNote::Placed; }

    bool _contentsToo;
    std::uint64_t _cursor = 0;  // the first note not taken yet
    std::size_t _pending = 0;   // notes for this reader since then
    bool _dropped = false;
};

// The UI's reader: moves and components only.
HierarchyChanges TakeHierarchyChanges();

}  // namespace wf
