#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <string_view>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HierarchyChanges.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIRuntime.h"

namespace wf {
namespace {

// The live rectangles in the order they were made, linked through themselves: a screen torn down
// takes each of its rectangles off at once, not by a search of all of them.
struct LiveList {
    RectTransform* first = nullptr;
    RectTransform* last = nullptr;
    std::size_t count = 0;
};

LiveList& Live() {
    static LiveList list;
    return list;
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Counts the changes of any rectangle's own fields: a refresh that saw none below a child, nor a change
// of the hierarchy, left that child's subtree as its own fields and the parent's rectangle make it.
std::uint64_t& FieldChanges() {
    static std::uint64_t changes = 0;
    return changes;
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

RectTransform::RectTransform() {
    auto& live = Live();
    _livePrev = live.last;
    (live.last ? live.last->_liveNext : live.first) = this;
    live.last = this;
    ++live.count;
    ui_runtime::ComponentCreated();
}

RectTransform::~RectTransform() {
    auto& live = Live();
    (_livePrev ? _livePrev->_liveNext : live.first) = _liveNext;
    (_liveNext ? _liveNext->_livePrev : live.last) = _livePrev;
    --live.count;
    // The rectangles below now hang under another one, or none.
    if (GameObject* go = gameObject()) NoteHierarchyChange(*go);
    ui_runtime::ComponentDestroyed();
}

std::vector<RectTransform*> RectTransform::LiveRects() {
    std::vector<RectTransform*> out;
    out.reserve(Live().count);
    for (RectTransform* rt = Live().first; rt; rt = rt->_liveNext) out.push_back(rt);
    return out;
}

RectTransform* FindRectTransform(const GameObject& object) {
    return object.GetComponent<RectTransform>();
}

RectTransform& GetRectTransform(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    SyncAnchoredPosition();
    _lastSize = GetRect().size();
}

RectTransform* RectTransform::ParentRect() const {
    const std::uint64_t version = GameObject::HierarchyVersion();
    if (_parentRectVersion == version) return _parentRect;
    GameObject* go = gameObject();
    GameObject* parent = go ? go->Parent() : nullptr;
    _parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    // Without an object nothing bumps the version on a later attach.
    _parentRectVersion = go ? version : 0;
    return _parentRect;
}

Rect RectTransform::GetRect() const {
    const std::uint64_t version = GameObject::HierarchyVersion();
    if (_rectVersion == version) return _rect;
    Vector2 parentSize = Vector2::zero;
    if (RectTransform* parent = ParentRect()) parentSize = parent->GetRect().size();
    Vector2 size = parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
    _rect = Rect(-_pivot * size, size);
    // Without an object there is no parent to follow, and nothing bumps the version on a later attach.
    _rectVersion = gameObject() ? version : 0;
    return _rect;
}

// A rectangle computed under the current version implies its parent's was too (it asked for it), so a
// rectangle already out of date has nothing up to date below it: the walk stops there.
void RectTransform::InvalidateRect() {
    if (_rectVersion != GameObject::HierarchyVersion()) return;
    _rectVersion = 0;
    GameObject* go = gameObject();
    if (!go) return;
    for (std::size_t i = 0; i < go->ChildCount(); ++i)
        if (auto* child = go->GetChild(i)->GetComponent<RectTransform>()) child->InvalidateRect();
}

Vector2 RectTransform::ComputeAnchorReference() const {
    RectTransform* parent = ParentRect();
    if (!parent) return Vector2::zero;
    Rect pr = parent->GetRect();
    return {pr.x + pr.width * Lerp(_anchorMin.x, _anchorMax.x, _pivot.x),
            pr.y + pr.height * Lerp(_anchorMin.y, _anchorMax.y, _pivot.y)};
}

// The reference point is remembered with the parent it was measured under: after a move to another
// parent, the transform's local position is the truth and the reference is measured again.
void RectTransform::SyncAnchoredPosition() const {
    const void* parent = ParentRect();
    if (!gameObject()) parent = nullptr;
    if (_refValid && parent == _refParent) return;
    _anchorRef = ComputeAnchorReference();
    _refParent = parent;
    _refValid = gameObject() != nullptr;
}

Vector2 RectTransform::AnchoredPosition() const {
    if (!gameObject()) return _anchored;
    SyncAnchoredPosition();
    Vector3 local = GetTransform().LocalPosition();
    return Vector2(local.x, local.y) - _anchorRef;
}

void RectTransform::ApplyAnchoredPosition(Vector2 anchored) {
    if (!gameObject()) {
        _anchored = anchored;
        return;
    }
    SyncAnchoredPosition();
    Transform& t = GetTransform();
    Vector3 local = t.LocalPosition();
    Vector2 p = _anchorRef + anchored;
    t.SetLocalPosition({p.x, p.y, local.z});
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    if (_pending) {
        _pending->anchored = value;
        return;
    }
    ApplyAnchoredPosition(value);
}

Vector3 RectTransform::AnchoredPosition3D() const {
    Vector2 a = AnchoredPosition();
    float z = gameObject() ? GetTransform().LocalPosition().z : 0.0f;
    return {a.x, a.y, z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
    ApplyAnchoredPosition({value.x, value.y});
    if (gameObject()) {
        Vector3 local = GetTransform().LocalPosition();
        GetTransform().SetLocalPosition({local.x, local.y, value.z});
    }
}

// Moves the local position by the change of the reference point, so the anchored position stays.
void RectTransform::Reanchor() {
    if (!gameObject()) return;
    SyncAnchoredPosition();
    Vector2 next = ComputeAnchorReference();
    if (next == _anchorRef) {
        _anchorRef = next;
        return;
    }
    Transform& t = GetTransform();
    Vector3 local = t.LocalPosition();
    Vector2 shift = next - _anchorRef;
    t.SetLocalPosition({local.x + shift.x, local.y + shift.y, local.z});
    _anchorRef = next;
}

template <class F>
void RectTransform::Change(F&& mutate, const Vector2* keep) {
    ++FieldChanges();
    if (!gameObject()) {
        mutate();
        InvalidateRect();
        if (keep) _anchored = *keep;
        return;
    }
    Vector2 anchored = keep ? *keep : AnchoredPosition();
    mutate();
    InvalidateRect();
    // The anchored position is kept: the reference point may have moved with the anchors or the pivot.
    _anchorRef = ComputeAnchorReference();
    ApplyAnchoredPosition(anchored);
    Refresh();
}

void RectTransform::SetAnchorMin(Vector2 value) {
    if (_pending) {
        _pending->anchorMin = value;
        return;
    }
    if (value == _anchorMin) return;
    Change([&] { _anchorMin = value; });
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (_pending) {
        _pending->anchorMax = value;
        return;
    }
    if (value == _anchorMax) return;
    Change([&] { _anchorMax = value; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    Change([&] {
        _anchorMin = min;
        _anchorMax = max;
    });
}

void RectTransform::SetDriven(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta) {
    if (anchorMin == _anchorMin && anchorMax == _anchorMax && pivot == _pivot && sizeDelta == _sizeDelta)
        return;
    Change([&] {
        _anchorMin = anchorMin;
        _anchorMax = anchorMax;
        _pivot = pivot;
        _sizeDelta = sizeDelta;
    });
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (_pending) {
        _pending->sizeDelta = value;
        return;
    }
    if (value == _sizeDelta) return;
    Change([&] { _sizeDelta = value; });
}

void RectTransform::SetPivot(Vector2 value) {
    if (_pending) {
        _pending->pivot = value;
        return;
    }
    if (value == _pivot) return;
    Change([&] { _pivot = value; });
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - _sizeDelta * _pivot;
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + _sizeDelta * (Vector2::one - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - OffsetMin();
    if (offset == Vector2::zero) return;
    Vector2 anchored = AnchoredPosition() + offset * (Vector2::one - _pivot);
    Change([&] { _sizeDelta -= offset; });
    ApplyAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - OffsetMax();
    if (offset == Vector2::zero) return;
    Vector2 anchored = AnchoredPosition() + offset * _pivot;
    Change([&] { _sizeDelta += offset; });
    ApplyAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = int(axis);
    Vector2 parentSize = Vector2::zero;
    if (RectTransform* parent = ParentRect()) parentSize = parent->GetRect().size();
    Vector2 delta = _sizeDelta;
    delta[i] = size - parentSize[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    Vector2 min = _anchorMin, max = _anchorMax, delta = _sizeDelta;
    min[axis] = anchor;
    max[axis] = anchor;
    delta[axis] = size;
    Vector2 anchored = AnchoredPosition();
    anchored[axis] = end ? -inset - size * (1.0f - _pivot[axis]) : inset + size * _pivot[axis];
    Change([&] {
        _anchorMin = min;
        _anchorMax = max;
        _sizeDelta = delta;
    });
    ApplyAnchoredPosition(anchored);
}

void RectTransform::ReadFields(const ser::Reader& reader) {
    PendingFields pending{_anchorMin, _anchorMax, _sizeDelta, _pivot, std::nullopt};
    _pending = &pending;
    try {
        if (reader.Kind() != ser::ValueKind::Object) reader.ThrowExpected("object");
        const auto& description = ser::Description<RectTransform>::Get();
        reader.ForEachMember([&](std::string_view key, const ser::Reader& value) {
            // The keys as documents spell them are read here, each starting from the present value as
            // its setter's read would; any other spelling (another case) goes through the description.
            Vector2 current;
            Vector2* into = nullptr;
            // By length first: the key is compared with at most two names, not all of them in turn.
            const auto is = [&](std::string_view name) {
                return std::char_traits<char>::compare(key.data(), name.data(), name.size()) == 0;
            };
            if (key.size() == 11) {
                if (is("m_AnchorMin")) {
                    current = _anchorMin;
                    into = &pending.anchorMin;
                } else if (is("m_AnchorMax")) {
                    current = _anchorMax;
                    into = &pending.anchorMax;
                } else if (is("m_SizeDelta")) {
                    current = _sizeDelta;
                    into = &pending.sizeDelta;
                }
            } else if (key.size() == 7 && is("m_Pivot")) {
                current = _pivot;
                into = &pending.pivot;
            } else if (key.size() == 18 && is("m_AnchoredPosition")) {
                current = AnchoredPosition();
                ser::Serializer<Vector2>::Read(value, current);
                pending.anchored = current;
                return;
            }
            if (into) {
                ser::Serializer<Vector2>::Read(value, current);
                *into = current;
            } else if (const std::size_t index = description.Find(key); index != description.npos) {
                description.ReadAt(index, *this, value);
            }
        });
    } catch (...) {
        // What was read before the error still takes effect, as a member set on its own would.
        _pending = nullptr;
        ApplyPending(pending);
        throw;
    }
    _pending = nullptr;
    ApplyPending(pending);
}

void RectTransform::ApplyPending(const PendingFields& pending) {
    const bool same = pending.anchorMin == _anchorMin && pending.anchorMax == _anchorMax &&
                      pending.sizeDelta == _sizeDelta && pending.pivot == _pivot;
    if (same) {
        if (pending.anchored) ApplyAnchoredPosition(*pending.anchored);
        return;
    }
    Change(
        [&] {
            _anchorMin = pending.anchorMin;
            _anchorMax = pending.anchorMax;
            _sizeDelta = pending.sizeDelta;
            _pivot = pending.pivot;
        },
        pending.anchored ? &*pending.anchored : nullptr);
}

std::array<Vector3, 4> RectTransform::LocalCorners() const {
    Rect r = GetRect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    auto corners = LocalCorners();
    if (!gameObject()) return corners;
    const Transform& t = GetTransform();
    for (auto& c : corners) c = t.TransformPoint(c);
    return corners;
}

void RectTransform::NotifyIfResized() {
    Vector2 size = GetRect().size();
    if (_lastSize.x < 0) {
        _lastSize = size;  // first measure: nothing to compare with
        return;
    }
    if (size == _lastSize) return;
    _lastSize = size;
    GameObject* go = gameObject();
    if (!go || !go->ActiveInHierarchy()) return;
    Ref<RectTransform> self(this);
    auto& components = go->Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* behaviour = ComponentAs<UIBehaviour>(components[i].get());
        if (behaviour && behaviour->IsActiveAndEnabled() && !behaviour->IsDestroyRequested())
            behaviour->OnRectTransformDimensionsChange();
        if (!self) return;
    }
    DimensionsChanged.Invoke();
}

// A child refreshed to the end under the same parent rectangle and hierarchy, with no rectangle's fields
// changed meanwhile, has every size below it noticed and every reference point measured: refreshing it
// again under the same parent rectangle finds nothing to do, so it is skipped. A change of its own fields
// or one below refreshes that part at once against the rectangles above, which keeps the subtree settled.
void RectTransform::Refresh() {
    GameObject* go = gameObject();
    if (!go) return;
    // Only the parent's walk, seeing this refresh reach its end, says what it was settled under.
    _settledVersion = 0;
    Ref<RectTransform> self(this);
    NotifyIfResized();
    if (!self) return;
    for (std::size_t i = 0; i < go->ChildCount(); ++i) {
        auto* child = go->GetChild(i)->GetComponent<RectTransform>();
        if (!child) continue;
        const Rect under = GetRect();
        const std::uint64_t version = GameObject::HierarchyVersion();
        if (child->_settledVersion == version && SameRect(child->_settledUnder, under)) continue;
        const std::uint64_t changes = FieldChanges();
        child->Reanchor();
        child->Refresh();
        if (!self) return;
        // Anything a listener did on the way (a destroy, a move, a field set) leaves it unsettled.
        if (GameObject::HierarchyVersion() == version && FieldChanges() == changes) {
            child->_settledUnder = under;
            child->_settledVersion = version;
        }
    }
}

void RectTransform::RefreshUnderParent() {
    if (!gameObject()) return;
    Ref<RectTransform> self(this);
    Reanchor();
    if (self && gameObject()) Refresh();
}

}  // namespace wf

WF_COMPONENT(wf::RectTransform, "RectTransform");
