/*
 * Lets mail tests control what the service sees: its providers, its logger and the folder its
 * state is saved in. The fixture runs storage over a temporary folder, and Start then configures
 * and runs the service over the given providers. The scripted provider serves preset letters,
 * applies a prepared batch at its next sync and notes the calls it gets. Restart resets both
 * services but keeps the folder, so a test can check what survives in the saved state.
 */
#pragma once
// Test support of the mail: a fresh engine, storage service and mail service over a temporary data
// folder, a scripted provider and letters made from a few values.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/host/AppHostObject.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Application.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "mailoffers/mail/MailService.h"
#include "mailoffers/offers/OffersTestSupport.h"
#include "storage/service/StorageService.h"

namespace wf::mailoffers::testing {

// Carries an id and a hash and leaves the rest empty, which is enough for lookups and for telling
// changed letters from unchanged ones.
class TestLetter final : public Letter {
public:
    TestLetter(std::string id, std::string hash)
        : Letter(std::move(id), std::move(hash), {}, {}, {}, {}, {}) {}
};

inline LetterPtr MakeLetter(const std::string& id, const std::string& hash = "h") {
    return std::make_shared<TestLetter>(id, hash);
}

// A provider whose letters and next sync the test sets; it records what it was told.
class ScriptedMailProvider final : public IMailProvider, public IMailServiceEventsHandler {
public:
    explicit ScriptedMailProvider(std::string id = "Scripted") : _id(std::move(id)) {}
    std::string Id() const override { return _id; }
    LettersViewPtr Letters() const override { return letters; }
    Task<void> ConfigureAsync(IMailServiceData&, CancellationToken) override { return CompletedTask(); }
    Task<void> RunAsync(CancellationToken) override { return CompletedTask(); }
    Task<LettersResultPtr> SyncLettersAsync(CancellationToken) override {
        // The time is noted before the failure, so failed attempts count too. The failure comes
        // before the started event, so no started event is left without its completed one.
        syncTimes.push_back(Time::RealtimeSinceStartup());
        if (failSync) throw std::runtime_error("the back end is away");
        SyncLettersStarted.Invoke(*this);
        auto result = std::make_shared<SyncLettersResult>();
        if (next) {
            // The merge compares the old letters with the new, so it has to run before the view is
            // replaced.
            result->UnionWith(*MailServiceUtils::MergeLetters(letters->Items(), *next));
            // A new view is made instead of filling the old one, so whoever still holds the old
            // pointer keeps the old letters.
            letters = std::make_shared<LettersView>(*next);
            // A batch serves one sync; later ones return an empty result until the test sets
            // another.
            next.reset();
        }
        // Raised after the view is replaced, so a handler that asks for Letters sees the new ones.
        SyncLettersCompleted.Invoke(*this, result);
        return FromResult<LettersResultPtr>(result);
    }
    void ResetLocalState(IMailServiceData&) override { letters = std::make_shared<LettersView>(); }
    Task<void> ResetRemoteStateAsync(CancellationToken) override {
        // Thrown from the call itself, not carried by a task, so the caller has to cope with that
        // as well.
        if (failReset) throw std::runtime_error(_id + " cannot reset");
        return CompletedTask();
    }
    void OnLetterRead(const std::string& id) override { read.push_back(id); }
    void OnLetterClaimed(const std::string& id) override { claimed.push_back(id); }

    LettersViewPtr letters = std::make_shared<LettersView>();
    std::optional<std::vector<LetterPtr>> next;
    bool failSync = false;
    bool failReset = false;
    std::vector<double> syncTimes;
    std::vector<std::string> read;
    std::vector<std::string> claimed;

private:
    std::string _id;
};

class MailTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        wf::testing::EngineTest::SetUp();
        storage::StorageService::ResetForTests();
        // The path is set before storage runs, so that its files land in the temporary folder.
        Application::SetPersistentDataPath(folder.Path());
        MailService::ResetForTests();
        logger = std::make_shared<RecordingLogger>();
        host = GameObject::Create("Host")->AddComponent<app::CommonAppHostObject>();
        storage::StorageService::Instance().Run({}, *host);
    }
    void TearDown() override {
        // The mail service goes down before the storage it keeps its state in.
        MailService::ResetForTests();
        storage::StorageService::ResetForTests();
        wf::testing::EngineTest::TearDown();
    }

    // Configures and runs the service over the providers.
    void Start(std::vector<std::shared_ptr<IMailProvider>> providers, bool enabled = true) {
        MailServiceConfig config;
        config.Enabled = enabled;
        config.Providers = std::move(providers);
        config.Loggers = {logger};
        auto configure = MailService::Instance().ConfigureAsync(config, {});
        ASSERT_TRUE(wf::testing::Finish(configure));
        ASSERT_FALSE(configure.IsFaulted()) << wf::testing::ErrorMessage(configure.Exception());
        auto run = MailService::Instance().RunAsync({});
        ASSERT_TRUE(wf::testing::Finish(run));
        ASSERT_FALSE(run.IsFaulted());
    }

    // A new process over the same data folder.
    void Restart() {
        MailService::ResetForTests();
        storage::StorageService::ResetForTests();
        storage::StorageService::Instance().Run({}, *host);
    }

    nlohmann::json StateFile() {
        // Changes may still be in memory, so they are saved first. With exceptions off, malformed
        // text gives a discarded value instead of a throw.
        storage::StorageService::Instance().SaveAll();
        return nlohmann::json::parse(wf::testing::ReadFile(folder / MailService::kFileName), nullptr, false);
    }
    // Does not save first: a test that expects no file calls SaveAll itself.
    bool StateFileExists() { return std::filesystem::exists(folder / MailService::kFileName); }

    // As a member it outlives TearDown, so the folder is still there while storage is reset.
    wf::testing::TempDir folder;
    std::shared_ptr<RecordingLogger> logger;
    app::CommonAppHostObject* host = nullptr;
};

}  // namespace wf::mailoffers::testing
