/*
 * Checks which sprite each state puts on a quest icon, and how the pop-in and the first tap
 * behave. The icon is built in code instead of coming from the factory, without a button, tutorial
 * or anchor. The tests therefore call Show, SetState and OnClicked directly, and the icon's
 * position plays no part.
 */
#include "missions/quests/QuestMissionIcon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "missions/MissionsTestSupport.h"
#include "storage/save/SaveQuestMembers.h"

namespace wf::missions {
namespace {

std::shared_ptr<Sprite> MakeSprite(const std::string& name) {
    return std::make_shared<Sprite>(name, nullptr, Rect(0, 0, 1, 1), Vector2(0.5f, 0.5f), 100.0f, Vector4());
}

class QuestMissionIconTest : public testing::MissionsTest {
protected:
    // The object stays inactive while its components are added, so the icon first wakes with its
    // Setup data in place.
    QuestMissionIcon* MakeIcon() {
        GameObject* object = GameObject::Create("QuestIcon");
        object->SetActive(false);
        auto* icon = object->AddComponent<QuestMissionIcon>();
        _image = object->AddComponent<Image>();
        icon->Setup(object->AddComponent<CanvasGroup>(), nullptr, _image, _reward, _default, _waiting,
                    nullptr);
        object->SetActive(true);
        return icon;
    }

    std::shared_ptr<Sprite> _reward = MakeSprite("reward");
    std::shared_ptr<Sprite> _default = MakeSprite("default");
    std::shared_ptr<Sprite> _waiting = MakeSprite("waiting");
    Image* _image = nullptr;
};

TEST_F(QuestMissionIconTest, EachStateShowsItsSpriteAndNoneOrTheSameStateLeavesTheSprite) {
    QuestMissionIcon* icon = MakeIcon();
    const std::shared_ptr<Sprite> own = MakeSprite("own");
    // This sprite is none of the three state sprites, so a write by SetState would be noticed.
    _image->SetSprite(own);
    icon->SetState(QuestMissionIcon::State::None);  // the state it already has
    EXPECT_EQ(_image->GetSprite(), own);

    struct Case {
        QuestMissionIcon::State state;
        std::shared_ptr<Sprite> sprite;
    };
    // Each case differs from the state before it, starting from None, so the same-state check cuts
    // none of them short.
    for (const Case& c :
         {Case{QuestMissionIcon::State::AvailableQuest, _default},
          Case{QuestMissionIcon::State::Reward, _reward}, Case{QuestMissionIcon::State::Waiting, _waiting}}) {
        icon->SetState(c.state);
        EXPECT_EQ(icon->CurrentState(), c.state);
        EXPECT_EQ(_image->GetSprite(), c.sprite);
    }
    // Setting the current state again does not touch a sprite changed meanwhile.
    _image->SetSprite(own);
    icon->SetState(QuestMissionIcon::State::Waiting);
    EXPECT_EQ(_image->GetSprite(), own);
    icon->SetState(QuestMissionIcon::State::None);
    EXPECT_EQ(_image->GetSprite(), own);
}

TEST_F(QuestMissionIconTest, ShowPopsInAfterItsDelayAndTheFirstTapSetsTheSaveFlag) {
    QuestMissionIcon* icon = MakeIcon();
    icon->Show();
    CanvasGroup* group = icon->GetGameObject().GetComponent<CanvasGroup>();
    EXPECT_EQ(group->Alpha(), 0.0f);
    Frames(6);  // 0.1 s: still waiting
    EXPECT_EQ(group->Alpha(), 0.0f);
    // That makes 36 frames, 0.6 s at 60 frames a second, well past the 0.15 s of ShowTime.
    Frames(30);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(icon->GetTransform().LocalScale(), Vector3::one);

    int clicks = 0;
    icon->OnClickedAction.Subscribe([&] { ++clicks; });
    // Reading the flag before the tap proves that OnClicked is what sets it.
    ASSERT_FALSE(SaveOf<storage::SaveQuestMembers>().QuestButtonTutorialShown());
    icon->OnClicked();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(SaveOf<storage::SaveQuestMembers>().QuestButtonTutorialShown());
}

}  // namespace
}  // namespace wf::missions
