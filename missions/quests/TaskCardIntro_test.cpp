// The intro levels' task card: its card tutorial shows the tapping hand once a run, on a performed card.
#include "missions/quests/TaskCardIntro.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "missions/quests/QuestsTestSupport.h"
#include "missions/tutorial/ClickTutorial.h"
#include "missions/tutorial/TutorialController.h"
#include "session/manager/GameManager.h"

namespace wf::missions {
namespace {

// Builds the smallest scene in which the card tutorial can run: a tutorial controller that knows a
// hand and has null for its other parts.
class TaskCardIntroTest : public testing::QuestsTest {
protected:
    // The game manager's tutorial layer with only its tapping hand.
    static ClickTutorial* MakeHand() {
        GameObject* layer = GameObject::Create("TutorialLayer");
        // The layer stays inactive while it is put together and is switched on last, once the
        // controller has been given its hand.
        layer->SetActive(false);
        layer->AddComponent<RectTransform>();
        GameObject* handObject = GameObject::Create("Hand", &layer->GetTransform());
        handObject->AddComponent<RectTransform>();
        auto* hand = handObject->AddComponent<ClickTutorial>();
        hand->Setup(handObject->AddComponent<Image>(), nullptr, nullptr);
        // The hand starts hidden, so finding it active later proves that the tutorial showed it.
        handObject->SetActive(false);
        layer->AddComponent<TutorialController>()->Setup(nullptr, nullptr, hand, nullptr);
        layer->SetActive(true);
        return hand;
    }
};

TEST_F(TaskCardIntroTest, TheCardTutorialShowsTheHandOnceARunOnAPerformedCard) {
    auto* manager = GameObject::Create("GameManager")->AddComponent<session::GameManager>();
    ClickTutorial* hand = MakeHand();
    GameObject* cardObject = GameObject::Create("IntroCard");
    cardObject->AddComponent<RectTransform>();
    auto* card = cardObject->AddComponent<TaskCardIntro>();

    // A refused call must leave the manager's flag clear, or the performed card below would get no
    // hand.
    card->ShowCardTutorial();
    EXPECT_FALSE(hand->GetGameObject().ActiveSelf()) << "not performed";
    EXPECT_FALSE(manager->IsGetRewardTutorialWasShown);

    card->SetPerformed(true);
    card->ShowCardTutorial();
    EXPECT_TRUE(hand->GetGameObject().ActiveSelf());
    EXPECT_TRUE(manager->IsGetRewardTutorialWasShown);

    // Hiding the hand again lets the last check tell a second showing from the first one, which
    // would otherwise still be visible.
    TutorialController::Current()->HideAll();
    card->ShowCardTutorial();
    EXPECT_FALSE(hand->GetGameObject().ActiveSelf()) << "once a run";
}

}  // namespace
}  // namespace wf::missions
