/*
 * Computes and applies the sizes and positions of UI rectangles. Changes mark a rectangle; the
 * mark climbs to the outermost enclosing layout group and waits in a shared list until
 * RebuildPending. A rebuild measures from the children up and places from the parent down, first
 * for the widths and then for the heights. Layout groups collect their children in the horizontal
 * measuring step, and the later steps reuse that list, so the order of the four steps matters.
 * Groups also compare their active children with a remembered list to notice additions, removals
 * and reordering.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace wf {
namespace {

// Shared by all rebuilds. Waiting roots are held as Ref and tested when read, because an object
// can go away between the mark and the rebuild.
struct RebuildState {
    std::vector<Ref<RectTransform>> pending;
    int rebuilds = 0;
    int depth = 0;  // rebuilds running
};

RebuildState& State() {
    static RebuildState s;
    return s;
}

// Lists the components of one object that implement I, leaving out those disabled or about to be
// destroyed. The list is a snapshot of plain pointers, meant for use at once.
template <class I>
std::vector<I*> Enabled(const GameObject& go) {
    std::vector<I*> out;
    auto& components = go.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
        if (auto* typed = ComponentAs<I>(c)) out.push_back(typed);
    }
    return out;
}

// The highest priority with an opinion wins, and among equals the largest value. Priority 0 with
// 30 and 50 gives 50; adding priority 1 with 20 gives 20, but priority 1 with -1 leaves 50.
template <class F>
float GetLayoutProperty(const RectTransform& rect, F property, float defaultValue) {
    GameObject* go = rect.gameObject();
    if (!go) return defaultValue;
    float value = defaultValue;
    int maxPriority = INT_MIN;
    for (ILayoutElement* e : Enabled<ILayoutElement>(*go)) {
        int priority = e->LayoutPriority();
        if (priority < maxPriority) continue;
        float prop = property(*e);
        // This must come before the priority is raised, or an element without an opinion would
        // shut out the lower ones.
        if (prop < 0) continue;  // no opinion
        if (priority > maxPriority) {
            value = prop;
            maxPriority = priority;
        } else if (prop > value) {
            value = prop;
        }
    }
    return value;
}

// Accepts null, so the parent of a topmost rectangle can be passed directly.
bool HasLayoutGroup(const RectTransform* rect) {
    return rect && rect->gameObject() && !Enabled<ILayoutGroup>(*rect->gameObject()).empty();
}

bool HasController(const RectTransform& rect) {
    return rect.gameObject() && !Enabled<ILayoutController>(*rect.gameObject()).empty();
}

// Direct children only. A child without a RectTransform is skipped together with all that lies
// below it.
template <class F>
void ForEachChildRect(const RectTransform& rect, F&& fn) {
    GameObject* go = rect.gameObject();
    if (!go) return;
    for (std::size_t i = 0; i < go->ChildCount(); ++i)
        if (auto* child = go->GetChild(i)->GetComponent<RectTransform>()) fn(*child);
}

// Sizes bottom-up: children before their parents, descending only where there is layout work.
template <class F>
void PerformLayoutCalculation(RectTransform& rect, F&& action) {
    GameObject* go = rect.gameObject();
    if (!go) return;
    auto elements = Enabled<ILayoutElement>(*go);
    // An object with neither elements nor a group ends the descent, so nothing below it is
    // measured.
    if (elements.empty() && !go->GetComponent<ILayoutGroup>()) return;
    ForEachChildRect(rect, [&](RectTransform& child) { PerformLayoutCalculation(child, action); });
    // Collected again after the children were visited, so a component disabled in the meantime is
    // not called. The children's results are ready here, and a parent can add them up.
    for (ILayoutElement* e : Enabled<ILayoutElement>(*go)) action(*e);
}

// Placement top-down: self controllers first, then the groups, then the children.
template <class F>
void PerformLayoutControl(RectTransform& rect, F&& action) {
    GameObject* go = rect.gameObject();
    if (!go) return;
    std::vector<std::pair<ILayoutController*, bool>> controllers;
    for (const auto& component : go->Components()) {
        Component* c = component.get();
        if (c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
        if (auto* controller = ComponentAs<ILayoutController>(c))
            controllers.emplace_back(controller, ComponentAs<ILayoutSelfController>(c) != nullptr);
    }
    // Without an enabled controller the branch ends here, and its children keep their placement.
    if (controllers.empty()) return;
    // Self controllers change the object's own size, and groups divide that size among the
    // children, so a group running first would divide the old one.
    for (auto [controller, self] : controllers)
        if (self) action(*controller);
    for (auto [controller, self] : controllers)
        if (!self) action(*controller);
    ForEachChildRect(rect, [&](RectTransform& child) { PerformLayoutControl(child, action); });
}

// Widths are finished before heights are measured, because a height may depend on the width, as
// with wrapped text. Each placing step reads the totals that the measuring step before it stored.
void Rebuild(RectTransform& rect) {
    auto& s = State();
    ++s.depth;
    // Lowers the depth even when a layout call throws; otherwise later marks would be ignored for
    // good.
    struct Guard {
        RebuildState& s;
        ~Guard() { --s.depth; }
    } guard{s};
    PerformLayoutCalculation(rect, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    PerformLayoutControl(rect, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    PerformLayoutCalculation(rect, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    PerformLayoutControl(rect, [](ILayoutController& c) { c.SetLayoutVertical(); });
    ++s.rebuilds;
}

// The number of ancestors, 0 for an object without a parent. RebuildPending sorts by it.
int ParentCount(const RectTransform& rect) {
    int n = 0;
    for (GameObject* go = rect.gameObject() ? rect.gameObject()->Parent() : nullptr; go; go = go->Parent())
        ++n;
    return n;
}

}  // namespace

// ---- LayoutRebuilder ----

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
    Rebuild(layoutRoot);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    auto& s = State();
    // Size changes made by a running rebuild are part of it.
    if (s.depth > 0 || !rect.gameObject()) return;
    RectTransform* root = &rect;
    // The size of a child can change its group, and that group the one around it, so the outermost
    // group of the unbroken chain is rebuilt. A parent without an enabled group ends the climb.
    while (true) {
        RectTransform* parent = root->ParentRect();
        if (!HasLayoutGroup(parent)) break;
        root = parent;
    }
    // No group above and no controller on the rectangle itself means that a rebuild would place
    // nothing.
    if (root == &rect && !HasController(rect)) return;
    // One entry per root is enough however many of its descendants changed.
    for (auto& p : s.pending)
        if (p.Get() == root) return;
    s.pending.emplace_back(root);
}

int LayoutRebuilder::RebuildCount() {
    return State().rebuilds;
}

bool LayoutRebuilder::HasPending() {
    return !State().pending.empty();
}

bool LayoutRebuilder::IsRebuilding() {
    return State().depth > 0;
}

void LayoutRebuilder::RebuildPending() {
    auto& s = State();
    if (s.pending.empty()) return;
    // The list is taken over first, so a mark made while this runs goes into a fresh list and
    // waits for the next call. The clear gives the moved-from vector a definite empty state.
    auto pending = std::move(s.pending);
    s.pending.clear();
    std::vector<RectTransform*> roots;
    // Roots destroyed or deactivated since the mark are dropped.
    for (auto& p : pending)
        if (RectTransform* rt = p.Get(); rt && rt->gameObject() && rt->GetGameObject().ActiveInHierarchy())
            roots.push_back(rt);
    // Outer roots go first, as they may resize the inner ones. Roots of equal depth keep the order
    // in which they were marked.
    std::stable_sort(roots.begin(), roots.end(),
                     [](RectTransform* a, RectTransform* b) { return ParentCount(*a) < ParentCount(*b); });
    // Held as Ref once more, because one rebuild may destroy a root that is still to come.
    std::vector<Ref<RectTransform>> alive(roots.begin(), roots.end());
    for (auto& r : alive)
        if (RectTransform* rt = r.Get()) Rebuild(*rt);
}

// ---- LayoutUtility ----

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0.0f)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float preferred = axis == 0
                          ? GetLayoutProperty(
                                rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0.0f)
                          : GetLayoutProperty(
                                rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0.0f);
    // The preferred size is never below the minimum: a minimum of 80 and a preferred 50 answer 80.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0.0f)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0.0f);
}

// ---- LayoutElement ----

void LayoutElement::SetDirty() {
    // An inactive element has no say in the layout, so its changes need no rebuild; OnEnable marks
    // it when it returns.
    if (!gameObject() || !IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform(GetGameObject()));
}

void LayoutElement::OnEnable() {
    SetDirty();
}

void LayoutElement::OnDisable() {
    // Marks directly, since SetDirty does nothing for an inactive component and the group around
    // it must still close the gap.
    if (auto* rt = FindRectTransform(GetGameObject())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

// Writing the value already held marks nothing, so setting it every frame costs no rebuild.
#define WF_LAYOUT_SETTER(Name, field, Type) \
    void LayoutElement::Name(Type value) {  \
        if (field == value) return;         \
        field = value;                      \
        SetDirty();                         \
    }
WF_LAYOUT_SETTER(SetIgnoreLayout, _ignoreLayout, bool)
WF_LAYOUT_SETTER(SetMinWidth, _minWidth, float)
WF_LAYOUT_SETTER(SetMinHeight, _minHeight, float)
WF_LAYOUT_SETTER(SetPreferredWidth, _preferredWidth, float)
WF_LAYOUT_SETTER(SetPreferredHeight, _preferredHeight, float)
WF_LAYOUT_SETTER(SetFlexibleWidth, _flexibleWidth, float)
WF_LAYOUT_SETTER(SetFlexibleHeight, _flexibleHeight, float)
WF_LAYOUT_SETTER(SetLayoutPriority, _layoutPriority, int)
#undef WF_LAYOUT_SETTER

// ---- LayoutGroup ----

RectTransform& LayoutGroup::OwnRect() const {
    return GetRectTransform(GetGameObject());
}

void LayoutGroup::SetPadding(const RectOffset& padding) {
    SetProperty(_padding, padding);
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    SetProperty(_childAlignment, alignment);
}

// Rebuilds the child list in sibling order. Derived groups must call this before they add up
// sizes, and the later steps of the same rebuild rely on the list. It holds plain pointers, which
// stay good only while those children exist.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    _rectChildren.clear();
    GameObject& go = GetGameObject();
    for (std::size_t i = 0; i < go.ChildCount(); ++i) {
        GameObject* child = go.GetChild(i);
        if (!child->ActiveInHierarchy() || child->IsDestroyRequested()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        bool ignore = false;
        // One ignorer that says so is enough to leave the child out.
        for (ILayoutIgnorer* ignorer : Enabled<ILayoutIgnorer>(*child))
            if (ignorer->IgnoreLayout()) ignore = true;
        if (!ignore) _rectChildren.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // The alignment counts row by row, three to a row, and becomes 0, 0.5 or 1 on each axis. Value
    // 5 gives 1 across (5 % 3 = 2) and 0.5 down (5 / 3 = 1).
    int a = int(_childAlignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float requiredSpace =
        requiredSpaceWithoutPadding + float(axis == 0 ? _padding.horizontal() : _padding.vertical());
    float available = OwnRect().GetRect().size()[axis];
    // In a width of 300 with padding of 10 on both sides, content of 180 leaves a surplus of 100;
    // centred, it starts at 10 + 50 = 60. When the content is too large the surplus is negative,
    // and any alignment but the first moves the start back past the padding.
    float surplus = available - requiredSpace;
    return float(axis == 0 ? _padding.left : _padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size,
                                    float scaleFactor) {
    // Both anchors go to the parent's upper-left corner first, since size delta and anchored
    // position are measured from them. With the pivot at 0.5, position 20 and size 40 give 40
    // across and -40 down, because y points up while positions count downwards. Only the given
    // axis of size and position is written.
    child.SetAnchors(Vector2::up, Vector2::up);
    Vector2 delta = child.SizeDelta();
    delta[axis] = size;
    child.SetSizeDelta(delta);
    Vector2 anchored = child.AnchoredPosition();
    anchored[axis] = axis == 0 ? position + size * child.Pivot()[axis] * scaleFactor
                               : -position - size * (1.0f - child.Pivot()[axis]) * scaleFactor;
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxisKeepSize(RectTransform& child, int axis, float position,
                                            float scaleFactor) {
    SetChildAlongAxis(child, axis, position, child.SizeDelta()[axis], scaleFactor);
}

void LayoutGroup::SetDirty() {
    if (!gameObject() || !IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(OwnRect());
}

namespace {

// Plain pointers that own nothing: OnDisable and the destructor both take a group out, so no
// destroyed group stays in the list.
std::vector<LayoutGroup*>& EnabledGroups() {
    static std::vector<LayoutGroup*> groups;
    return groups;
}

// The addresses serve only for comparison and are not followed, so a child destroyed later does no
// harm in a remembered list.
std::vector<const void*> ActiveChildren(const GameObject& go) {
    std::vector<const void*> out;
    for (std::size_t i = 0; i < go.ChildCount(); ++i)
        if (GameObject* child = go.GetChild(i); child->ActiveSelf()) out.push_back(child);
    return out;
}

// Whether the object's active children are still these, in this order (the check runs every frame for
// every group: it makes no list).
bool SameActiveChildren(const GameObject& go, const std::vector<const void*>& children) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < go.ChildCount(); ++i) {
        GameObject* child = go.GetChild(i);
        if (!child->ActiveSelf()) continue;
        // The n-th active child must be the n-th remembered one; a swap or an insertion fails
        // here.
        if (n == children.size() || children[n] != child) return false;
        ++n;
    }
    // Children missing from the end show only in the count: with three remembered and the first
    // two left, n is 2.
    return n == children.size();
}

}  // namespace

LayoutGroup::~LayoutGroup() {
    auto& g = EnabledGroups();
    g.erase(std::remove(g.begin(), g.end(), this), g.end());
}

void LayoutGroup::CheckAllForChildChanges() {
    // Works on a copy, so the loop holds even if a group is enabled or disabled while it runs.
    auto groups = EnabledGroups();
    for (LayoutGroup* group : groups) {
        if (!group->IsActive()) continue;
        if (SameActiveChildren(group->GetGameObject(), group->_lastChildren)) continue;
        // Remembered before marking, so one change gives one mark and not one at every check.
        group->_lastChildren = ActiveChildren(group->GetGameObject());
        group->SetDirty();
    }
}

void LayoutGroup::OnEnable() {
    auto& g = EnabledGroups();
    // A group enabled twice is still listed once.
    if (std::find(g.begin(), g.end(), this) == g.end()) g.push_back(this);
    // Starting from the present children keeps the next check from reporting them as a change.
    _lastChildren = ActiveChildren(GetGameObject());
    SetDirty();
}

void LayoutGroup::OnDisable() {
    auto& g = EnabledGroups();
    g.erase(std::remove(g.begin(), g.end(), this), g.end());
    // Marked directly, because SetDirty ignores an inactive group. A group around this one then
    // lays it out anew.
    if (auto* rt = FindRectTransform(GetGameObject())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    // A group inside another group is laid out by it.
    if (!HasLayoutGroup(OwnRect().ParentRect())) SetDirty();
}

// ---- HorizontalOrVerticalLayoutGroup ----

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // A child whose size is not controlled counts with its present size as both minimum and
    // preferred, so it neither shrinks nor grows towards a preferred size.
    if (!controlSize) {
        min = child.SizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Raises the share to at least 1, so children that ask for no extra space also get some; a
    // child asking for 3 keeps 3.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = float(axis == 0 ? _padding.horizontal() : _padding.vertical());
    bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    bool useScale = axis == 0 ? _childScaleWidth : _childScaleHeight;
    bool forceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when this axis runs across the row or column: the height in a horizontal group, the
    // width in a vertical one. Across, the largest child decides; along, the children add up.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto& children = RectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            float scale = child->GetTransform().LocalScale()[axis];
            min *= scale;
            preferred *= scale;
            flexible *= scale;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a spacing after each child, one too many. Children of 50 and 70 with spacing
    // 10 and padding 8 come to 138.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // Keeps the preferred total from falling below the minimum, so the interpolation when placing
    // has no negative range.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Places the children from the totals that CalcAlongAxis stored for the same axis, so it must run
// after it. Across the group each child is fitted on its own; along it, the children share the
// space in turn.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = OwnRect().GetRect().size()[axis];
    bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    bool useScale = axis == 0 ? _childScaleWidth : _childScaleHeight;
    bool forceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    float alignmentOnAxis = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto children = RectChildren();
    float padding = float(axis == 0 ? _padding.horizontal() : _padding.vertical());

    if (alongOtherAxis) {
        float innerSize = size - padding;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            float scale = useScale ? child->GetTransform().LocalScale()[axis] : 1.0f;
            // A flexible child may fill the inner size, others stop at their preferred one. With
            // size 200, padding 20 and preferred 50, that is 180 against 50.
            float upper = flexible > 0 ? size : preferred;
            // Clamped as the well-known UI clamps: an upper bound below the minimum wins.
            float requiredSpace = innerSize < min ? min : (innerSize > upper ? upper : innerSize);
            float startOffset = GetStartOffset(axis, requiredSpace * scale);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, startOffset, requiredSpace, scale);
            } else {
                // The child keeps its size, and the alignment places it within the space reserved
                // for it.
                float offsetInCell = (requiredSpace - child->SizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxisKeepSize(*child, axis, startOffset + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = float(axis == 0 ? _padding.left : _padding.top);
    float itemFlexibleMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    // Extra space either moves the whole block by the alignment, if no child is flexible, or is
    // shared out: 60 left over with a flexible total of 3 gives 20 per unit. The padding is taken
    // off for GetStartOffset, which adds it again.
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - padding);
        else if (GetTotalFlexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // How far the children grow from minimum to preferred. Totals of 100 and 200 in a size of 150
    // give 0.5, so a child between 20 and 60 gets 40. Equal totals would divide by zero and leave
    // it at 0.
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    int count = int(children.size());
    for (int k = 0; k < count; ++k) {
        // Reversing changes only which child takes each place; the places still run from the left
        // or top.
        RectTransform* child = children[std::size_t(_reverseArrangement ? count - 1 - k : k)];
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        float scale = useScale ? child->GetTransform().LocalScale()[axis] : 1.0f;
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize, scale);
        } else {
            float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxisKeepSize(*child, axis, pos + offsetInCell, scale);
        }
        // The step uses the scaled size, to match the scaled sizes in the totals.
        pos += childSize * scale + _spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call fills the child list and must come first, or the totals would be those of the
    // previous children.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Collects the children before measuring them, as the horizontal group does; the vertical step
    // then uses the same list.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

// ---- ContentSizeFitter ----

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (mode == _horizontalFit) return;
    _horizontalFit = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (mode == _verticalFit) return;
    _verticalFit = mode;
    SetDirty();
}

// Gives the rectangle the size its own layout elements report. Those values come from the
// measuring step that the rebuild runs just before, and the anchors stay as they are.
void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    FitMode fit = axis == 0 ? _horizontalFit : _verticalFit;
    if (fit == FitMode::Unconstrained) return;
    RectTransform& rt = GetRectTransform(GetGameObject());
    float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                         : LayoutUtility::GetPreferredSize(rt, axis);
    rt.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                 size);
}

void ContentSizeFitter::SetLayoutHorizontal() {
    HandleSelfFittingAlongAxis(0);
}
void ContentSizeFitter::SetLayoutVertical() {
    HandleSelfFittingAlongAxis(1);
}

void ContentSizeFitter::SetDirty() {
    if (!gameObject() || !IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform(GetGameObject()));
}

void ContentSizeFitter::OnEnable() {
    SetDirty();
}

void ContentSizeFitter::OnDisable() {
    // Goes past SetDirty, which would return at once for a fitter that is no longer active.
    if (auto* rt = FindRectTransform(GetGameObject())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void ContentSizeFitter::OnRectTransformDimensionsChange() {
    // The fitter's own resizing ends up here too, but marks made during a rebuild are ignored, so
    // it does not ask for another rebuild endlessly.
    SetDirty();
}

}  // namespace wf

// The shared bases LayoutGroup and HorizontalOrVerticalLayoutGroup get no name here; only the
// classes derived from them do.
WF_COMPONENT(wf::LayoutElement, "LayoutElement");
WF_COMPONENT(wf::HorizontalLayoutGroup, "HorizontalLayoutGroup");
WF_COMPONENT(wf::VerticalLayoutGroup, "VerticalLayoutGroup");
WF_COMPONENT(wf::ContentSizeFitter, "ContentSizeFitter");
