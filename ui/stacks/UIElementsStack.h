#pragma once
// The HUD's side stacks: a vertical stack of buttons (UIElementsStackHandler) whose members
// (UIStackElement) of one kind fold into a group button (UIStackGroup) when the stack runs out of room,
// and come back out when room returns. The free space is the summed height of the stack's spacer
// elements. A folded group is collapsed (members scaled to zero) until tapped; a tap opens it (scale
// one), the next collapses it again. The group's badge shows while any active member shows its badge.
//
// The layout runs at most once a frame, whenever an element registers, is enabled or disabled: groups
// are first considered for unfolding (highest priority first; a group unfolds when all its active members
// fit, or at once when at most one is active), then, while no room is left, the highest-priority group
// with two or more active members folds. Everything is designer content of the HUD canvas.

#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"

namespace wf {
class LayoutElement;
class RectTransform;
class Transform;
class VerticalLayoutGroup;
}  // namespace wf

namespace wf::ui {

class NimboButton;
class NotificationBadge;

enum class StackGroupType { None = 0, Offers = 1, Passes = 2 };
WF_ENUM_NAMES(StackGroupType, None, Offers, Passes)

class UIStackElement : public Component {
public:
    Event<UIStackElement&> OnActivated;
    Event<UIStackElement&> OnDisabled;
    Event<UIStackElement&> OnBadgeStateChanged;

    bool IsBadgeActive() const;
    // Its current height is below its preferred height.
    bool IsScaled() const;
    bool IsActive() const;
    float Height() const;
    StackGroupType Group() const { return _group; }

    // Designer data for an element built in code (before it first wakes).
    void Setup(StackGroupType group, LayoutElement* layoutElement, NotificationBadge* badge = nullptr);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    StackGroupType _group = StackGroupType::None;
    Ref<LayoutElement> _layoutElement;
    Ref<NotificationBadge> _notificationBadge;
    EventConnection _badgeConnection;

public:
    WF_SERIALIZABLE(UIStackElement, WF_FIELD(_group, ser::EnumAsName()), WF_FIELD(_layoutElement),
                    WF_FIELD(_notificationBadge))
};

class UIStackGroup : public Component {
public:
    int Priority() const { return _priority; }
    bool IsGrouped() const { return _isGrouped; }
    bool IsOpened() const { return _isOpened; }
    StackGroupType Type() const { return _groupType; }
    float Height() const;
    int ElementsCount() const { return int(_elements.size()); }
    int ActiveElementsCount() const;
    float ElementsHeightSum() const;
    bool IsGroupAvailable() const { return ActiveElementsCount() > 1; }

    void AddElement(UIStackElement& element);
    void ClearElements();
    void GroupElements();
    void UngroupElements();
    void Collapse();
    void Open();
    // What a tap on the group button does.
    void Toggle();
    void RefreshBadge();

    // Designer data for a group built in code (before it first wakes).
    void Setup(StackGroupType type, int priority, NimboButton* button, NotificationBadge* badge,
               RectTransform* elementsParent);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void ScaleMembers(float scale);
    void SubscribeBadges();

    StackGroupType _groupType = StackGroupType::None;
    int _priority = 0;
    Ref<NimboButton> _button;
    Ref<NotificationBadge> _notificationBadge;
    Ref<RectTransform> _elementsParent;
    std::vector<Ref<UIStackElement>> _elements;
    bool _isGrouped = false;
    bool _isOpened = false;
    std::vector<EventConnection> _badgeConnections;
    SubscriptionId _clickSubscription = 0;

public:
    WF_SERIALIZABLE(UIStackGroup, WF_FIELD(_groupType, ser::EnumAsName()), WF_FIELD(_priority),
                    WF_FIELD(_button), WF_FIELD(_notificationBadge), WF_FIELD(_elementsParent),
                    WF_FIELD(_elements))
};

class UIElementsStackHandler : public Component {
public:
    void RegisterElement(UIStackElement& element);
    float GetFreeSpace() const;
    bool IsLayoutRequired() const { return _updateLayoutRequired; }
    // Runs the layout now (the per-frame step does it when one was requested).
    void UpdateLayout();
    const std::vector<Ref<UIStackGroup>>& Groups() const { return _groups; }

    // Designer data for a stack built in code (before it first wakes).
    void Setup(VerticalLayoutGroup* layout, std::vector<UIStackGroup*> groups,
               std::vector<LayoutElement*> spaces);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void IndexGroups();
    void RebuildLayout();
    // Groups by descending priority, equal priorities in list order.
    std::vector<UIStackGroup*> ByPriority() const;

    Ref<VerticalLayoutGroup> _verticalLayoutGroup;
    std::vector<Ref<UIStackGroup>> _groups;
    std::vector<Ref<LayoutElement>> _spaces;
    std::vector<Ref<UIStackElement>> _elements;
    std::map<StackGroupType, Ref<UIStackGroup>> _groupsByType;
    bool _groupsIndexed = false;
    bool _updateLayoutRequired = false;
    std::vector<EventConnection> _elementConnections;

public:
    WF_SERIALIZABLE(UIElementsStackHandler, WF_FIELD(_verticalLayoutGroup), WF_FIELD(_groups),
                    WF_FIELD(_spaces))
};

}  // namespace wf::ui
