#pragma once
// The layout rectangle of a UI object: a component beside the object's transform. The rectangle is placed
// in its parent's rectangle by anchors (normalised points of the parent rectangle), a size delta (the size
// beyond the anchors' spread) and a pivot (the normalised point of the rectangle that sits at the anchored
// position). The anchored position and the transform's local position stay one: setting one moves the
// other, and moving the transform moves the rectangle. A parent without a layout rectangle counts as a
// zero-sized rectangle at its origin. The rectangle of a root screen-space canvas follows the screen.
//
// When a rectangle changes size (through its own fields, or a parent's that it follows), the UI
// behaviours on its object get OnRectTransformDimensionsChange at once, then DimensionsChanged is raised;
// changes that come from outside the rectangles (the screen size, a canvas scaler) are noticed at the
// end of the frame.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"

namespace wf {

class GameObject;

class RectTransform;
namespace ser {
template <>
struct Serializer<RectTransform>;
}  // namespace ser

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform();
    ~RectTransform() override;

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    // The pivot's position relative to the anchors' reference point.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    Vector3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 value);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 value);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 value);
    // The lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 value);

    // The rectangle in its own local space (the pivot at the origin).
    Rect GetRect() const;
    Rect rect() const { return GetRect(); }
    Vector2 Size() const { return GetRect().size(); }

    // Sets the size along one axis, keeping the anchors (the size delta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one edge of its parent, inset from it, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in local space and in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> LocalCorners() const;
    std::array<Vector3, 4> WorldCorners() const;
    void GetLocalCorners(std::array<Vector3, 4>& corners) const { corners = LocalCorners(); }
    void GetWorldCorners(std::array<Vector3, 4>& corners) const { corners = WorldCorners(); }

    // The layout rectangle of the parent object; null when it has none.
    RectTransform* ParentRect() const;

    // Raised after the object's UI behaviours heard of a size change.
    Event<> DimensionsChanged;

    // Engine side: notices size changes made outside the rectangles (screen, scale factors) and keeps
    // the children's anchored positions; the UI's end-of-frame step calls it for every root rectangle.
    void Refresh();
    // After a move under another parent: measured against the parent rectangle as the parent's refresh
    // would (its reference point, then itself and what hangs below it).
    void RefreshUnderParent();
    static std::vector<RectTransform*> LiveRects();

protected:
    bool WantsFrameCallbacks() const override { return false; }
    void Awake() override;

private:
    friend class Canvas;
    friend struct ser::Serializer<RectTransform>;
    // The fields a read gives, held until the read ends so that they take effect in one change.
    struct PendingFields {
        Vector2 anchorMin, anchorMax, sizeDelta, pivot;
        std::optional<Vector2> anchored;
    };
    // Reads the fields of a document (the described members); they take effect together at the end,
    // as one change with the anchored position given (or kept), and one refresh of what hangs below.
    void ReadFields(const ser::Reader& reader);
    void ApplyPending(const PendingFields& pending);
    Vector2 ComputeAnchorReference() const;
    void SyncAnchoredPosition() const;
    void ApplyAnchoredPosition(Vector2 anchored);
    // keep: the anchored position to hold after the change; null keeps the present one.
    template <class F>
    void Change(F&& mutate, const Vector2* keep = nullptr);
    void Reanchor();
    void NotifyIfResized();
    // Drops the cached rectangle of this object and of every rectangle below it that follows it.
    void InvalidateRect();
    // Sets anchors, pivot and size delta in one change (a canvas driving its rectangle).
    void SetDriven(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _pivot{0.5f, 0.5f};
    // The anchor reference point the local position was last measured from, and under which parent.
    mutable Vector2 _anchorRef;
    mutable Vector2 _anchored;
    mutable const void* _refParent = nullptr;
    mutable bool _refValid = false;
    Vector2 _lastSize{-1.0f, -1.0f};
    // The rectangle as last computed, good while the hierarchy keeps the version it was computed under
    // and no field of this rectangle or of one above it changed since (InvalidateRect).
    mutable Rect _rect;
    mutable std::uint64_t _rectVersion = 0;
    // The parent's rectangle as last found, good while the hierarchy keeps the version it was found
    // under: a parent, a component added or taken off, a destroy request all move the version on.
    mutable RectTransform* _parentRect = nullptr;
    mutable std::uint64_t _parentRectVersion = 0;
    bool _notifying = false;
    // While a read is in progress: where the setters put the values read.
    PendingFields* _pending = nullptr;
    // The parent's rectangle and the hierarchy version under which the parent's refresh last brought this
    // rectangle and everything below it up to date (0: not known to be).
    Rect _settledUnder;
    std::uint64_t _settledVersion = 0;
    // The neighbours in the list of live rectangles.
    RectTransform* _livePrev = nullptr;
    RectTransform* _liveNext = nullptr;

    WF_SERIALIZABLE(RectTransform, WF_PROPERTY("m_AnchorMin", AnchorMin, SetAnchorMin),
                    WF_PROPERTY("m_AnchorMax", AnchorMax, SetAnchorMax),
                    WF_PROPERTY("m_SizeDelta", SizeDelta, SetSizeDelta),
                    WF_PROPERTY("m_Pivot", Pivot, SetPivot),
                    WF_PROPERTY("m_AnchoredPosition", AnchoredPosition, SetAnchoredPosition))
};

namespace ser {
// Read through the rectangle, so that a document's fields settle once rather than once per member;
// written and copied member by member as any described type.
template <>
struct Serializer<RectTransform> {
    static constexpr bool kMemberwise = true;
    static void Write(Writer& writer, const RectTransform& rect) {
        Description<RectTransform>::Get().Write(writer, rect);
    }
    static void Read(const Reader& reader, RectTransform& rect) {
        if (!reader.IsNull()) rect.ReadFields(reader);
    }
    static std::string Label() { return "RectTransform"; }
};
}  // namespace ser

// The object's layout rectangle, added when it has none.
RectTransform& GetRectTransform(GameObject& object);
// The object's layout rectangle; null when it has none.
RectTransform* FindRectTransform(const GameObject& object);

}  // namespace wf
