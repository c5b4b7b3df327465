// The library of mine grades: each grade item's state from its mine and place, the shared state swap
// (no tween for an unchanged state, the locked state's hide and the unlocked state's show around it), the
// grade's picture and texts, the celebration's 2.6 s, and the screen on its scene of the sample content:
// an empty list whose update changes nothing and whose back button closes it.
#include "progression/research/LibraryScreen.h"

#include <gtest/gtest.h>

#include "engine/serialization/Serialization.h"
#include "engine/tween/Tweening.h"
#include "progression/research/ScreenTutorialPopup.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveHomeMembers.h"

namespace wf::progression {
namespace {

TEST(LibraryRulesTest, AGradeIsLockedUntilItsMineOpensAndItsTurnComes) {
    struct Case {
        bool mineUnlocked;
        int index;
        ItemState state;
    };
    for (const Case& c : {Case{false, -1, ItemState::Locked}, Case{false, 0, ItemState::Locked},
                          Case{true, 2, ItemState::Locked}, Case{true, 0, ItemState::Unlocked},
                          Case{true, -3, ItemState::Purchased}})
        EXPECT_EQ(GradeItemState(c.mineUnlocked, c.index), c.state) << c.mineUnlocked << " " << c.index;
}

settings::ResourceMineGradeSettings Grade(const std::string& json) {
    settings::ResourceMineGradeSettings grade;
    ser::FromJsonText(json, grade);
    return grade;
}

class LibraryScreenTest : public screens::testing::ItemOpsTest {
protected:
    void SetUp() override {
        ItemOpsTest::SetUp();
        UseSettingsAndScreens("{}");
        UseLocalizedTexts({{"grade_speed_key", "Mines dig {0} faster"},
                           {"library_grade_level_key", "{0}"},
                           {"library_title_key", "Library"}});
    }
    LibraryScreen* OpenLibrary() {
        LibraryScreen* screen = Open<LibraryScreen>();
        Frames(5);
        return screen;
    }
};

TEST_F(LibraryScreenTest, TheLibraryOpensOnAnEmptyListThatNothingChangesAndItsBackButtonCloses) {
    LibraryScreen* library = OpenLibrary();
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(library->Items().empty());
    EXPECT_EQ(library->ActiveIndex(), -1);
    EXPECT_EQ(library->GetActiveGradeLevel(), -1);
    library->ResourceMinesGradeLevelChanged(3);
    Frames(5);
    EXPECT_TRUE(library->Items().empty());
    EXPECT_FALSE(library->IsClosing()) << "an update closes nothing";
    auto* popup = library->GetGameObject().GetComponentInChildren<LibraryScreenTutorialPopup>(true);
    ASSERT_NE(popup, nullptr) << "the library's scene holds its tutorial popup";
    EXPECT_TRUE(popup->IsTutorialActive());
    library->Close();
    EXPECT_TRUE(RunUntilClosed<LibraryScreen>());
}

// A grade of a mine not opened yet is Locked; its picture is the description of its resource and type,
// the level hidden at level 0; the price button asks the grade's price under "library"; the grade's
// value goes into both texts. Swapping to the same state gives no tween.
TEST_F(LibraryScreenTest, AGradeItemShowsItsPictureTextsAndPriceAndKeepsAnUnchangedState) {
    LibraryScreen* library = OpenLibrary();
    ASSERT_NE(library, nullptr);
    ResourceMineGradeItemView* item =
        library->CreateItem(Grade(R"({"_resourceType": "Crystal", "_price": {"_type": "Money", "_count": 40},
                 "_gradeType": "IncreaseMining", "_gradeLevel": 0, "_gradeValueDescription": "20%",
                 "_gradeDescriptionKey": "grade_speed_key"})"),
                            1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ActiveState, ItemState::Locked);
    ASSERT_NE(item->GetItemState(), nullptr);
    EXPECT_TRUE(item->GetItemState()->IsShown());
    ASSERT_TRUE(item->CurrentGradeDescription.has_value());
    EXPECT_EQ(item->CurrentGradeDescription->resourceType, settings::ResourceType::Crystal);
    ASSERT_NE(item->GradeView(), nullptr);
    EXPECT_FALSE(item->GradeView()->LevelShown()) << "level 0 shows no level";
    ASSERT_NE(item->PriceButton(), nullptr);
    EXPECT_EQ(item->PriceButton()->Amount(), 40);
    EXPECT_EQ(item->PriceButton()->Placement(), "library");
    EXPECT_EQ(item->UnlockedText(), "Mines dig 20% faster");
    EXPECT_EQ(item->PurchasedText(), "Mines dig 20% faster");
    EXPECT_TRUE(library->Items().empty()) << "a created item is not listed";
    std::optional<Sequence> tween;
    EXPECT_FALSE(item->AnimateUpdateState(tween));
    EXPECT_FALSE(tween.has_value());
}

// A grade of a type the item has no picture for shows none and says so; a grade without a value
// description leaves the bought text as the template has it.
TEST_F(LibraryScreenTest, AGradeWithoutPictureOrValueKeepsTheTemplatesText) {
    LibraryScreen* library = OpenLibrary();
    ASSERT_NE(library, nullptr);
    ResourceMineGradeItemView* item = library->CreateItem(
        Grade(R"({"_resourceType": "Ruby", "_gradeType": "IncreaseSpeed", "_gradeLevel": 2,
                                     "_gradeDescriptionKey": "grade_speed_key"})"),
        0);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->CurrentGradeDescription.has_value());
    EXPECT_EQ(item->GradeView(), nullptr);
    EXPECT_EQ(item->PurchasedText(), "");
    EXPECT_EQ(item->UnlockedText(), "Mines dig {0} faster");
}

// The celebration comes up, holds and goes down in 2.6 s, then puts its picture away.
TEST_F(LibraryScreenTest, TheCelebrationOfAGradeLastsTwoPointSixSeconds) {
    LibraryScreen* library = OpenLibrary();
    ASSERT_NE(library, nullptr);
    auto* preview =
        library->GetGameObject().GetComponentInChildren<LibraryResourceMineGradePurchasingPreview>(true);
    ASSERT_NE(preview, nullptr);
    ResourceMineGradeItemView::GradeDescription description;
    ResourceMineGradeItemView* item = library->CreateItem(
        Grade(R"({"_resourceType": "Crystal", "_gradeType": "IncreaseMining", "_gradeLevel": 3,
                 "_gradeDescriptionKey": "grade_speed_key"})"),
        1);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->CurrentGradeDescription.has_value());
    preview->Configure(*item->CurrentGradeDescription, item->GradeSettings);
    ASSERT_NE(preview->GradeView(), nullptr);
    EXPECT_TRUE(preview->GradeView()->LevelShown());
    EXPECT_EQ(preview->GradeView()->LevelText(), "3");
    Sequence show = preview->Show();
    EXPECT_NEAR(show.Duration(), 2.6f, 1e-4f);
    Frames(2);
    EXPECT_TRUE(preview->GetGameObject().ActiveSelf());
    RunUntil([&] { return !preview->GetGameObject().ActiveSelf(); });
    EXPECT_FALSE(preview->GetGameObject().ActiveSelf());
    EXPECT_EQ(preview->GradeView(), nullptr) << "the picture goes with the celebration";
}

// The library's popup shows until its button is tapped once; the tap records the library's flag, not the
// museum's, and the next opening keeps the popup hidden.
TEST_F(LibraryScreenTest, TheTutorialPopupShowsUntilItsButtonIsTappedOnce) {
    LibraryScreen* library = OpenLibrary();
    ASSERT_NE(library, nullptr);
    auto* popup = library->GetGameObject().GetComponentInChildren<LibraryScreenTutorialPopup>(true);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->Panel(), nullptr);
    EXPECT_TRUE(popup->Panel()->GetGameObject().ActiveSelf());
    popup->GetButton()->onClick.Invoke();
    auto home = storage::SaveGroup<storage::SaveHomeMembers>();
    EXPECT_TRUE(home->LibraryTutorialWasShown());
    EXPECT_FALSE(home->MuseumTutorialWasShown());
    EXPECT_FALSE(popup->IsTutorialActive());
    library->Close();
    ASSERT_TRUE(RunUntilClosed<LibraryScreen>());

    library = OpenLibrary();
    ASSERT_NE(library, nullptr);
    popup = library->GetGameObject().GetComponentInChildren<LibraryScreenTutorialPopup>(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->Panel()->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace wf::progression
