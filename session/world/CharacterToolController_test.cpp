#include "session/world/CharacterToolController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "scene/feedbacks/FeedbacksLibrary.h"

namespace wf::session {
namespace {

class CharacterToolControllerTest : public wf::testing::EngineTest {
protected:
    void TearDown() override {
        // A played walking state plays its tool-use feedback, which makes the designer library.
        scene::FeedbacksLibrary::ResetForTests();
        EngineTest::TearDown();
    }

    CharacterTool* MakeTool(const char* name, CharacterAction action, std::vector<CharacterAction> more = {},
                            float time = 0.5f, CharacterAction walking = CharacterAction::None,
                            bool dontSelect = false) {
        auto* tool = GameObject::Create(name, &hero->GetTransform())->AddComponent<CharacterTool>();
        tool->Setup(action, std::move(more), time, walking, dontSelect);
        tools.push_back(tool);
        return tool;
    }
    // The hero wakes with its tools: the controller selects the axe.
    CharacterToolController* MakeController(Component* attackTrigger = nullptr) {
        auto* controller = hero->AddComponent<CharacterToolController>();
        controller->Setup(tools, character, attackTrigger);
        hero->SetActive(true);
        return controller;
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (CharacterTool* tool : tools) shown.push_back(tool->gameObject()->ActiveSelf());
        return shown;
    }
    bool Played(const char* trigger) const { return animator->IsTriggerSet(Animator::StringToHash(trigger)); }

    void SetUp() override {
        EngineTest::SetUp();
        hero = GameObject::Create("Hero");
        hero->SetActive(false);
        animator = hero->AddComponent<Animator>();
        AnimatorController controller;
        controller.parameters = {
            {"CharacterAction_WalkingSword", AnimatorControllerParameterType::Trigger},
            {"CharacterAction_WalkingTwoHanded", AnimatorControllerParameterType::Trigger}};
        animator->SetController(controller);
        character = hero->AddComponent<scene::CharacterAnimator>();
        character->ReplaceAnimator(animator);
    }

    GameObject* hero = nullptr;
    Animator* animator = nullptr;
    scene::CharacterAnimator* character = nullptr;
    std::vector<CharacterTool*> tools;
};

// Records the selections its controller tells it.
class RecordingAttackTrigger : public Component, public IToolAttackTrigger {
public:
    std::vector<CharacterTool*> told;
    void OnToolSelected(CharacterTool* tool) override { told.push_back(tool); }
};

// Every tool that serves the action shows; the selection is the last of them not marked do-not-select,
// and the attack range hears every selection, none included.
TEST_F(CharacterToolControllerTest, EveryServingToolShowsAndTheLastSelectableOneIsSelected) {
    CharacterTool* axe = MakeTool("Axe", CharacterAction::UseAxe);
    MakeTool("Sword", CharacterAction::UseSword);
    CharacterTool* katana = MakeTool("Katana", CharacterAction::UseKatana, {CharacterAction::UseSword});
    MakeTool("Shield", CharacterAction::UseSword, {}, 0.5f, CharacterAction::None, true);
    auto* range = GameObject::Create("AttackRange")->AddComponent<RecordingAttackTrigger>();
    CharacterToolController* controller = MakeController(range);
    EXPECT_EQ(controller->Selected(), axe) << "the axe is the default tool";
    EXPECT_EQ(range->told, (std::vector<CharacterTool*>{axe}));
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));

    const struct {
        CharacterAction action;
        CharacterTool* selected;
        std::vector<bool> shown;
    } cases[] = {
        {CharacterAction::UseSword, katana, {false, true, true, true}},
        {CharacterAction::UseKatana, katana, {false, false, true, false}},
        {CharacterAction::UsePickaxe, nullptr, {false, false, false, false}},
        {CharacterAction::UseAxe, axe, {true, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.action));
        controller->SelectTool(c.action);
        EXPECT_EQ(controller->Selected(), c.selected);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(range->told.back(), c.selected);
    }
    controller->RemoveTool();
    EXPECT_EQ(controller->Selected(), nullptr);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
}

// Records the start times its tools tell it.
class RecordingToolAttack : public Component, public IToolAttack {
public:
    std::vector<float> told;
    void SetToolStartActionTime(float seconds) override { told.push_back(seconds); }
};

// A tool that accepts an action tells its attack its use time (never 0); a tool that does not, nothing.
TEST_F(CharacterToolControllerTest, AnAcceptingToolTellsItsAttackItsStartTime) {
    CharacterTool* sword = MakeTool("Sword", CharacterAction::UseSword, {}, 0.35f);
    CharacterTool* stick = MakeTool("Stick", CharacterAction::UseKatana, {}, 0.0f);
    auto* attack = hero->AddComponent<RecordingToolAttack>();
    sword->SetCharacterAttack(attack);
    stick->SetCharacterAttack(attack);
    CharacterToolController* controller = MakeController();
    EXPECT_TRUE(attack->told.empty()) << "the default axe is neither";
    controller->SelectTool(CharacterAction::UseSword);
    ASSERT_EQ(attack->told.size(), 1u);
    EXPECT_FLOAT_EQ(attack->told[0], 0.35f);
    controller->SelectTool(CharacterAction::UseKatana);
    ASSERT_EQ(attack->told.size(), 2u);
    EXPECT_GT(attack->told[1], 0.0f);
}

// An action's time is its main tool's (an additional action does not count), scaled by the multiplier.
TEST_F(CharacterToolControllerTest, AnActionsTimeIsItsMainToolsScaledByTheMultiplier) {
    MakeTool("Axe", CharacterAction::UseAxe, {CharacterAction::UseAx}, 0.8f);
    MakeTool("Pickaxe", CharacterAction::UsePickaxe, {}, 0.6f);
    CharacterToolController* controller = MakeController();
    EXPECT_FLOAT_EQ(controller->GetActionTime(CharacterAction::UseAxe), 0.8f);
    EXPECT_FLOAT_EQ(controller->GetActionTime(CharacterAction::UseAx), 0.0f);
    EXPECT_FLOAT_EQ(controller->GetActionTime(CharacterAction::UseSickle), 0.0f);
    controller->SetToolActionTimeMultiplier(CharacterAction::UseAxe, 0.5f);
    controller->SetToolActionTimeMultiplier(CharacterAction::UseSickle, 3.0f);  // no such tool: nothing
    EXPECT_FLOAT_EQ(controller->GetActionTime(CharacterAction::UseAxe), 0.4f);
    EXPECT_FLOAT_EQ(controller->GetActionTime(CharacterAction::UsePickaxe), 0.6f);
}

// A selected tool's walking state plays once; selecting it again plays nothing new.
TEST_F(CharacterToolControllerTest, ASelectedToolsWalkingStatePlaysWhenItChanges) {
    MakeTool("Axe", CharacterAction::UseAxe);
    MakeTool("Sword", CharacterAction::UseSword, {}, 0.5f, CharacterAction::WalkingSword);
    MakeTool("Hammer", CharacterAction::UseHammer, {}, 0.5f, CharacterAction::WalkingTwoHanded);
    CharacterToolController* controller = MakeController();
    EXPECT_FALSE(Played("CharacterAction_WalkingSword"));
    controller->SelectTool(CharacterAction::UseSword);
    EXPECT_TRUE(Played("CharacterAction_WalkingSword"));
    animator->ResetTrigger(Animator::StringToHash("CharacterAction_WalkingSword"));
    controller->SelectTool(CharacterAction::UseSword);
    EXPECT_FALSE(Played("CharacterAction_WalkingSword")) << "the same state is not played again";
    controller->SelectTool(CharacterAction::UseHammer);
    EXPECT_TRUE(Played("CharacterAction_WalkingTwoHanded"));
}

// The tool-boost offers as a test drives them.
class FakeToolBoosts : public IToolBoosts {
public:
    std::vector<settings::UpgradeType> active;
    Event<settings::UpgradeType> created;
    Event<settings::UpgradeType> expired;
    bool IsToolBoostActive(settings::UpgradeType type) const override {
        return std::find(active.begin(), active.end(), type) != active.end();
    }
    Event<settings::UpgradeType>& OfferCreated() override { return created; }
    Event<settings::UpgradeType>& OfferExpired() override { return expired; }
};

std::shared_ptr<Material> Named(const char* name) {
    auto material = std::make_shared<Material>();
    material->SetName(name);
    return material;
}

// A golden boost of its upgrade type puts "Gold" into the tool's material slot only and hides its plain
// part; the boost's end brings the default material back. Another tool's boost changes nothing, and a
// boost already running when the tool is enabled shows at once.
// A selected tool flashes its trails for 1 s; a selection during the flash starts the second anew, and a
// tool that does not serve the action stays dark.
TEST_F(CharacterToolControllerTest, ASelectionFlashesTheToolsTrailsForOneSecond) {
    MakeTool("Axe", CharacterAction::UseAxe);
    CharacterTool* sword = MakeTool("Sword", CharacterAction::UseSword);
    auto* trail = GameObject::Create("Trail", &sword->GetTransform())->AddComponent<TrailRenderer>();
    trail->SetEmitting(false);
    sword->TrailRenderers().emplace_back(trail);
    CharacterToolController* controller = MakeController();
    EXPECT_FALSE(trail->Emitting()) << "the axe was selected, not the sword";

    controller->SelectTool(CharacterAction::UseSword);
    EXPECT_TRUE(trail->Emitting());
    Frames(6, 0.1f);
    controller->SelectTool(CharacterAction::UseSword);
    Frames(6, 0.1f);
    EXPECT_TRUE(trail->Emitting()) << "the second selection restarted the flash";
    Frames(5, 0.1f);
    EXPECT_FALSE(trail->Emitting());
    EXPECT_FALSE(sword->TrailFlashing());

    sword->EnableTrail(true);
    EXPECT_TRUE(trail->Emitting());
}

TEST_F(CharacterToolControllerTest, AGoldenBoostPutsGoldIntoItsToolsSlotOnly) {
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    struct ForgetRoot {
        ~ForgetRoot() { Resources::Reset(); }
    } forgetRoot;
    auto makeGoldenTool = [&](const char* name, CharacterAction action, settings::UpgradeType type) {
        CharacterTool* tool = MakeTool(name, action);
        auto* mesh = GameObject::Create("Mesh", &tool->GetTransform())->AddComponent<MeshRenderer>();
        mesh->SetSharedMaterials({Named("Handle"), Named(name), Named("Object_Stroke")});
        auto* plain = GameObject::Create("Plain", &tool->GetTransform())->AddComponent<MeshRenderer>();
        tool->SetupGoldLook(type, mesh, 1, nullptr, plain);
        return std::pair{mesh, plain};
    };
    auto [axeMesh, axePlain] = makeGoldenTool("Axe", CharacterAction::UseAxe, settings::UpgradeType::Axe);
    auto [pickMesh, pickPlain] =
        makeGoldenTool("Pickaxe", CharacterAction::UsePickaxe, settings::UpgradeType::Pickaxe);
    auto names = [](Renderer* renderer) {
        std::vector<std::string> list;
        for (const auto& material : renderer->SharedMaterials()) list.push_back(material->Name());
        return list;
    };
    FakeToolBoosts boosts;
    CharacterToolController* controller = MakeController();
    for (CharacterTool* tool : tools) tool->SetToolBoosts(&boosts);
    controller->SelectTool(CharacterAction::UsePickaxe);

    boosts.active = {settings::UpgradeType::Pickaxe};
    boosts.created(settings::UpgradeType::Pickaxe);
    EXPECT_EQ(names(pickMesh), (std::vector<std::string>{"Handle", "Gold", "Object_Stroke"}));
    EXPECT_FALSE(pickPlain->gameObject()->ActiveSelf());
    EXPECT_EQ(names(axeMesh), (std::vector<std::string>{"Handle", "Axe", "Object_Stroke"}));
    EXPECT_TRUE(axePlain->gameObject()->ActiveSelf());

    controller->SelectTool(CharacterAction::UseAxe);  // the axe is enabled while the pickaxe boost runs
    EXPECT_EQ(names(axeMesh), (std::vector<std::string>{"Handle", "Axe", "Object_Stroke"}));
    boosts.active = {settings::UpgradeType::Axe};
    controller->SelectTool(CharacterAction::UsePickaxe);
    EXPECT_EQ(names(pickMesh), (std::vector<std::string>{"Handle", "Pickaxe", "Object_Stroke"}))
        << "enabled again after its boost ended: the default look";
    boosts.expired(settings::UpgradeType::Pickaxe);
    EXPECT_EQ(names(pickMesh), (std::vector<std::string>{"Handle", "Pickaxe", "Object_Stroke"}));
    EXPECT_TRUE(pickPlain->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace wf::session
