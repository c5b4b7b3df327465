/*
 * Writes an offer type and an end time into a registered save, adds the module to a button and
 * reads what the root, timer, chest picture and 3D stage then show. The module starts its
 * countdown as soon as its button becomes active, so the save, the stage and the icon maker have
 * to be ready before AddModule is called. Save, storage service and tweens are global, so the
 * fixture resets them around its tests. The timer's text format is checked on its own, without a
 * scene.
 */
#include "ui/buttons/BundleOfferButtonModule.h"

#include <gtest/gtest.h>

#include "app/save/NimboGameSaveData.h"
#include "engine/scene/Transform.h"
#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/testing/TestSupport.h"
#include "engine/tween/Tweening.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStoreMembers.h"
#include "storage/save/testing/GameSaveTestSupport.h"
#include "storage/service/StorageService.h"
#include "ui/buttons/ButtonTestSupport.h"
#include "ui/scenes3d/UI3DSceneBase.h"

namespace wf::ui {
namespace {

// The store's offer icons: an icon object under the given parent for the offers it has a model of.
class StandInOfferIcons final : public IOfferIconMaker {
public:
    bool IsStoreBundle(const std::string& productId) const override { return productId == "winterpack"; }
    Component* MakeSmallOfferIcon(const std::string& productId, Transform* parent) override {
        // Noted before the answer is chosen, so a test can tell an offer without an icon from one
        // that was never asked about.
        asked.push_back(productId);
        if (productId != "offer1") return nullptr;
        GameObject* icon = GameObject::Create("OfferIcon_offer1small", parent);
        return &icon->GetTransform();
    }
    // Only the name is recorded. The icon object stays under its holder until the stage is
    // destroyed.
    void ReleaseOfferIcon(Component& icon) override { released.push_back(icon.GetGameObject().Name()); }
    std::vector<std::string> asked;
    std::vector<std::string> released;
};

class BundleOfferButtonTest : public testing::ButtonTest {
protected:
    void SetUp() override {
        testing::ButtonTest::SetUp();
        storage::StorageService::ResetForTests();
        app::NimboGameSaveData::ResetForTests();
        button = MakeButton<NimboButton>("Offer");
        root = GameObject::Create("Root", &button->GetTransform());
        group = root->AddComponent<CanvasGroup>();
        timer = GameObject::Create("Timer", &root->GetTransform())->AddComponent<Text>();
        chest = GameObject::Create("Chest", &root->GetTransform())->AddComponent<Image>();
        // Starts hidden, so a test that finds it active knows that the module switched it on.
        chest->GetGameObject().SetActive(false);
    }
    void TearDown() override {
        // The tweens are dropped before the base fixture is torn down, while the group they move
        // is still there.
        Tweening::Reset();
        app::NimboGameSaveData::ResetForTests();
        storage::StorageService::ResetForTests();
        testing::ButtonTest::TearDown();
    }
    // The registered save's store group, which the offer button reads.
    std::shared_ptr<storage::SaveStoreMembers> MakeSave() {
        // The path is set before the provider is registered, so the save lives in the test's own
        // temporary folder.
        Application::SetPersistentDataPath(dir.Path());
        storage::testing::RegisterGameSaveProvider();
        return storage::SaveGroup<storage::SaveStoreMembers>();
    }
    // The button's 3D stage (a one-frame camera over a holder) and its outline image, both under the root.
    void AddStage() {
        GameObject* view = GameObject::Create("IconStage", &root->GetTransform());
        GameObject* camera = GameObject::Create("StageCamera", &view->GetTransform());
        camera->SetActive(false);
        auto* stageCamera = camera->AddComponent<Camera>();
        stageCamera->SetOrthographic(true);
        GameObject* holder = GameObject::Create("Holder", &view->GetTransform());
        // Switched off so that the scene component gets its camera and holder before its enable
        // step.
        view->SetActive(false);
        scene = view->AddComponent<UI3DScene>();
        scene->Setup(stageCamera, holder, 128, 300, true);
        view->SetActive(true);
        GameObject* outlineObject = GameObject::Create("Outline", &view->GetTransform());
        outline = outlineObject->AddComponent<UI3DSceneOutline>();
        outlineImage =
            GameObject::Create("OutlineImage", &outlineObject->GetTransform())->AddComponent<RawImage>();
        // Hidden at first, so its appearance later shows that the outline received the stage's
        // picture.
        outlineImage->GetGameObject().SetActive(false);
        outline->SetImage(outlineImage);
    }
    // Starts the countdown with the fixture's current views. Call AddStage first when a 3D icon is
    // expected; without it the scene and outline are null and the chest picture is used.
    BundleOfferButtonModule* AddModule(IOfferIconMaker* icons = nullptr) {
        // On an active button the module would be enabled inside AddComponent, before Setup and
        // SetIconMaker could give it anything.
        button->GetGameObject().SetActive(false);
        auto* module = button->GetGameObject().AddComponent<BundleOfferButtonModule>();
        module->Setup(timer, group, root, scene, outline, chest);
        module->SetIconMaker(icons);
        button->GetGameObject().SetActive(true);
        return module;
    }

    wf::testing::TempDir dir;
    NimboButton* button = nullptr;
    GameObject* root = nullptr;
    CanvasGroup* group = nullptr;
    Text* timer = nullptr;
    Image* chest = nullptr;
    UI3DScene* scene = nullptr;
    UI3DSceneOutline* outline = nullptr;
    RawImage* outlineImage = nullptr;
};

TEST_F(BundleOfferButtonTest, WithoutAnOfferTheRootIsHiddenAtOnce) {
    for (const char* offerType : {"", "none"}) {
        auto save = MakeSave();
        ASSERT_NE(save, nullptr);
        // One round leaves the type unset and the other stores an empty one; both must count as no
        // offer.
        if (*offerType)
            save->SetIapOfferType(std::nullopt);
        else
            save->SetIapOfferType(std::string());
        // The first round leaves the root hidden. Unless it is switched on again, the second round
        // would pass without the module doing anything.
        root->SetActive(true);
        BundleOfferButtonModule* module = AddModule();
        EXPECT_FALSE(root->ActiveSelf()) << "offer type '" << offerType << "'";
        EXPECT_FALSE(module->IsCountingDown());
        // Removed so that the next round has a single module on the button.
        Object::DestroyImmediate(module);
    }
}

TEST_F(BundleOfferButtonTest, ARunningOfferCountsDownThenFadesOutAndHidesASecondLater) {
    auto save = MakeSave();
    save->SetIapOfferType(std::string("StarterPack"));
    // 7205 seconds are less than a day but more than an hour, so the text takes the form with
    // hours, minutes and seconds.
    save->SetIapOfferTime(DeviceClock::UtcNow() + TimeSpan::FromSeconds(2 * 3600 + 5));
    // Transparent at the start, so the alpha of one further down must come from the fade in.
    group->SetAlpha(0);
    BundleOfferButtonModule* module = AddModule();
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_TRUE(chest->GetGameObject().ActiveSelf()) << "no 3D icon: the chest picture";
    EXPECT_EQ(timer->GetText(), "02:00:05");
    Frames(30);
    EXPECT_FLOAT_EQ(group->Alpha(), 1) << "faded in";

    // The routine reads the end time again each frame, so moving it into the past ends the offer
    // without enabling the module again.
    save->SetIapOfferTime(DeviceClock::UtcNow() - TimeSpan::FromSeconds(1));
    // These frames cover the fade of 0.2 s but not the delay of one second, so the root is still
    // active; the 50 frames after them pass the delay.
    Frames(13);
    EXPECT_FLOAT_EQ(group->Alpha(), 0) << "faded out";
    EXPECT_TRUE(root->ActiveSelf());
    Frames(50);
    EXPECT_FALSE(root->ActiveSelf()) << "hidden a second after the end";
    EXPECT_FALSE(module->IsCountingDown());
}

// An offer the store sells as no bundle shows its small 3D icon in the button's stage with the outline over
// it, and no chest picture; disabled, the icon goes back to the store. An offer without an icon model is
// logged and shows the chest picture without an outline; a bundle's offer is not even asked for one.
TEST_F(BundleOfferButtonTest, AnOffersSmall3DIconShowsOutlinedElseTheChestPicture) {
    struct Case {
        const char* offer;
        bool icon;
        bool asked;
        std::size_t errors;
    };
    const Case cases[] = {
        {"offer1", true, true, 0}, {"oceanoffer", false, true, 1}, {"winterpack", false, false, 0}};
    for (const Case& c : cases) {
        // A fresh maker for each round, so both lists start empty. It is declared in the loop body
        // and outlives the module, which is destroyed before the round ends.
        StandInOfferIcons icons;
        auto save = MakeSave();
        save->SetIapOfferType(std::string(c.offer));
        // Half an hour is far more than a round takes, so the offer cannot run out in the middle
        // of the checks.
        save->SetIapOfferTime(DeviceClock::UtcNow() + TimeSpan::FromMinutes(30));
        AddStage();
        // Opened after the stage is built, so the errors counted are those logged from AddModule
        // on.
        LogCapture log;
        BundleOfferButtonModule* module = AddModule(&icons);
        EXPECT_EQ(module->HasIcon(), c.icon) << c.offer;
        EXPECT_EQ(icons.asked.size(), c.asked ? 1u : 0u) << c.offer;
        // The holder is created empty, so a single child can only be the icon.
        EXPECT_EQ(scene->Holder()->ChildCount(), c.icon ? 1u : 0u)
            << c.offer << ": the icon sits in the stage";
        EXPECT_EQ(chest->GetGameObject().ActiveSelf(), !c.icon) << c.offer;
        EXPECT_EQ(log.Messages(LogType::Error).size(), c.errors) << c.offer;
        if (c.errors) {
            EXPECT_NE(log.Messages(LogType::Error)[0].find(c.offer), std::string::npos);
        }
        // The icon is there at once, but the module binds the outline only after its first frame
        // wait, so the outline needs frames to appear.
        Frames(2);
        EXPECT_EQ(outlineImage->GetGameObject().ActiveSelf(), c.icon) << c.offer << ": the outline layer";
        if (c.icon) {
            EXPECT_EQ(outlineImage->GetTexture(), scene->Texture())
                << "the outline repeats the stage's picture";
        }
        button->GetGameObject().SetActive(false);
        // The icon goes back exactly once, and a round without an icon gives nothing back.
        EXPECT_EQ(icons.released,
                  c.icon ? std::vector<std::string>{"OfferIcon_offer1small"} : std::vector<std::string>{})
            << c.offer;
        EXPECT_FALSE(module->HasIcon());
        // The module goes before the stage it refers to. Destroying the stage also removes its
        // holder, icon and outline, so the next AddStage builds everything anew.
        Object::DestroyImmediate(module);
        Object::DestroyImmediate(&scene->GetGameObject());
        // Rounds without an icon switched the chest on; it is hidden again so that the next round
        // starts like the first.
        chest->GetGameObject().SetActive(false);
    }
}

TEST(BundleOfferTimerTextTest, DaysAndHoursFromADayElseTheClock) {
    struct Case {
        TimeSpan left;
        const char* text;
    };
    // 29 hours are 1 day and 5 hours, 3662 seconds are 1 hour, 1 minute and 2 seconds, and 125
    // seconds are 2 minutes and 5 seconds.
    const Case cases[] = {{TimeSpan::FromHours(29), "01D 05H"},
                          {TimeSpan::FromSeconds(3600 + 62), "01:01:02"},
                          {TimeSpan::FromSeconds(125), "02:05"}};
    for (const Case& c : cases) EXPECT_EQ(BundleOfferButtonModule::LongTimerText(c.left), c.text);
}

}  // namespace
}  // namespace wf::ui
