/*
 * Checks the save base class in three groups: currency arithmetic and its events on a bare object,
 * the JSON form, and the life of the registered provider. The first two need no engine set-up. The
 * provider tests run on a fixture that resets both the storage service and the registered provider
 * and points the persistent data path at a temporary folder. There a save travels from
 * SetDataProvider through Save or an autosave into gamesave.json, and a second provider on the
 * same file plays the next run.
 */
#include "app/save/NimboGameSaveData.h"

#include <gtest/gtest.h>

#include <climits>
#include <tuple>

#include "app/host/AppHostObject.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Application.h"
#include "engine/system/Preferences.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "storage/service/JsonFileProvider.h"
#include "storage/service/StorageService.h"

namespace wf::app {
namespace {

// The base can be constructed only by derived types, so the tests need one. Level shows where a
// derived member lands in the stored form.
class TestSave : public NimboGameSaveData {
public:
    int Level = 0;
    WF_SERIALIZABLE_DERIVED(TestSave, NimboGameSaveData, WF_FIELD(Level))
};

using Change = std::tuple<int, std::int32_t, std::int32_t, std::string>;

// Collects the currency events raised after its construction, so tests make it once their starting
// amounts are set. The handler captures this, so a recorder must stay where it was built. The list
// is declared before the connection, so it exists before the handler is connected and is destroyed
// after the connection member.
struct Recorder {
    std::vector<Change> changes;
    EventConnection connection;
    explicit Recorder(NimboGameSaveData& save)
        : connection(save.CurrencyChanged.Connect(
              [this](int index, std::int32_t value, std::int32_t delta, const std::string& placement) {
                  changes.emplace_back(index, value, delta, placement);
              })) {}
};

TEST(NimboGameSaveDataCurrencyTest, SettingPastTheEndAppendsZerosAndCountsTheMissingAmountAsZero) {
    TestSave save;
    Recorder recorder(save);
    EXPECT_TRUE(save.SetCurrency(3, 50, "result_x3"));
    EXPECT_EQ(save.Currencies(), (std::vector<std::int32_t>{0, 0, 0, 50}));
    EXPECT_EQ(recorder.changes, (std::vector<Change>{{3, 50, 50, "result_x3"}}));
}

TEST(NimboGameSaveDataCurrencyTest, SettingTheSameAmountStillRaisesWithDeltaZero) {
    TestSave save;
    save.SetCurrency(0, 7, "migration");
    Recorder recorder(save);
    EXPECT_TRUE(save.SetCurrency(0, 7, "dev_console"));
    save.SetCurrency(0, 2, "dev_console");
    // The first change goes from 7 to 7, delta 0; the second from 7 to 2, delta -5.
    EXPECT_EQ(recorder.changes, (std::vector<Change>{{0, 7, 0, "dev_console"}, {0, 2, -5, "dev_console"}}));
}

TEST(NimboGameSaveDataCurrencyTest, ANegativeIndexChangesNothing) {
    TestSave save;
    save.SetCurrency(0, 10, "migration");
    Recorder recorder(save);

    EXPECT_FALSE(save.SetCurrency(-1, 5, "x"));
    // The missing amount reads as 0, so 0 + 5 is returned although SetCurrency refuses to store
    // it.
    EXPECT_EQ(save.ChangeCurrency(-1, 5, "x"), 5);
    EXPECT_EQ(save.GetCurrency(-1), 0);
    EXPECT_EQ(save.Currencies(), (std::vector<std::int32_t>{10}));
    EXPECT_TRUE(recorder.changes.empty());
}

TEST(NimboGameSaveDataCurrencyTest, ReadingPastTheEndIsZeroAndDoesNotGrowTheList) {
    TestSave save;
    save.SetCurrency(1, 4, "p");
    EXPECT_EQ(save.GetCurrency(1), 4);
    // The list is {0, 4}, so index 2 is the first one past its end.
    EXPECT_EQ(save.GetCurrency(2), 0);
    EXPECT_EQ(save.GetCurrency(100), 0);
    EXPECT_EQ(save.Currencies().size(), 2u);
}

TEST(NimboGameSaveDataCurrencyTest, ChangeCurrencySaturatesAt32Bits) {
    struct Case {
        int index;
        std::int32_t start;
        std::int32_t diff;
        std::int32_t expected;
    };
    // The fourth row's true sum is -2147483653, which is below the 32-bit range and is held at
    // INT_MIN. The fifth stays in range and is not clamped.
    const Case cases[] = {
        {0, INT_MAX, 1, INT_MAX},
        {0, INT_MAX, INT_MAX, INT_MAX},
        {0, INT_MIN, -1, INT_MIN},
        {0, -5, INT_MIN, INT_MIN},
        {0, 10, -3, 7},
        {2, 0, 9, 9},  // past the end: appended
    };
    for (const Case& c : cases) {
        TestSave save;
        // A start of 0 is not stored, so in the last row index 2 is really absent and the change
        // has to append it.
        if (c.start != 0) save.SetCurrency(c.index, c.start, "start");
        Recorder recorder(save);
        EXPECT_EQ(save.ChangeCurrency(c.index, c.diff, "p"), c.expected) << c.start << " + " << c.diff;
        EXPECT_EQ(save.GetCurrency(c.index), c.expected);
        // An assertion, because the next line reads the first element and must not run on an empty
        // list.
        ASSERT_EQ(recorder.changes.size(), 1u);
        EXPECT_EQ(std::get<1>(recorder.changes[0]), c.expected);
    }
}

TEST(NimboGameSaveDataCurrencyTest, AHandlerAddedAndRemovedNoLongerHears) {
    TestSave save;
    int calls = 0;
    SubscriptionId id =
        save.CurrencyChanged.Subscribe([&](int, std::int32_t, std::int32_t, const std::string&) { ++calls; });
    save.SetCurrency(0, 1, "p");
    save.CurrencyChanged.Unsubscribe(id);
    save.SetCurrency(0, 2, "p");
    EXPECT_EQ(calls, 1);
}

TEST(NimboGameSaveDataFormTest, TheBaseContributesItsFourMembersAndNeverTheFirstLaunchFlag) {
    TestSave save;
    save.SetMuteMusic(true);
    save.SetIsHapticEnabled(false);
    save.SetCurrency(1, 25, "p");
    save.Level = 3;
    // Compared as a whole text, so the order counts too: the base's members come first, then the
    // derived type's.
    EXPECT_EQ(ser::ToJsonText(save),
              R"({"MuteMusic":true,"MuteSfx":false,"IsHapticEnabled":false,"_currencies":[0,25],"Level":3})");

    TestSave read;
    // Members absent from the text keep their defaults, hence music unmuted and haptics on below.
    // IsFirstLaunch is not in the member description, so the false given here has no effect.
    ser::FromJsonText(R"({"MuteSfx":true,"_currencies":[5,6,7],"IsFirstLaunch":false})", read);
    EXPECT_TRUE(read.MuteSfx());
    EXPECT_FALSE(read.MuteMusic());
    EXPECT_TRUE(read.IsHapticEnabled());
    EXPECT_EQ(read.Currencies(), (std::vector<std::int32_t>{5, 6, 7}));
    EXPECT_TRUE(read.IsFirstLaunch());  // only a provider's after-load hook clears it
}

TEST(NimboGameSaveDataFormTest, TheFullTypeNameLeavesOutTheGameNamespaces) {
    TestSave save;
    EXPECT_EQ(save.FullTypeName(), "TestSave");
}

// ---- the registered provider ----

using SaveProvider = storage::JsonFileProvider<TestSave, NimboGameSaveData>;

class NimboGameSaveDataProviderTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The storage service and the registered provider are separate static state. Clearing just
        // one would let a registration or a provider from an earlier test show up in the next.
        storage::StorageService::ResetForTests();
        NimboGameSaveData::ResetForTests();
        Application::SetPersistentDataPath(_dir.Path());
    }
    void TearDown() override {
        NimboGameSaveData::ResetForTests();
        storage::StorageService::ResetForTests();
        EngineTest::TearDown();
    }
    // Each call gives a new provider without data on the same file name, so a later one reads what
    // an earlier one saved.
    static std::shared_ptr<SaveProvider> MakeProvider() {
        return std::make_shared<SaveProvider>("gamesave.json", storage::RuntimeMode::Disabled,
                                              storage::RuntimeMode::Disabled);
    }
    std::string SavedText() const { return testing::ReadFile(_dir / "gamesave.json"); }

    testing::TempDir _dir;
};

TEST_F(NimboGameSaveDataProviderTest, WithoutAProviderThereIsNoSaveAndSavingDoesNothing) {
    EXPECT_EQ(NimboGameSaveData::Instance(), nullptr);
    NimboGameSaveData::Save();
    NimboGameSaveData::DeleteAndCloseApplication();
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_TRUE(storage::StorageService::Instance().Keys().empty());
}

TEST_F(NimboGameSaveDataProviderTest, ANewSaveIsAFirstLaunchUntilItIsReadAgain) {
    auto provider = MakeProvider();
    // No file exists yet, so the data is created and the after-load hook does not run, which
    // leaves the first-launch flag set.
    NimboGameSaveData::SetDataProvider(provider);

    auto save = NimboGameSaveData::Instance();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save, provider->Data());
    EXPECT_TRUE(save->IsFirstLaunch());
    EXPECT_EQ(storage::StorageService::Instance().Keys(), (std::vector<std::string>{"nt-gamesave"}));
    EXPECT_EQ(storage::StorageService::Instance().GetDataProvider("nt-gamesave"), provider);

    save->SetCurrency(0, 120, "p");
    NimboGameSaveData::Save();
    EXPECT_EQ(SavedText().find("IsFirstLaunch"), std::string::npos);

    // The next run: a new provider reads the file; the previous registration is replaced.
    auto next = MakeProvider();
    // This provider holds no data, so SetDataProvider makes it read the file, and the after-load
    // hook clears the flag.
    NimboGameSaveData::SetDataProvider(next);
    auto loaded = NimboGameSaveData::Instance();
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded, save);
    EXPECT_FALSE(loaded->IsFirstLaunch());
    EXPECT_EQ(loaded->GetCurrency(0), 120);
    EXPECT_EQ(storage::StorageService::Instance().GetDataProvider("nt-gamesave"), next);
    EXPECT_EQ(storage::StorageService::Instance().Keys().size(), 1u);
}

TEST_F(NimboGameSaveDataProviderTest, AProviderHoldingDataKeepsItAndNullUnregisters) {
    auto provider = MakeProvider();
    auto given = std::make_shared<TestSave>();
    given->Level = 8;
    provider->SetData(given);
    // The file disagrees with the object given to the provider, so reading it would be a visible
    // mistake: the provider already has data and LoadOrCreate must be skipped.
    testing::WriteFile(_dir / "gamesave.json", R"({"Level":1})");

    NimboGameSaveData::SetDataProvider(provider);
    EXPECT_EQ(NimboGameSaveData::Instance(), given);

    NimboGameSaveData::SetDataProvider(nullptr);
    EXPECT_EQ(NimboGameSaveData::DataProvider(), nullptr);
    EXPECT_EQ(NimboGameSaveData::Instance(), nullptr);
    EXPECT_TRUE(storage::StorageService::Instance().Keys().empty());
}

TEST_F(NimboGameSaveDataProviderTest, GoingToTheBackgroundAutosavesTheRegisteredSave) {
    auto* host = CommonAppHostObject::Create();
    storage::StorageService::Instance().Run({}, *host);
    NimboGameSaveData::SetDataProvider(MakeProvider());
    // Index 2 on an empty list stores two zeros before the 33. Nothing calls Save afterwards, so
    // the text found below comes from the autosave.
    NimboGameSaveData::Instance()->ChangeCurrency(2, 33, "p");

    Application::SimulatePause(true);
    EXPECT_NE(SavedText().find(R"("_currencies":[0,0,33])"), std::string::npos) << SavedText();
}

TEST_F(NimboGameSaveDataProviderTest, DeleteAndCloseRemovesEveryRegistrationAndTheFileThenQuits) {
    auto provider = MakeProvider();
    NimboGameSaveData::SetDataProvider(provider);
    NimboGameSaveData::Save();
    // A second key for the same provider shows that removal covers the provider's other
    // registrations, not just "nt-gamesave".
    storage::StorageService::Instance().AddDataProvider("copy", provider, storage::DataProviderOptions::None);
    // Without a file at this point, the check after the deletion would prove nothing.
    ASSERT_TRUE(provider->Exists());

    NimboGameSaveData::DeleteAndCloseApplication();
    EXPECT_FALSE(provider->Exists());
    EXPECT_TRUE(storage::StorageService::Instance().Keys().empty());
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(NimboGameSaveData::DataProvider(), provider);
}

}  // namespace
}  // namespace wf::app
