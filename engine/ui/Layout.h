#pragma once
// Automatic layout: layout elements (texts, images, layout elements, groups) report their sizes, and
// layout groups place their children in a row or a column; a content size fitter sizes its own object.
//
// A rebuild from a rectangle runs in four passes, as the well-known UI does: horizontal sizes bottom-up
// (children first, descending only through objects with a layout group), horizontal placement top-down
// (self controllers first, then groups), then the same two for the vertical axis.
// `LayoutRebuilder::ForceRebuildLayoutImmediate` rebuilds at once; `MarkLayoutForRebuild` queues the
// topmost rectangle of the chain of layout groups above it for the canvas update at the end of the frame.
// Layout components mark themselves when their settings change, when enabled or disabled, and when their
// rectangle changes size; texts mark when a drawn property changes.

#include <vector>

#include "engine/serialization/Describe.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/text/TextAnchor.h"

namespace wf {

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
    static void MarkLayoutForRebuild(RectTransform& rect);
    // How many layout rebuilds ran (immediate and queued), since start-up.
    static int RebuildCount();
    // Engine side: runs the queued rebuilds (the canvas update calls it).
    static void RebuildPending();
    static bool HasPending();
    // True while a rebuild is running (size changes then need no further layout request).
    static bool IsRebuilding();
};

// The effective sizes of an object's layout elements (0 when nothing has an opinion; the preferred size
// is at least the minimum).
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, 1); }
};

// Overrides the sizes other elements of its object report (-1: no opinion), at priority 1.
class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool IgnoreLayout() const override { return _ignoreLayout; }
    void SetIgnoreLayout(bool value);
    void SetMinWidth(float value);
    void SetMinHeight(float value);
    void SetPreferredWidth(float value);
    void SetPreferredHeight(float value);
    void SetFlexibleWidth(float value);
    void SetFlexibleHeight(float value);
    void SetLayoutPriority(int value);

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return _minWidth; }
    float PreferredWidth() const override { return _preferredWidth; }
    float FlexibleWidth() const override { return _flexibleWidth; }
    float MinHeight() const override { return _minHeight; }
    float PreferredHeight() const override { return _preferredHeight; }
    float FlexibleHeight() const override { return _flexibleHeight; }
    int LayoutPriority() const override { return _layoutPriority; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetDirty();

    bool _ignoreLayout = false;
    float _minWidth = -1, _minHeight = -1;
    float _preferredWidth = -1, _preferredHeight = -1;
    float _flexibleWidth = -1, _flexibleHeight = -1;
    int _layoutPriority = 1;

    WF_SERIALIZABLE(LayoutElement, WF_MEMBER("m_IgnoreLayout", _ignoreLayout),
                    WF_MEMBER("m_MinWidth", _minWidth), WF_MEMBER("m_MinHeight", _minHeight),
                    WF_MEMBER("m_PreferredWidth", _preferredWidth),
                    WF_MEMBER("m_PreferredHeight", _preferredHeight),
                    WF_MEMBER("m_FlexibleWidth", _flexibleWidth),
                    WF_MEMBER("m_FlexibleHeight", _flexibleHeight),
                    WF_MEMBER("m_LayoutPriority", _layoutPriority))
};

// The base of layout groups: padding, child alignment, and the totals a group reports as its own sizes.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& Padding() const { return _padding; }
    void SetPadding(const RectOffset& padding);
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;
    float MinWidth() const override { return _totalMin[0]; }
    float PreferredWidth() const override { return _totalPreferred[0]; }
    float FlexibleWidth() const override { return _totalFlexible[0]; }
    float MinHeight() const override { return _totalMin[1]; }
    float PreferredHeight() const override { return _totalPreferred[1]; }
    float FlexibleHeight() const override { return _totalFlexible[1]; }
    int LayoutPriority() const override { return 0; }

    // The children laid out: active, with a layout rectangle, not ignoring layout.
    const std::vector<RectTransform*>& RectChildren() const { return _rectChildren; }

    // Engine side: the canvas update asks every enabled group whether its active children changed
    // (added, removed, reordered, switched on or off) since the last check, and marks it for a rebuild.
    static void CheckAllForChildChanges();

    ~LayoutGroup() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    bool WantsFrameCallbacks() const override { return false; }

    RectTransform& OwnRect() const;
    void SetDirty();
    float GetTotalMinSize(int axis) const { return _totalMin[axis]; }
    float GetTotalPreferredSize(int axis) const { return _totalPreferred[axis]; }
    float GetTotalFlexibleSize(int axis) const { return _totalFlexible[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Where a block of the given size starts along an axis, by the child alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Anchors the child to the upper-left corner and places it along the axis.
    void SetChildAlongAxis(RectTransform& child, int axis, float position, float size,
                           float scaleFactor = 1.0f);
    void SetChildAlongAxisKeepSize(RectTransform& child, int axis, float position, float scaleFactor = 1.0f);
    template <class T>
    void SetProperty(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;

private:
    std::vector<RectTransform*> _rectChildren;
    std::vector<const void*> _lastChildren;
    float _totalMin[2] = {0, 0};
    float _totalPreferred[2] = {0, 0};
    float _totalFlexible[2] = {0, 0};
    bool _inRebuild = false;
    friend class LayoutRebuilder;
};

// A row (horizontal) or column (vertical) of children with spacing; a group may control its children's
// sizes (then they get sizes between their minimum and preferred sizes plus a share of the space left by
// their flexible sizes) and may force them to expand (every child flexible at least 1).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float value) { SetProperty(_spacing, value); }
    bool ChildForceExpandWidth() const { return _childForceExpandWidth; }
    void SetChildForceExpandWidth(bool value) { SetProperty(_childForceExpandWidth, value); }
    bool ChildForceExpandHeight() const { return _childForceExpandHeight; }
    void SetChildForceExpandHeight(bool value) { SetProperty(_childForceExpandHeight, value); }
    bool ChildControlWidth() const { return _childControlWidth; }
    void SetChildControlWidth(bool value) { SetProperty(_childControlWidth, value); }
    bool ChildControlHeight() const { return _childControlHeight; }
    void SetChildControlHeight(bool value) { SetProperty(_childControlHeight, value); }
    bool ChildScaleWidth() const { return _childScaleWidth; }
    void SetChildScaleWidth(bool value) { SetProperty(_childScaleWidth, value); }
    bool ChildScaleHeight() const { return _childScaleHeight; }
    void SetChildScaleHeight(bool value) { SetProperty(_childScaleHeight, value); }
    bool ReverseArrangement() const { return _reverseArrangement; }
    void SetReverseArrangement(bool value) { SetProperty(_reverseArrangement, value); }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

    float _spacing = 0;
    bool _childForceExpandWidth = true;
    bool _childForceExpandHeight = true;
    bool _childControlWidth = true;
    bool _childControlHeight = true;
    bool _childScaleWidth = false;
    bool _childScaleHeight = false;
    bool _reverseArrangement = false;

private:
    void GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;

public:
    WF_SERIALIZABLE(HorizontalOrVerticalLayoutGroup, WF_MEMBER("m_Padding", _padding),
                    WF_MEMBER("m_ChildAlignment", _childAlignment), WF_MEMBER("m_Spacing", _spacing),
                    WF_MEMBER("m_ChildForceExpandWidth", _childForceExpandWidth),
                    WF_MEMBER("m_ChildForceExpandHeight", _childForceExpandHeight),
                    WF_MEMBER("m_ChildControlWidth", _childControlWidth),
                    WF_MEMBER("m_ChildControlHeight", _childControlHeight),
                    WF_MEMBER("m_ChildScaleWidth", _childScaleWidth),
                    WF_MEMBER("m_ChildScaleHeight", _childScaleHeight),
                    WF_MEMBER("m_ReverseArrangement", _reverseArrangement))
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    WF_SERIALIZABLE_DERIVED(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    WF_SERIALIZABLE_DERIVED(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
};

// Sizes its own rectangle to its minimum or preferred size along each axis.
class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode HorizontalFit() const { return _horizontalFit; }
    void SetHorizontalFit(FitMode mode);
    FitMode VerticalFit() const { return _verticalFit; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void HandleSelfFittingAlongAxis(int axis);
    void SetDirty();

    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;

    WF_SERIALIZABLE(ContentSizeFitter, WF_MEMBER("m_HorizontalFit", _horizontalFit),
                    WF_MEMBER("m_VerticalFit", _verticalFit))
};

}  // namespace wf
