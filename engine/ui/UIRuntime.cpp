#include "engine/ui/UIRuntime.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace wf::ui_runtime {
namespace {

struct RuntimeState {
    int components = 0;
    int hook = 0;
    std::vector<Graphic*> graphics;
    bool updating = false;
    int updates = 0;
    // The hierarchy version the last walk over the root rectangles saw.
    std::uint64_t refreshedVersion = 0;
};

RuntimeState& State() {
    static RuntimeState s;
    return s;
}

}  // namespace

void ComponentCreated() {
    auto& s = State();
    if (s.components++ == 0) {
        // The first UI component since the last one went (or since an engine reset, which drops hooks).
        if (s.hook) Engine::RemovePhaseHook(s.hook);
        s.hook = Engine::AddPhaseHook(EnginePhase::EndOfFrame, [] { UpdateCanvases(); });
    }
}

void ComponentDestroyed() {
    auto& s = State();
    if (s.components > 0) --s.components;
}

void QueueGraphic(Graphic& graphic) {
    auto& g = State().graphics;
    if (std::find(g.begin(), g.end(), &graphic) == g.end()) g.push_back(&graphic);
}

void DequeueGraphic(Graphic& graphic) {
    auto& g = State().graphics;
    g.erase(std::remove(g.begin(), g.end(), &graphic), g.end());
}

void UpdateCanvases() {
    auto& s = State();
    if (s.updating) return;
    s.updating = true;
    struct Guard {
        RuntimeState& s;
        ~Guard() { s.updating = false; }
    } guard{s};

    Canvas::WillRenderCanvases().Invoke();

    auto canvases = Canvas::AllCanvases();
    for (Canvas* c : canvases)
        if (c->IsRootCanvas()) c->UpdateRootPlacement();

    // A rectangle's own changes refresh it and those below it at once; what is left for this walk is what
    // the hierarchy did (a move under another parent, a rectangle added or removed), so without such a
    // change since the last walk there is nothing to notice.
    if (s.refreshedVersion != GameObject::HierarchyVersion()) {
        for (RectTransform* rt : RectTransform::LiveRects())
            if (!rt->ParentRect() && rt->gameObject()) rt->Refresh();
        s.refreshedVersion = GameObject::HierarchyVersion();
    }

    LayoutGroup::CheckAllForChildChanges();
    LayoutRebuilder::RebuildPending();

    // Graphics queued during a rebuild (a mesh modifier touching another graphic) wait for the next update.
    auto pending = std::move(s.graphics);
    s.graphics.clear();
    for (Graphic* g : pending) {
        if (!g->IsActive() || !g->canvas()) {
            s.graphics.push_back(g);  // stays dirty until it can be drawn
            continue;
        }
        g->Rebuild();
    }
    ++s.updates;
}

}  // namespace wf::ui_runtime

namespace wf::ui_runtime {

int UpdateCount() {
    return State().updates;
}

}  // namespace wf::ui_runtime
