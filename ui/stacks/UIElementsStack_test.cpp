/*
 * Builds a live stack in a scene and checks its folding through frame updates. SetUp assembles
 * everything below an inactive root, so no component wakes before its data is set, then activates
 * the root and lets frames pass. The tests add or deactivate members, toggle a group or switch
 * badges, and read back parents, scales, sibling positions and free space. The expected numbers
 * rest on a height of 500, 100 for a member or a folded group, and no spacing.
 */
#include "ui/stacks/UIElementsStack.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UITestSupport.h"
#include "ui/badges/NotificationBadge.h"
#include "ui/buttons/NimboButton.h"

namespace wf::ui {
namespace {

constexpr float kHeight = 100;

// A stack 500 high: a spacer that takes the leftover height, an Offers group (priority 2) and a Passes
// group (priority 1), each 100 high, and two members of each kind, 100 high each: 100 left free.
class UIElementsStackTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        root = GameObject::Create("Hud");
        // Kept inactive until the end, because waking registers elements and indexes groups, and
        // both need the data given by the Setup calls.
        root->SetActive(false);
        RectTransform& stackRect = MakeRect("Stack", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 500});
        stack = &stackRect.GetGameObject();
        auto* layout = stack->AddComponent<VerticalLayoutGroup>();
        // With controlled heights and no forced expansion, the leftover height goes to the one
        // child with a flexible height, the spacer, whose height is then the free space.
        layout->SetChildControlHeight(true);
        layout->SetChildForceExpandHeight(false);
        handler = stack->AddComponent<UIElementsStackHandler>();
        GameObject& spacer = MakeRect("Spacer", stack, {0, 0}, {1, 1}, {200, 0}).GetGameObject();
        auto* space = spacer.AddComponent<LayoutElement>();
        space->SetMinHeight(0);
        space->SetFlexibleHeight(1);
        offers = MakeGroup("OffersGroup", StackGroupType::Offers, 2);
        passes = MakeGroup("PassesGroup", StackGroupType::Passes, 1);
        // Must come before the root is activated: the handler fills its type map once, and members
        // look up their group there as they register.
        handler->Setup(layout, {offers, passes}, {space});
        offerA = MakeElement("OfferA", StackGroupType::Offers);
        offerB = MakeElement("OfferB", StackGroupType::Offers);
        passA = MakeElement("PassA", StackGroupType::Passes);
        passB = MakeElement("PassB", StackGroupType::Passes);
        root->SetActive(true);
        // The layout runs in the frame update, not on activation, so frames have to pass before a
        // test reads sizes.
        Frames(2);
    }

    UIStackGroup* MakeGroup(const std::string& name, StackGroupType type, int priority) {
        GameObject& object = MakeRect(name, stack, {0, 0}, {1, 1}, {200, 0}).GetGameObject();
        object.AddComponent<LayoutElement>()->SetPreferredHeight(kHeight);
        object.AddComponent<Image>();
        auto* button = object.AddComponent<NimboButton>();
        NotificationBadge* badge = MakeBadge(name + "Badge", object);
        // The members' parent sits inside the group and has no layout element, so folding trades
        // the members' heights for the group's single 100.
        RectTransform& members = MakeRect(name + "Members", &object, {0, 0}, {1, 1}, {});
        auto* group = object.AddComponent<UIStackGroup>();
        group->Setup(type, priority, button, badge, &members);
        return group;
    }

    static NotificationBadge* MakeBadge(const std::string& name, GameObject& owner) {
        GameObject& badgeObject = MakeRect(name, &owner, {0, 0}, {1, 1}, {}).GetGameObject();
        auto* badge = badgeObject.AddComponent<NotificationBadge>();
        badge->SetCanvasGroup(badgeObject.AddComponent<CanvasGroup>());
        return badge;
    }

    // Made inactive and activated once set up, as a designer's object wakes with its data.
    UIStackElement* MakeElement(const std::string& name, StackGroupType type, bool withBadge = true) {
        GameObject& object = MakeRect(name, stack, {0, 0}, {1, 1}, {200, 0}).GetGameObject();
        // An element waking with its type still None would register without finding a group to
        // fold into.
        object.SetActive(false);
        auto* layout = object.AddComponent<LayoutElement>();
        layout->SetPreferredHeight(kHeight);
        NotificationBadge* badge = withBadge ? MakeBadge(name + "Badge", object) : nullptr;
        auto* element = object.AddComponent<UIStackElement>();
        element->Setup(type, layout, badge);
        object.SetActive(true);
        return element;
    }

    static bool InStack(const UIStackElement* element, const GameObject* stack) {
        return element->GetTransform().Parent() == &stack->GetTransform();
    }
    static NotificationBadge* BadgeOf(const Component* owner) {
        return owner->GetGameObject().GetComponentInChildren<NotificationBadge>(true);
    }

    GameObject* root = nullptr;
    GameObject* stack = nullptr;
    UIElementsStackHandler* handler = nullptr;
    UIStackGroup* offers = nullptr;
    UIStackGroup* passes = nullptr;
    UIStackElement *offerA = nullptr, *offerB = nullptr, *passA = nullptr, *passB = nullptr;
};

TEST_F(UIElementsStackTest, WithAmpleRoomEveryGroupStaysInactiveAndItsMembersFollowItsPlace) {
    // Inactive groups take no room: 500 - 4 * 100 = 100.
    EXPECT_NEAR(handler->GetFreeSpace(), 100, 0.5f);
    for (UIStackGroup* group : {offers, passes}) {
        EXPECT_FALSE(group->GetGameObject().ActiveSelf());
        EXPECT_FALSE(group->IsGrouped());
    }
    for (UIStackElement* element : {offerA, offerB, passA, passB}) {
        EXPECT_TRUE(InStack(element, stack));
        EXPECT_EQ(element->GetTransform().LocalScale().x, 1);
    }
}

TEST_F(UIElementsStackTest, RunningOutOfRoomFoldsTheHighestPriorityGroupThenTheNext) {
    // The fifth member uses up the last 100, so the free space is 0 and folding starts.
    UIStackElement* offerC = MakeElement("OfferC", StackGroupType::Offers);
    Frames(1);
    EXPECT_TRUE(offers->IsGrouped()) << "no room left: the highest-priority group folds";
    EXPECT_TRUE(offers->GetGameObject().ActiveSelf());
    EXPECT_FALSE(passes->IsGrouped());
    for (UIStackElement* element : {offerA, offerB, offerC}) {
        EXPECT_FALSE(InStack(element, stack));
        EXPECT_EQ(element->GetTransform().LocalScale().x, 0) << "folded members start collapsed";
    }
    // Two passes and the folded offers group take 300 of the 500.
    EXPECT_NEAR(handler->GetFreeSpace(), 200, 0.5f);
    // Two more passes leave no room again: the passes fold too.
    MakeElement("PassC", StackGroupType::Passes);
    // Four passes and the folded offers group fill the 500 exactly. The offers are folded already,
    // so the passes are next in line.
    MakeElement("PassD", StackGroupType::Passes);
    Frames(1);
    EXPECT_TRUE(passes->IsGrouped());
}

TEST_F(UIElementsStackTest, AFoldedGroupDownToOneActiveMemberUnfoldsAtOnce) {
    UIStackElement* offerC = MakeElement("OfferC", StackGroupType::Offers);
    // A pass that takes the room the unfolded offers would need.
    MakeElement("PassC", StackGroupType::Passes, false);
    Frames(1);
    // Six members would need 600. With the offers folded, three passes and the group take 400, and
    // the 100 left is below the 300 - 100 = 200 that unfolding three offers requires.
    ASSERT_TRUE(offers->IsGrouped());
    offerB->GetGameObject().SetActive(false);
    offerC->GetGameObject().SetActive(false);
    Frames(1);
    EXPECT_FALSE(offers->IsGrouped()) << "one active member unfolds, even when room is short";
    EXPECT_FALSE(offers->GetGameObject().ActiveSelf());
    EXPECT_EQ(offerA->GetTransform().LocalScale().x, 1);
    // Every member is back in the stack right after the group's place, in reverse list order.
    const int offersAt = offers->GetTransform().GetSiblingIndex();
    EXPECT_EQ(offerC->GetTransform().GetSiblingIndex(), offersAt + 1);
    EXPECT_EQ(offerB->GetTransform().GetSiblingIndex(), offersAt + 2);
    EXPECT_EQ(offerA->GetTransform().GetSiblingIndex(), offersAt + 3);
    // offerB is inactive and still returns, since ungrouping moves every listed member.
    EXPECT_TRUE(InStack(offerB, stack));
}

TEST_F(UIElementsStackTest, TappingAFoldedGroupOpensAndCollapsesItsMembers) {
    MakeElement("OfferC", StackGroupType::Offers);
    Frames(1);
    ASSERT_TRUE(offers->IsGrouped());
    // The opened flag is still false after this first fold, so the first toggle opens.
    offers->Toggle();
    EXPECT_TRUE(offers->IsOpened());
    EXPECT_EQ(offerA->GetTransform().LocalScale().x, 1);
    offers->Toggle();
    EXPECT_FALSE(offers->IsOpened());
    EXPECT_EQ(offerA->GetTransform().LocalScale().x, 0);
}

TEST_F(UIElementsStackTest, AMemberBadgeLightsTheGroupBadge) {
    // The group listens to its members' badges only while it is active, so it has to fold first.
    UIStackElement* offerC = MakeElement("OfferC", StackGroupType::Offers);
    Frames(1);
    // The group's own badge was created before the parent of the folded members, so a search in
    // child order meets it ahead of the members' badges.
    NotificationBadge* groupBadge = BadgeOf(offers);
    EXPECT_TRUE(groupBadge->IsVisible()) << "the members' badges start shown";
    for (UIStackElement* element : {offerA, offerB}) BadgeOf(element)->SetActive(false, false);
    BadgeOf(offerC)->SetActive(false, false);
    EXPECT_FALSE(groupBadge->IsVisible());
    BadgeOf(offerA)->SetActive(true, false);
    EXPECT_TRUE(groupBadge->IsVisible());
    BadgeOf(offerA)->SetActive(false, false);
    EXPECT_FALSE(groupBadge->IsVisible());
}

}  // namespace
}  // namespace wf::ui
