/*
 * Folds and unfolds stack members by moving their transforms between the stack and a group, and
 * measures the real layout again after each move. A waking element looks for a handler on its
 * direct parent and registers; the handler passes it to the group of its type and listens to its
 * enable and disable events. Those events just raise a flag, which Update turns into one
 * UpdateLayout pass. Badge changes take a separate path, from the member's badge through the
 * member to the group, without touching the layout.
 */
#include "ui/stacks/UIElementsStack.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "ui/badges/NotificationBadge.h"
#include "ui/buttons/NimboButton.h"

namespace wf::ui {

namespace {

// Reads the laid-out size, so the result is as fresh as the last layout rebuild; an object without
// a RectTransform counts as 0 high.
float CurrentHeight(const Component& component) {
    const auto* rect = component.GetGameObject().GetComponent<RectTransform>();
    return rect ? rect->Size().y : 0;
}

}  // namespace

// ---- UIStackElement ----

void UIStackElement::Setup(StackGroupType group, LayoutElement* layoutElement, NotificationBadge* badge) {
    _group = group;
    _layoutElement.Reset(layoutElement);
    _notificationBadge.Reset(badge);
}

// The handler is looked up once, on the direct parent, so a member later moved under a group stays
// registered with its stack.
void UIStackElement::Awake() {
    Transform* parent = GetTransform().Parent();
    if (!parent) return;
    // An element whose parent is no stack takes no part in stacking.
    if (auto* handler = parent->GetGameObject().GetComponent<UIElementsStackHandler>())
        handler->RegisterElement(*this);
}

void UIStackElement::OnEnable() {
    OnActivated.Invoke(*this);
    if (NotificationBadge* badge = _notificationBadge.Get())
        _badgeConnection = badge->OnBadgeStateChanged.Connect([this] { OnBadgeStateChanged.Invoke(*this); });
}

void UIStackElement::OnDisable() {
    OnDisabled.Invoke(*this);
    _badgeConnection = {};
}

bool UIStackElement::IsBadgeActive() const {
    const NotificationBadge* badge = _notificationBadge.Get();
    return badge && badge->GetGameObject().ActiveInHierarchy() && badge->IsVisible();
}

bool UIStackElement::IsScaled() const {
    return CurrentHeight(*this) < Height();
}

bool UIStackElement::IsActive() const {
    return GetGameObject().ActiveInHierarchy();
}

// Uses the preferred height, not the current one, so a folded member still reports the room it
// would need. A missing layout element or a negative preferred height gives 0.
float UIStackElement::Height() const {
    const LayoutElement* layout = _layoutElement.Get();
    return layout ? std::max(0.0f, layout->PreferredHeight()) : 0;
}

// ---- UIStackGroup ----

void UIStackGroup::Setup(StackGroupType type, int priority, NimboButton* button, NotificationBadge* badge,
                         RectTransform* elementsParent) {
    _groupType = type;
    _priority = priority;
    _button.Reset(button);
    _notificationBadge.Reset(badge);
    _elementsParent.Reset(elementsParent);
}

void UIStackGroup::Awake() {
    if (NimboButton* button = _button.Get()) _clickSubscription = button->AddOnClick([this] { Toggle(); });
}

// The click subscription is held as an id, not as a connection object, so it has to be removed by
// hand.
void UIStackGroup::OnDestroy() {
    if (NimboButton* button = _button.Get()) button->RemoveOnClick(_clickSubscription);
}

// Badge changes are not heard while the group is inactive, so the badge is recomputed before
// listening resumes.
void UIStackGroup::OnEnable() {
    RefreshBadge();
    SubscribeBadges();
}

void UIStackGroup::OnDisable() {
    _badgeConnections.clear();
}

void UIStackGroup::SubscribeBadges() {
    _badgeConnections.clear();
    for (const Ref<UIStackElement>& element : _elements)
        if (UIStackElement* member = element.Get())
            _badgeConnections.push_back(
                member->OnBadgeStateChanged.Connect([this](UIStackElement&) { RefreshBadge(); }));
}

void UIStackGroup::RefreshBadge() {
    NotificationBadge* badge = _notificationBadge.Get();
    if (!badge) return;
    const bool any = std::any_of(_elements.begin(), _elements.end(), [](const Ref<UIStackElement>& element) {
        const UIStackElement* member = element.Get();
        return member && member->IsActive() && member->IsBadgeActive();
    });
    if (any)
        badge->Show(0, false);
    else
        badge->Hide();
}

float UIStackGroup::Height() const {
    return CurrentHeight(*this);
}

int UIStackGroup::ActiveElementsCount() const {
    return int(std::count_if(_elements.begin(), _elements.end(), [](const Ref<UIStackElement>& element) {
        return element && element->IsActive();
    }));
}

float UIStackGroup::ElementsHeightSum() const {
    float sum = 0;
    for (const Ref<UIStackElement>& element : _elements)
        if (element && element->IsActive()) sum += element->Height();
    return sum;
}

void UIStackGroup::AddElement(UIStackElement& element) {
    _elements.emplace_back(&element);
    // While the group is inactive the member is just listed, and OnEnable later connects the
    // entire list. An enabled group gets no such call, so the newcomer is connected here.
    if (IsActiveAndEnabled())
        _badgeConnections.push_back(
            element.OnBadgeStateChanged.Connect([this](UIStackElement&) { RefreshBadge(); }));
}

void UIStackGroup::ClearElements() {
    _elements.clear();
    _badgeConnections.clear();
}

// The group object must be active before members move below it, otherwise they would become
// inactive in the hierarchy and drop out of ActiveElementsCount and ElementsHeightSum. Without an
// elements parent the members go directly under the group.
void UIStackGroup::GroupElements() {
    GetGameObject().SetActive(true);
    RectTransform* members = _elementsParent.Get();
    Transform* parent = members ? &members->GetTransform() : &GetTransform();
    for (const Ref<UIStackElement>& element : _elements)
        if (UIStackElement* member = element.Get()) member->GetTransform().SetParent(parent, false);
    _isGrouped = true;
    Collapse();
}

// Members return to full scale and to the group's own parent. They leave before the group is
// deactivated, since a member still below it would go inactive with it. Inactive members move as
// well.
void UIStackGroup::UngroupElements() {
    Open();
    Transform& self = GetTransform();
    Transform* parent = self.Parent();
    for (const Ref<UIStackElement>& element : _elements) {
        UIStackElement* member = element.Get();
        if (!member) continue;
        Transform& transform = member->GetTransform();
        transform.SetParent(parent, false);
        // Each goes right after the group, so the members follow it in reverse list order.
        transform.SetSiblingIndex(self.GetSiblingIndex() + 1);
    }
    GetGameObject().SetActive(false);
    _isGrouped = false;
}

void UIStackGroup::ScaleMembers(float scale) {
    for (const Ref<UIStackElement>& element : _elements)
        if (UIStackElement* member = element.Get())
            member->GetTransform().SetLocalScale(Vector3{scale, scale, scale});
}

void UIStackGroup::Collapse() {
    ScaleMembers(0);
}

void UIStackGroup::Open() {
    ScaleMembers(1);
}

void UIStackGroup::Toggle() {
    if (_isOpened)
        Collapse();
    else
        Open();
    _isOpened = !_isOpened;
}

// ---- UIElementsStackHandler ----

void UIElementsStackHandler::Setup(VerticalLayoutGroup* layout, std::vector<UIStackGroup*> groups,
                                   std::vector<LayoutElement*> spaces) {
    _verticalLayoutGroup.Reset(layout);
    _groups.clear();
    for (UIStackGroup* group : groups) _groups.emplace_back(group);
    _spaces.clear();
    for (LayoutElement* space : spaces) _spaces.emplace_back(space);
}

// Runs once, from whichever comes first: the handler's Awake or a member registering. emplace
// keeps an existing key, so of two groups with the same type the one earlier in the list gets the
// members.
void UIElementsStackHandler::IndexGroups() {
    if (_groupsIndexed) return;
    _groupsIndexed = true;
    for (const Ref<UIStackGroup>& group : _groups)
        if (group) _groupsByType.emplace(group->Type(), group);
}

void UIElementsStackHandler::Awake() {
    IndexGroups();
    for (const Ref<UIStackGroup>& group : _groups)
        if (group) group->GetGameObject().SetActive(false);
}

void UIElementsStackHandler::Start() {
    _updateLayoutRequired = true;
}

void UIElementsStackHandler::Update() {
    if (_updateLayoutRequired) UpdateLayout();
}

void UIElementsStackHandler::OnDestroy() {
    _elementConnections.clear();
}

// A second registration is ignored, so neither the element nor its two connections are doubled. An
// element whose type has no group is still watched, because its height affects the free space.
void UIElementsStackHandler::RegisterElement(UIStackElement& element) {
    for (const Ref<UIStackElement>& known : _elements)
        if (known.Get() == &element) return;
    IndexGroups();
    _elements.emplace_back(&element);
    if (auto found = _groupsByType.find(element.Group()); found != _groupsByType.end() && found->second)
        found->second->AddElement(element);
    _elementConnections.push_back(
        element.OnActivated.Connect([this](UIStackElement&) { _updateLayoutRequired = true; }));
    _elementConnections.push_back(
        element.OnDisabled.Connect([this](UIStackElement&) { _updateLayoutRequired = true; }));
    _updateLayoutRequired = true;
}

float UIElementsStackHandler::GetFreeSpace() const {
    float free = 0;
    for (const Ref<LayoutElement>& space : _spaces)
        if (space) free += CurrentHeight(*space);
    return free;
}

// Heights are read back from the rects, so a rebuild deferred to later would leave UpdateLayout
// checking stale sizes.
void UIElementsStackHandler::RebuildLayout() {
    if (auto* rect = GetGameObject().GetComponent<RectTransform>())
        LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

std::vector<UIStackGroup*> UIElementsStackHandler::ByPriority() const {
    std::vector<UIStackGroup*> groups;
    for (const Ref<UIStackGroup>& group : _groups)
        if (group) groups.push_back(group.Get());
    std::stable_sort(groups.begin(), groups.end(), [](const UIStackGroup* a, const UIStackGroup* b) {
        return a->Priority() > b->Priority();
    });
    return groups;
}

void UIElementsStackHandler::UpdateLayout() {
    RebuildLayout();
    const float spacing = _verticalLayoutGroup ? _verticalLayoutGroup->Spacing() : 0;
    const std::vector<UIStackGroup*> groups = ByPriority();
    for (UIStackGroup* group : groups) {
        // Unfolding frees the group's own height and adds the members' heights plus one spacing
        // for each member beyond the first. Three active members of 100, a group of 100 and a
        // spacing of 10 need 300 - 100 + 20 = 220 free.
        const bool fits =
            group->IsGrouped() && GetFreeSpace() >= group->ElementsHeightSum() - group->Height() +
                                                        spacing * float(group->ElementsCount() - 1);
        if (fits || group->ActiveElementsCount() <= 1) {
            group->UngroupElements();
            // The next group must be judged by the room left after this one has taken its share.
            RebuildLayout();
        }
    }
    // Each turn marks one more group as folded, and folded groups are not picked again, so the
    // loop ends after at most one turn per group even if no room is gained.
    while (GetFreeSpace() <= 0) {
        auto next = std::find_if(groups.begin(), groups.end(), [](const UIStackGroup* group) {
            return !group->IsGrouped() && group->IsGroupAvailable();
        });
        if (next == groups.end()) break;
        (*next)->GroupElements();
        RebuildLayout();
    }
    // Cleared last, so requests raised by the moves of this very pass do not cause another one.
    _updateLayoutRequired = false;
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::UIStackElement, "UIStackElement");
WF_COMPONENT(wf::ui::UIStackGroup, "UIStackGroup");
WF_COMPONENT(wf::ui::UIElementsStackHandler, "UIElementsStackHandler");
