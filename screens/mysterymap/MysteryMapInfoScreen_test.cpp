/*
 * Opens the mystery map screen through its opener over a temporary save and checks it in three
 * situations: a new piece arriving, a finished map, and a plain look from the inventory. Open()
 * puts the pieces into the save, shows the screen and runs frames until the layout can find it.
 * The tests then wait on conditions with RunUntil, because the merge, the OK button, the loot
 * screen and the close callback come about over several frames. The closed flag is set by the
 * opener's callback and tells that the screen has really gone.
 */
#include "screens/mysterymap/MysteryMapInfoScreen.h"

#include <gtest/gtest.h>

#include "economy/receivers/ResourceIndicator.h"
#include "engine/testing/TestSupport.h"
#include "screens/loot/LootScreen.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::screens {
namespace {

using settings::ResourceType;

// The index is zero-based, so 3 pieces of 5 give 2. Too many pieces are held to the last one (7 of
// 5 gives 4), no pieces still give 0, and a map without pieces gives -1, which callers must not
// use as an index.
TEST(MysteryMapMergedPiece, IsTheNewestPieceHeldToTheMap) {
    struct Case {
        int pieces, mapPieces, index;
    };
    for (const Case& c : {Case{3, 5, 2}, Case{5, 5, 4}, Case{0, 5, 0}, Case{7, 5, 4}, Case{2, 0, -1}})
        EXPECT_EQ(MysteryMapInfoScreen::MergedPieceIndex(c.pieces, c.mapPieces), c.index) << c.pieces;
}

// The sample content's mystery-map screen over a test save.
class MysteryMapInfoScreenTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        _save.Install(_data.Path());
        // Dropping the settings instance makes the next Instance() call start afresh instead of
        // returning one left by an earlier test.
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        ServeBundledScreens();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the settings go before the save, and the base
        // fixture last.
        settings::GameSettings::DestroyInstance();
        _save.Uninstall();
        ScreenFixture::TearDown();
    }

    MysteryMapInfoScreen* Open(int pieces, bool animateMerge, bool mapCompleted) {
        if (pieces > 0)
            storage::SaveGroup<storage::SaveStorageMembers>()->AddResource(
                "PlayerStorage", ResourceType::SpecialMapPart, pieces, "test", true);
        // Reset before Show, so that a callback from an earlier opening cannot count for this one.
        closed = false;
        MysteryMapScreenOpener().Show(animateMerge, mapCompleted, [this] { closed = true; });
        MysteryMapInfoScreen* screen = nullptr;
        // The result of RunUntil is not checked here; if the screen never appears the pointer
        // stays null, and each test asserts on it.
        RunUntil(
            [&] { return (screen = ui::UIScreenLayout::FindScreen<MysteryMapInfoScreen>()) != nullptr; });
        return screen;
    }
    static bool LootOpen() { return ui::UIScreenLayout::FindScreen<LootScreen>() != nullptr; }

    bool closed = false;

private:
    session::testing::TestSave _save;
    wf::testing::TempDir _data;
};

TEST_F(MysteryMapInfoScreenTest, TheThirdPieceFliesInAndNoLootFollows) {
    MysteryMapInfoScreen* screen = Open(3, true, false);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->MapPieces(), 5u);
    EXPECT_EQ(screen->PiecesCount(), 3);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(screen->IsPieceShown(i), i < 3) << i;
    // With 3 pieces the merging one has index 2. It starts at the start scale and must have
    // reached 1 when the merge ends.
    EXPECT_FLOAT_EQ(screen->Piece(2)->GetTransform().LocalScale().x, MysteryMapInfoScreen::kPieceStartScale);
    EXPECT_FALSE(screen->IsOkButtonShown()) << "hidden until the merge ends";
    ASSERT_TRUE(RunUntil([&] { return screen->IsMergeFinished(); }));
    EXPECT_FLOAT_EQ(screen->Piece(2)->GetTransform().LocalScale().x, 1);
    EXPECT_FALSE(screen->IsLootShown());
    EXPECT_FALSE(LootOpen());
    EXPECT_TRUE(RunUntil([&] { return screen->IsOkButtonShown(); })) << "the merge ends with the OK button";
    screen->OkButton()->onClick.Invoke();
    EXPECT_TRUE(RunUntil([&] { return closed; }));
}

TEST_F(MysteryMapInfoScreenTest, ACompleteMapShowsAllPiecesAndTheWholeMapOnTheLootScreen) {
    MysteryMapInfoScreen* screen = Open(0, true, true);
    ASSERT_NE(screen, nullptr);
    // Open() was given 0 pieces, so the count of 5 follows from the completed flag and not from
    // pieces added to the save.
    EXPECT_EQ(screen->PiecesCount(), 5);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(screen->IsPieceShown(i)) << i;
    ASSERT_TRUE(RunUntil([&] { return screen->IsMergeFinished(); }));
    EXPECT_TRUE(screen->IsLootShown());
    LootScreen* loot = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (loot = ui::UIScreenLayout::FindScreen<LootScreen>()) != nullptr; }));
    ASSERT_EQ(loot->Items().size(), 1u) << "one whole map";
    ASSERT_NE(loot->Items()[0], nullptr);
    auto* card = loot->Items()[0]->GetGameObject().GetComponent<economy::LootResourceIndicator>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->ResourceType(), ResourceType::SpecialMap);
    EXPECT_EQ(card->Count(), 1);
}

TEST_F(MysteryMapInfoScreenTest, ClosingDuringTheWaitStopsTheMergeAndShowsNoLoot) {
    MysteryMapInfoScreen* screen = Open(0, true, true);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsMerging());
    screen->Close();
    ASSERT_TRUE(RunUntil([&] { return closed; }));
    // The extra frames give a merge that outlived the close the chance to open the loot screen,
    // which the next check would catch.
    for (int i = 0; i < 120; ++i) Engine::Tick();
    EXPECT_FALSE(LootOpen());
}

TEST_F(MysteryMapInfoScreenTest, FromTheInventoryThereIsNoMergeAndTheOkButtonShowsAndCloses) {
    MysteryMapInfoScreen* screen = Open(2, false, false);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsMerging());
    // Two pieces fill indices 0 and 1, so index 2 is the first one missing.
    EXPECT_TRUE(screen->IsPieceShown(1));
    EXPECT_FALSE(screen->IsPieceShown(2));
    EXPECT_TRUE(RunUntil([&] { return screen->IsOkButtonShown(); }));
    screen->OkButton()->onClick.Invoke();
    EXPECT_TRUE(RunUntil([&] { return closed; }));
}

}  // namespace
}  // namespace wf::screens
