#include "ui/buttons/BundleOfferButtonModule.h"

#include <gtest/gtest.h>

#include "app/save/NimboGameSaveData.h"
#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/testing/TestSupport.h"
#include "engine/tween/Tweening.h"
#include "storage/save/GameSaveDataProvider.h"
#include "storage/save/SaveGroups.h"
#include "storage/service/StorageService.h"
#include "ui/buttons/ButtonTestSupport.h"

namespace wf::ui {
namespace {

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
        chest->GetGameObject().SetActive(false);
    }
    void TearDown() override {
        Tweening::Reset();
        app::NimboGameSaveData::ResetForTests();
        storage::StorageService::ResetForTests();
        testing::ButtonTest::TearDown();
    }
    std::shared_ptr<storage::GameSaveData> MakeSave() {
        Application::SetPersistentDataPath(dir.Path());
        app::NimboGameSaveData::SetDataProvider(storage::GameSaveData::CreateDataProvider());
        return storage::GameSaveData::Instance();
    }
    BundleOfferButtonModule* AddModule() {
        button->GetGameObject().SetActive(false);
        auto* module = button->GetGameObject().AddComponent<BundleOfferButtonModule>();
        module->Setup(timer, group, root, nullptr, nullptr, chest);
        button->GetGameObject().SetActive(true);
        return module;
    }

    wf::testing::TempDir dir;
    NimboButton* button = nullptr;
    GameObject* root = nullptr;
    CanvasGroup* group = nullptr;
    Text* timer = nullptr;
    Image* chest = nullptr;
};

TEST_F(BundleOfferButtonTest, WithoutAnOfferTheRootIsHiddenAtOnce) {
    for (const char* offerType : {"", "none"}) {
        std::shared_ptr<storage::GameSaveData> save = MakeSave();
        ASSERT_NE(save, nullptr);
        if (*offerType)
            save->SetIapOfferType(std::nullopt);
        else
            save->SetIapOfferType(std::string());
        root->SetActive(true);
        BundleOfferButtonModule* module = AddModule();
        EXPECT_FALSE(root->ActiveSelf()) << "offer type '" << offerType << "'";
        EXPECT_FALSE(module->IsCountingDown());
        Object::DestroyImmediate(module);
    }
}

TEST_F(BundleOfferButtonTest, ARunningOfferCountsDownThenFadesOutAndHidesASecondLater) {
    std::shared_ptr<storage::GameSaveData> save = MakeSave();
    save->SetIapOfferType(std::string("StarterPack"));
    save->SetIapOfferTime(DeviceClock::UtcNow() + TimeSpan::FromSeconds(2 * 3600 + 5));
    group->SetAlpha(0);
    BundleOfferButtonModule* module = AddModule();
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_TRUE(chest->GetGameObject().ActiveSelf()) << "no 3D icon: the chest picture";
    EXPECT_EQ(timer->GetText(), "02:00:05");
    Frames(30);
    EXPECT_FLOAT_EQ(group->Alpha(), 1) << "faded in";

    save->SetIapOfferTime(DeviceClock::UtcNow() - TimeSpan::FromSeconds(1));
    Frames(13);
    EXPECT_FLOAT_EQ(group->Alpha(), 0) << "faded out";
    EXPECT_TRUE(root->ActiveSelf());
    Frames(50);
    EXPECT_FALSE(root->ActiveSelf()) << "hidden a second after the end";
    EXPECT_FALSE(module->IsCountingDown());
}

TEST(BundleOfferTimerTextTest, DaysAndHoursFromADayElseTheClock) {
    struct Case {
        TimeSpan left;
        const char* text;
    };
    const Case cases[] = {{TimeSpan::FromHours(29), "01D 05H"},
                          {TimeSpan::FromSeconds(3600 + 62), "01:01:02"},
                          {TimeSpan::FromSeconds(125), "02:05"}};
    for (const Case& c : cases) EXPECT_EQ(BundleOfferButtonModule::LongTimerText(c.left), c.text);
}

}  // namespace
}  // namespace wf::ui
