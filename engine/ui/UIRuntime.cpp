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

// The rectangles above this one and itself, from its own up to the root rectangle.
void Chain(RectTransform* rect, std::vector<RectTransform*>& out) {
    out.clear();
    for (; rect; rect = rect->ParentRect()) out.push_back(rect);
}

// What a walk over every root rectangle would notice after the hierarchy changes noted: a rectangle that
// moved under another parent is reached through its parent rectangle (which measures it again), and the
// rectangles below an object that gained or lost its rectangle now hang under another one (or none). Any
// other rectangle was refreshed by its own changes already. The changes of one tree are refreshed from
// their common ancestor, and the trees in the order of their root rectangles, which is the walk's order.
std::vector<RectTransform*> RectsToRefresh(const HierarchyChanges& changes) {
    struct Tree {
        RectTransform* root;
        RectTransform* from;  // the common ancestor of the rectangles to refresh
    };
    std::vector<Tree> trees;
    std::vector<RectTransform*> chain, fromChain;
    auto add = [&](RectTransform* rect) {
        Chain(rect, chain);
        RectTransform* root = chain.back();
        auto tree = std::find_if(trees.begin(), trees.end(), [&](const Tree& t) { return t.root == root; });
        if (tree == trees.end()) {
            trees.push_back({root, rect});
            return;
        }
        Chain(tree->from, fromChain);
        for (RectTransform* above : chain)
            if (std::find(fromChain.begin(), fromChain.end(), above) != fromChain.end()) {
                tree->from = above;
                return;
            }
    };
    for (const auto& noted : changes.objects) {
        GameObject* object = noted.Get();
        if (!object) continue;
        if (auto* rect = object->GetComponent<RectTransform>()) {
            RectTransform* parent = rect->ParentRect();
            add(parent ? parent : rect);
            continue;
        }
        for (std::size_t i = 0; i < object->ChildCount(); ++i)
            if (auto* child = object->GetChild(i)->GetComponent<RectTransform>()) add(child);
    }
    std::sort(trees.begin(), trees.end(),
              [](const Tree& a, const Tree& b) { return a.root->GetInstanceID() < b.root->GetInstanceID(); });
    std::vector<RectTransform*> out;
    out.reserve(trees.size());
    for (const Tree& tree : trees) out.push_back(tree.from);
    return out;
}

// Places the root canvases; a placement's listeners may change the hierarchy or the canvases, and then
// the canvases after it are asked again whether they are roots.
void PlaceRootCanvases(RuntimeState& s) {
    auto canvases = Canvas::AllCanvases();
    const std::uint64_t hierarchy = GameObject::HierarchyVersion();
    const std::uint64_t enabled = Canvas::EnabledVersion();
    const bool known =
        s.rootsHierarchy == hierarchy && s.rootsCanvases == enabled && s.isRoot.size() == canvases.size();
    std::vector<char> isRoot(canvases.size());
    bool stable = true;
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        stable = stable && GameObject::HierarchyVersion() == hierarchy && Canvas::EnabledVersion() == enabled;
        isRoot[i] = known && stable ? s.isRoot[i] : canvases[i]->IsRootCanvas();
        if (isRoot[i]) canvases[i]->KeepRootPlacement();
    }
    stable = stable && GameObject::HierarchyVersion() == hierarchy && Canvas::EnabledVersion() == enabled;
    s.rootsHierarchy = stable ? hierarchy : 0;
    s.rootsCanvases = stable ? enabled : 0;
    s.isRoot = std::move(isRoot);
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
            std::vector<Ref<RectTransform>> refresh;
            for (RectTransform* rt : RectsToRefresh(changes)) refresh.emplace_back(rt);
            // A refresh's listeners may destroy what a later one would refresh.
            for (const auto& rt : refresh)
                if (rt && rt->gameObject()) rt->Refresh();
        }
        s.refreshedVersion = GameObject::HierarchyVersion();
    }

    LayoutGroup::CheckAllForChildChanges();
    LayoutRebuilder::RebuildPending();

    // Graphics queued during a rebuild (a mesh modifier touching another graphic) wait for the next update.
    auto pending = std::move(s.graphics);
    s.graphics.clear();
    for (Graphic* g : pending) {
        if (!g->CanBeDrawn()) {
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
