/*
 * Drives the storage service through its public calls and through a running host, covering
 * registration, autosave passes, error logging and the triggers from pause and teardown. Most
 * tests share one journal: providers append their saves and CountAutosaves appends the two events,
 * so comparing that vector checks both what ran and in which order. The service and the host are
 * process-wide, so the fixture resets both around each test. RunHost has to come before a save is
 * expected, because SaveAll does nothing until the service runs.
 */
#include "storage/service/StorageService.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/AppHostObject.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "storage/service/JsonFileProvider.h"
#include "storage/service/StorageServiceEventsHandler.h"
#include "storage/service/StorageServiceModule.h"
#include "storage/service/StorageTestSupport.h"

namespace wf::storage {
namespace {

// Records its saves in a shared journal; can hold no data or fail.
class JournalProvider final : public IDataProvider<> {
public:
    JournalProvider(std::string name, std::vector<std::string>& journal)
        : _name(std::move(name)), _journal(journal) {}
    bool HasData() const override { return hasData; }
    void Save() override {
        // Written before the failure, so the journal shows the attempt even when the save throws.
        _journal.push_back("save " + _name);
        if (fail) throw std::runtime_error(_name + " cannot be written");
    }
    void Delete() override {}
    void LoadOrCreate() override {}

    bool hasData = true;
    bool fail = false;

private:
    std::string _name;
    // Held by reference: the journal must outlive each provider that can still be saved. The
    // fixture owns it and drops the registrations in TearDown.
    std::vector<std::string>& _journal;
};

class StorageServiceTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Reset here as well as in TearDown, so nothing registered earlier in the process shows up
        // in this test.
        StorageService::ResetForTests();
        app::AppHost::ResetForTests();
        Application::SetPersistentDataPath(_dir.Path());
    }
    void TearDown() override {
        // With the service still subscribed, the handler's OnDestroy could start one more pass
        // over the providers of a finished test, some of which fail on purpose.
        StorageService::ResetForTests();  // before the engine tears the host object down
        app::AppHost::ResetForTests();
        EngineTest::TearDown();
    }

    static StorageService& Service() { return StorageService::Instance(); }

    // "Cygnet.AppHost", made by the host in the scene that survives loads.
    static GameObject* HostObject() {
        auto* scene = SceneManager::DontDestroyOnLoadScene();
        if (!scene) return nullptr;
        for (auto* root : scene->GetRootGameObjects())
            if (root->Name() == app::kAppHostObjectName) return root;
        return nullptr;
    }

    std::shared_ptr<JournalProvider> Journal(const std::string& name) {
        return std::make_shared<JournalProvider>(name, _journal);
    }

    // Builds and runs a host with the storage module, as start-up does; `configure` runs inside it.
    void RunHost(StorageServiceConfigure configure = {}) {
        _builder = app::AppHost::CreateDefault();
        StorageServiceExtensions::AddStorageService(*_builder, std::move(configure));
        _host = app::Run(*_builder);
        Frames(1);
    }

    void CountAutosaves() {
        Service().AutoSaveStarted.Subscribe([this] { _journal.push_back("started"); });
        Service().AutoSaveCompleted.Subscribe([this] { _journal.push_back("completed"); });
    }
    int Autosaves() const {
        // Counts finished passes by their "completed" entry, so CountAutosaves must have been
        // called before the saves that are to be counted.
        return int(std::count(_journal.begin(), _journal.end(), std::string("completed")));
    }

    wf::testing::TempDir _dir;
    std::vector<std::string> _journal;
    // Members, not locals of RunHost, so the builder and the host are still held while the test
    // body runs.
    std::shared_ptr<app::CommonAppHostBuilder> _builder;
    std::shared_ptr<app::IAppHost> _host;
};

TEST_F(StorageServiceTest, TheModuleRunsTheConfigureActionThenMakesTheHandlerUnderTheHostObject) {
    // Starts as true, so the check below also fails when the configure action was not called at
    // all.
    bool readyInConfigure = true;
    RunHost([&](StorageServiceConfig&) {
        readyInConfigure = Service().IsReady();
        Service().AddDataProvider(kGameSaveProviderKey, Journal("save"), DataProviderOptions::Autosave);
    });
    EXPECT_FALSE(readyInConfigure) << "providers register before the service runs";
    EXPECT_TRUE(Service().IsReady());
    EXPECT_EQ(Service().Keys(), std::vector<std::string>{"nt-gamesave"});

    auto* hostObject = HostObject();
    ASSERT_NE(hostObject, nullptr);
    auto* handlerObject = hostObject->FindChild("StorageServiceEventsHandler");
    ASSERT_NE(handlerObject, nullptr);
    EXPECT_NE(handlerObject->GetComponent<StorageServiceEventsHandler>(), nullptr);
}

TEST_F(StorageServiceTest, BackgroundSwitchesSaveAtMostOncePerFrame) {
    RunHost();
    Service().AddDataProvider("a", Journal("a"), DataProviderOptions::Autosave);
    CountAutosaves();

    // With F as the current frame: the pause in F saves (1), the return in F+1 raises nothing
    // because OnApplicationPause ignores false, and the pause in F+2 saves again (2).
    Application::SimulatePause(true);
    Frames(1);
    Application::SimulatePause(false);
    Frames(1);
    Application::SimulatePause(true);
    EXPECT_EQ(Autosaves(), 2) << "background, foreground, background in three frames";

    Frames(1);
    // Both pauses fall in one new frame. The first stores its number in _lastSaveFrame, the second
    // finds the same number and returns, so the count goes from 2 to 3.
    Application::SimulatePause(false);
    Application::SimulatePause(true);
    Application::SimulatePause(false);
    Application::SimulatePause(true);
    EXPECT_EQ(Autosaves(), 3) << "two background switches in one frame save once";

    // The host object torn down in the same frame as a background switch: no second save.
    Frames(1);
    Application::SimulatePause(false);
    Application::SimulatePause(true);
    EXPECT_EQ(Autosaves(), 4);
    // Destroying at once keeps OnDestroy in the frame of the switch, where the frame check drops
    // its raise and the count stays at 4.
    Object::DestroyImmediate(HostObject());
    EXPECT_EQ(Autosaves(), 4);
}

TEST_F(StorageServiceTest, TearingDownTheHostObjectSaves) {
    RunHost();
    Service().AddDataProvider("a", Journal("a"), DataProviderOptions::Autosave);
    CountAutosaves();
    // No pause is simulated in this test, so the one pass in the journal must come from OnDestroy.
    Frames(2);
    Object::Destroy(HostObject());
    Frames(1);
    EXPECT_EQ(_journal, (std::vector<std::string>{"started", "save a", "completed"}));
}

TEST_F(StorageServiceTest, SaveAllSavesEachDistinctAutosaveProviderOnce) {
    auto both = Journal("both");
    auto once = Journal("once");
    auto manual = Journal("manual");
    auto empty = Journal("empty");
    empty->hasData = false;
    // One object under two autosave keys, which has to give a single "save both".
    Service().AddDataProvider("both-1", both, DataProviderOptions::Autosave);
    Service().AddDataProvider("both-2", both, DataProviderOptions::Autosave);
    // The None key comes first on purpose: it must not hide the Autosave key that the same
    // provider has after it.
    Service().AddDataProvider("once-manual", once, DataProviderOptions::None);
    Service().AddDataProvider("once-auto", once, DataProviderOptions::Autosave);
    Service().AddDataProvider("manual", manual, DataProviderOptions::None);
    Service().AddDataProvider("empty", empty, DataProviderOptions::Autosave);
    CountAutosaves();

    Service().SaveAll();
    // The journal lacks even "started", because the ready check returns before the events are
    // raised.
    EXPECT_TRUE(_journal.empty()) << "nothing before the service runs";

    RunHost();
    Service().SaveAll();
    // Providers registered before the host ran are kept. "manual" is left out for its option and
    // "empty" because HasData() is false; the other two follow registration order.
    EXPECT_EQ(_journal, (std::vector<std::string>{"started", "save both", "save once", "completed"}));

    EXPECT_TRUE(Service().RemoveDataProvider(*both));
    EXPECT_EQ(Service().GetDataProvider("both-1"), nullptr);
    EXPECT_EQ(Service().GetDataProvider("both-2"), nullptr);
    // The first call removed both keys, so a second finds no entry with that object and reports
    // false.
    EXPECT_FALSE(Service().RemoveDataProvider(*both));
    EXPECT_FALSE(Service().RemoveDataProvider("not-registered"));
    EXPECT_TRUE(Service().RemoveDataProvider("once-auto"));
    _journal.clear();
    Service().SaveAll();
    // What remains is "once-manual" and "manual" with None, and "empty" without data. Both events
    // are still raised around a pass that saves nothing.
    EXPECT_EQ(_journal, (std::vector<std::string>{"started", "completed"}));
}

TEST_F(StorageServiceTest, AFailingProviderIsLoggedAndTheOthersAreStillSaved) {
    RunHost();
    auto broken = Journal("broken");
    broken->fail = true;
    // Registered ahead of the working provider, so "save fine" proves that the loop went on after
    // the exception.
    Service().AddDataProvider("broken", broken, DataProviderOptions::Autosave);
    Service().AddDataProvider("fine", Journal("fine"), DataProviderOptions::Autosave);
    CountAutosaves();

    LogCapture log;
    Service().SaveAll();
    EXPECT_EQ(_journal, (std::vector<std::string>{"started", "save broken", "save fine", "completed"}));
    // Provider failures are logged as exceptions, while failures of event handlers, in the next
    // test, are logged as errors.
    auto exceptions = log.Messages(LogType::Exception);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("broken cannot be written"), std::string::npos);
}

TEST_F(StorageServiceTest, ThrowingEventHandlersAreLoggedAndTheAutosaveGoesOn) {
    RunHost();
    Service().AddDataProvider("a", Journal("a"), DataProviderOptions::Autosave);
    Service().AutoSaveStarted.Subscribe([] { throw std::runtime_error("started handler failed"); });
    Service().AutoSaveCompleted.Subscribe([] { throw std::logic_error("completed handler failed"); });
    // Subscribed after the throwing handler and therefore not reached, which is why "completed" is
    // missing from the expected journal.
    Service().AutoSaveCompleted.Subscribe([this] { _journal.push_back("completed"); });

    LogCapture log;
    Service().SaveAll();
    EXPECT_EQ(_journal, std::vector<std::string>{"save a"})
        << "a throwing handler ends that raise, as a multicast delegate does";
    auto errors = log.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    // rfind with position 0 can match just at the start, so this is a prefix test. It includes the
    // line break that SafeCall puts between the message and the exception text.
    EXPECT_EQ(errors[0].rfind("An error occurred while processing event AutoSaveStarted\n", 0), 0u);
    EXPECT_NE(errors[0].find("started handler failed"), std::string::npos);
    EXPECT_EQ(errors[1].rfind("An error occurred while processing event AutoSaveCompleted\n", 0), 0u);
    EXPECT_NE(errors[1].find("completed handler failed"), std::string::npos) << errors[1];
}

TEST_F(StorageServiceTest, ADuplicateKeyFailsAndKeepsTheFirstRegistration) {
    auto first = Journal("first");
    Service().AddDataProvider(kGameSaveProviderKey, first, DataProviderOptions::Autosave);
    try {
        Service().AddDataProvider(kGameSaveProviderKey, Journal("second"), DataProviderOptions::Autosave);
        FAIL() << "no exception";
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: nt-gamesave");
    }
    // The key check throws before anything is appended, so the lookup still returns the first
    // object.
    EXPECT_EQ(Service().GetDataProvider(kGameSaveProviderKey), first);
    EXPECT_THROW(Service().AddDataProvider("null", nullptr, DataProviderOptions::None), ArgumentException);
}

// The whole road: a file provider registered at start-up is written when the game goes to the
// background, through the file protocol.
TEST_F(StorageServiceTest, AnAutosaveWritesTheRegisteredFileProvider) {
    auto provider = std::make_shared<JsonFileProvider<testing::TestSave>>(
        "gamesave.json", RuntimeMode::Disabled, RuntimeMode::Player);
    RunHost([&](StorageServiceConfig&) {
        // Done before registering, so that there is data to change through TypedData() below and
        // to save.
        provider->LoadOrCreate();
        Service().AddDataProvider(kGameSaveProviderKey, provider, DataProviderOptions::Autosave);
    });
    // Changed in memory after loading; the default is 0, so a reader that finds 42 must have got
    // it from the file written by the autosave.
    provider->TypedData()->Coins = 42;
    Application::SimulatePause(true);

    // A separate provider on the same file name reads what is on disk and shares no object with
    // the first.
    JsonFileProvider<testing::TestSave> reader("gamesave.json", RuntimeMode::Disabled, RuntimeMode::Player);
    reader.Load();
    EXPECT_EQ(reader.TypedData()->Coins, 42);
    // One pause gives one save and so one call of the hook. The counter is not among the
    // serialized members, so it is read from the saved object, not from the reader's copy.
    EXPECT_EQ(provider->TypedData()->BeforeSaveCalls, 1);
}

}  // namespace
}  // namespace wf::storage
