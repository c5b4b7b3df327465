// The game save as the registered save: which provider's data it is, how its groups are reached, and
// which file the support request attaches.

#include "storage/save/GameSaveDataProvider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/system/Files.h"
#include "storage/save/GameSaveDataSetup.h"
#include "storage/save/GameSaveDataTestSupport.h"
#include "storage/save/OtherSaveTestSupport.h"
#include "storage/save/SaveGroups.h"

namespace wf::storage {
namespace {

using testing::GameSaveDataTest;
using testing::OtherSave;

// ---- the registered save ----

TEST_F(GameSaveDataTest, TheInstanceIsTheRegisteredProvidersDataOnlyWhenItIsAGameSave) {
    EXPECT_FALSE(GameSaveData::IsReady());
    app::NimboGameSaveData::SetDataProvider(
        std::make_shared<JsonFileProvider<OtherSave, app::NimboGameSaveData>>(
            "other.json", RuntimeMode::Disabled, RuntimeMode::Disabled));
    EXPECT_NE(app::NimboGameSaveData::Instance(), nullptr);
    EXPECT_EQ(GameSaveData::Instance(), nullptr);

    auto provider = GameSaveData::CreateDataProvider();
    app::NimboGameSaveData::SetDataProvider(provider);
    EXPECT_EQ(GameSaveData::Instance(), provider->TypedData());
}

// The save is reached many times a frame, so its type is checked once per save object: each change of
// the registered object (a new provider, a load that replaces the object, a save of another type, none)
// must show at once.
TEST_F(GameSaveDataTest, TheInstanceFollowsEveryChangeOfTheRegisteredObject) {
    auto first = GameSaveData::CreateDataProvider();
    app::NimboGameSaveData::SetDataProvider(first);
    ASSERT_NE(first->TypedData(), nullptr);
    EXPECT_EQ(GameSaveData::Instance(), first->TypedData());

    auto loaded = std::make_shared<GameSaveData>();
    first->SetData(loaded);
    EXPECT_EQ(GameSaveData::Instance(), loaded);

    // A save made without make_shared: its address may be taken again by the next one once it is freed.
    std::weak_ptr<GameSaveData> dropped;
    for (int round = 0; round < 3; ++round) {
        std::shared_ptr<GameSaveData> fresh(new GameSaveData());
        fresh->SetPlayerName("Round" + std::to_string(round));
        first->SetData(fresh);
        EXPECT_EQ(GameSaveData::Instance(), fresh);
        EXPECT_EQ(GameSaveData::Instance()->PlayerName(), "Round" + std::to_string(round));
        dropped = fresh;
    }
    first->SetData(nullptr);
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(GameSaveData::Instance(), nullptr);

    app::NimboGameSaveData::SetDataProvider(
        std::make_shared<JsonFileProvider<OtherSave, app::NimboGameSaveData>>(
            "other.json", RuntimeMode::Disabled, RuntimeMode::Disabled));
    EXPECT_NE(app::NimboGameSaveData::Instance(), nullptr);
    EXPECT_EQ(GameSaveData::Instance(), nullptr);
    EXPECT_EQ(SaveGroup<SaveHomeMembers>(), nullptr);

    auto second = GameSaveData::CreateDataProvider();
    app::NimboGameSaveData::SetDataProvider(second);
    EXPECT_EQ(GameSaveData::Instance(), second->TypedData());
    EXPECT_EQ(SaveGroup<SaveHomeMembers>().get(), static_cast<SaveHomeMembers*>(second->TypedData().get()));

    app::NimboGameSaveData::SetDataProvider(nullptr);
    EXPECT_EQ(GameSaveData::Instance(), nullptr);
}

TEST_F(GameSaveDataTest, AGroupIsReachedOnlyThroughARegisteredGameSaveAndKeepsItAlive) {
    EXPECT_EQ(SaveGroup<SaveHomeMembers>(), nullptr);
    app::NimboGameSaveData::SetDataProvider(
        std::make_shared<JsonFileProvider<OtherSave, app::NimboGameSaveData>>(
            "other.json", RuntimeMode::Disabled, RuntimeMode::Disabled));
    EXPECT_EQ(SaveGroup<SaveHomeMembers>(), nullptr);
    EXPECT_EQ(SaveGroup<app::NimboGameSaveData>(), nullptr);
    EXPECT_EQ(RegisteredSave(), nullptr);

    app::NimboGameSaveData::SetDataProvider(GameSaveData::CreateDataProvider());
    std::shared_ptr<GameSaveData> save = GameSaveData::Instance();
    std::shared_ptr<SaveHomeMembers> home = SaveGroup<SaveHomeMembers>();
    std::shared_ptr<SaveWorldMembers> world = SaveGroup<SaveWorldMembers>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(RegisteredSave(), save);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(home.get(), static_cast<SaveHomeMembers*>(save.get()));
    EXPECT_EQ(world.get(), &SaveGroup<SaveWorldMembers>(*save));
    EXPECT_EQ(&SaveGroup<app::NimboGameSaveData>(std::as_const(*save)),
              static_cast<const app::NimboGameSaveData*>(save.get()));
    home->SetIntroWasPassed(true);
    EXPECT_TRUE(save->IntroWasPassed());

    // Owned with the save: the group outlives the provider that held it.
    std::weak_ptr<GameSaveData> watched = save;
    save.reset();
    app::NimboGameSaveData::SetDataProvider(nullptr);
    EXPECT_FALSE(watched.expired());
    EXPECT_TRUE(home->IntroWasPassed());
    home.reset();
    world.reset();
    EXPECT_TRUE(watched.expired());
}

// The path the support request attaches: only the game save's own file, and only once it exists.
TEST_F(GameSaveDataTest, TheStoredFilePathNamesTheSaveFileOnlyOnceItIsWritten) {
    EXPECT_EQ(GameSaveDataSetup::StoredFilePath(), std::nullopt);

    auto other = std::make_shared<JsonFileProvider<OtherSave, app::NimboGameSaveData>>(
        "other.json", RuntimeMode::Disabled, RuntimeMode::Disabled);
    app::NimboGameSaveData::SetDataProvider(other);
    other->Save();
    ASSERT_TRUE(wf::Files::Exists(File("other.json")));
    EXPECT_EQ(GameSaveDataSetup::StoredFilePath(), std::nullopt) << "not the game save's provider";

    app::NimboGameSaveData::SetDataProvider(GameSaveData::CreateDataProvider());
    EXPECT_EQ(GameSaveDataSetup::StoredFilePath(), std::nullopt) << "nothing written yet";
    ASSERT_TRUE(GameSaveData::SaveSafely());
    const std::optional<std::string> path = GameSaveDataSetup::StoredFilePath();
    ASSERT_TRUE(path.has_value());
    EXPECT_TRUE(std::filesystem::equivalent(*path, File("gamesave.json"))) << *path;
}

}  // namespace
}  // namespace wf::storage
