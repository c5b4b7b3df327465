#include "engine/ui/UIRuntime.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HierarchyChanges.h"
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
    // An update's lists, kept from one update to the next so that a frame makes no new ones (an update
    // never runs inside another).
    std::vector<Graphic*> rebuilding;
    std::vector<Canvas*> canvases;
    std::vector<char> nextIsRoot;
    int updates = 0;
    // The hierarchy version the last walk over the root rectangles saw.
    std::uint64_t refreshedVersion = 0;
    // Which of the enabled canvases were roots, under these hierarchy and canvas versions (a canvas is
    // a root unless an enabled canvas sits above it: only those two versions can change the answer).
    std::uint64_t rootsHierarchy = 0;
    std::uint64_t rootsCanvases = 0;
    std::vector<char> isRoot;
};

RuntimeState& State() {
    static RuntimeState s;
    return s;
}

// What a walk over every root rectangle would notice after the hierarchy changes noted: a rectangle that
// moved under another parent is measured again against it (with what hangs below it), and the rectangles
// below an object that gained or lost its rectangle now hang under another one (or none). Any other
// rectangle was refreshed by its own changes already, so a walk from further up would find nothing else
// to do: each changed subtree is refreshed on its own, once (one inside another goes with the outer), in
// the order the walk would reach them (the trees by their root rectangles, each depth first).
struct RectToRefresh {
    Ref<RectTransform> rect;
    // Measured against its parent rectangle first, as a parent's refresh does for each child.
    bool reanchor = false;
    // Where the walk reaches it: the root rectangle's id, then the sibling indices down to it.
    std::vector<int> path;
};

std::vector<RectToRefresh> RectsToRefresh(const HierarchyChanges& changes) {
    // The rectangles the changes touched, and whether each is measured against its parent first.
    std::vector<std::pair<RectTransform*, bool>> touched;
    touched.reserve(changes.objects.size());
    for (const auto& noted : changes.objects) {
        GameObject* object = noted.Get();
        if (!object) continue;
        if (auto* rect = object->GetComponent<RectTransform>()) {
            touched.emplace_back(rect, rect->ParentRect() != nullptr);
            continue;
        }
        for (std::size_t i = 0; i < object->ChildCount(); ++i)
            if (auto* child = object->GetChild(i)->GetComponent<RectTransform>())
                touched.emplace_back(child, false);
    }
    // A rectangle below another touched one goes with the outer one's refresh, and one touched twice is
    // refreshed once: only the outermost are placed in the walk's order (a screen built under one root
    // notes hundreds of objects and keeps one).
    std::vector<const RectTransform*> sorted;
    sorted.reserve(touched.size());
    for (const auto& t : touched) sorted.push_back(t.first);
    std::sort(sorted.begin(), sorted.end());
    auto isTouched = [&](const RectTransform* rect) {
        return std::binary_search(sorted.begin(), sorted.end(), rect);
    };
    std::vector<RectToRefresh> out;
    for (const auto& [rect, reanchor] : touched) {
        bool covered = false;
        for (RectTransform* above = rect->ParentRect(); above && !covered; above = above->ParentRect())
            covered = isTouched(above);
        if (covered) continue;
        RectToRefresh item{Ref<RectTransform>(rect), reanchor, {}};
        item.path.reserve(8);
        RectTransform* up = rect;
        for (RectTransform* above = up->ParentRect(); above; above = above->ParentRect()) {
            item.path.push_back(up->gameObject()->SiblingIndex());
            up = above;
        }
        item.path.push_back(up->GetInstanceID());
        std::reverse(item.path.begin(), item.path.end());
        out.push_back(std::move(item));
    }
    std::sort(out.begin(), out.end(),
              [](const RectToRefresh& a, const RectToRefresh& b) { return a.path < b.path; });
    out.erase(std::unique(out.begin(), out.end(),
                          [](const RectToRefresh& a, const RectToRefresh& b) { return a.path == b.path; }),
              out.end());
    return out;
}

// Places the root canvases; a placement's listeners may change the hierarchy or the canvases, and then
// the canvases after it are asked again whether they are roots.
void PlaceRootCanvases(RuntimeState& s) {
    std::vector<Canvas*>& canvases = s.canvases;
    canvases.assign(Canvas::AllCanvases().begin(), Canvas::AllCanvases().end());
    const std::uint64_t hierarchy = GameObject::HierarchyVersion();
    const std::uint64_t enabled = Canvas::EnabledVersion();
    const bool known =
        s.rootsHierarchy == hierarchy && s.rootsCanvases == enabled && s.isRoot.size() == canvases.size();
    std::vector<char>& isRoot = s.nextIsRoot;
    isRoot.assign(canvases.size(), 0);
    bool stable = true;
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        stable = stable && GameObject::HierarchyVersion() == hierarchy && Canvas::EnabledVersion() == enabled;
        isRoot[i] = known && stable ? s.isRoot[i] : canvases[i]->IsRootCanvas();
        if (isRoot[i]) canvases[i]->KeepRootPlacement();
    }
    stable = stable && GameObject::HierarchyVersion() == hierarchy && Canvas::EnabledVersion() == enabled;
    s.rootsHierarchy = stable ? hierarchy : 0;
    s.rootsCanvases = stable ? enabled : 0;
    s.isRoot.swap(isRoot);
    canvases.clear();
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

    PlaceRootCanvases(s);

    // A rectangle's own changes refresh it and those below it at once; what is left for this step is what
    // the hierarchy did (a move under another parent, a rectangle added or removed), so without such a
    // change since the last step there is nothing to notice. The first step (and one after more changes
    // than are worth sorting) walks every root rectangle.
    if (s.refreshedVersion != GameObject::HierarchyVersion()) {
        auto changes = TakeHierarchyChanges();
        if (s.refreshedVersion == 0 || changes.dropped) {
            for (RectTransform* rt : RectTransform::LiveRects())
                if (!rt->ParentRect() && rt->gameObject()) rt->Refresh();
        } else {
            // A refresh's listeners may destroy what a later one would refresh.
            for (const RectToRefresh& item : RectsToRefresh(changes)) {
                RectTransform* rt = item.rect.Get();
                if (!rt || !rt->gameObject()) continue;
                if (item.reanchor)
                    rt->RefreshUnderParent();
                else
                    rt->Refresh();
            }
        }
        s.refreshedVersion = GameObject::HierarchyVersion();
    }

    LayoutGroup::CheckAllForChildChanges();
    LayoutRebuilder::RebuildPending();

    // Graphics queued during a rebuild (a mesh modifier touching another graphic) wait for the next update.
    // (Emptied first: an update a rebuild threw out of dropped the rest of its list.)
    std::vector<Graphic*>& pending = s.rebuilding;
    pending.clear();
    pending.swap(s.graphics);
    for (Graphic* g : pending) {
        if (!g->CanBeDrawn()) {
            s.graphics.push_back(g);  // stays dirty until it can be drawn
            continue;
        }
        g->Rebuild();
    }
    pending.clear();
    ++s.updates;
}

}  // namespace wf::ui_runtime

namespace wf::ui_runtime {

int UpdateCount() {
    return State().updates;
}

}  // namespace wf::ui_runtime
