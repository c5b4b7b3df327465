/*
 * Lets a test drive the offers service with no server behind it. OffersTest resets the shared
 * services around each test, and Start configures and runs the service with the test's providers
 * and the recording logger. The scripted provider completes its tasks within the call, so waiting
 * seen in a test comes from the service. A test fills the provider's next list, and the following
 * sync turns it into a diff and a new view between the started and completed events.
 */
#pragma once
// Test support of the offers: a fresh engine, storage service and offers service over a temporary data
// folder, a scripted provider, and a logger that keeps its lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/host/AppHostObject.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Application.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "mailoffers/offers/OffersService.h"
#include "online/testing/OnlineTestSupport.h"
#include "storage/service/StorageService.h"

namespace wf::mailoffers::testing {

struct RecordingLogger final : app::ILogger {
    std::vector<std::pair<app::LogLevel, std::string>> lines;
    void Log(app::LogLevel level, const std::string& message) override { lines.emplace_back(level, message); }
    // Matches the level and the complete text; the order of lines and repeats play no part.
    bool Has(app::LogLevel level, const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const auto& line) { return line.first == level && line.second == text; });
    }
    bool HasPrefix(app::LogLevel level, const std::string& start) const {
        return std::any_of(lines.begin(), lines.end(), [&](const auto& line) {
            // Searching backwards from position 0 can match only there, so this is a plain
            // starts-with test. An empty start matches each line of the level.
            return line.first == level && line.second.rfind(start, 0) == 0;
        });
    }
};

class TestOffer final : public Offer {
public:
    TestOffer(std::string id, std::string hash)
        : Offer(std::move(id), std::move(hash), OfferType::Simple, {}, {}) {}
    // A test offer never drops out for being invalid, so tests can change its availability through
    // the service's state.
    bool IsValid() const override { return true; }
};

// With the default hash, two separate objects of the same id compare as unchanged in a merge.
inline OfferPtr MakeOffer(const std::string& id, const std::string& hash = "h") {
    return std::make_shared<TestOffer>(id, hash);
}

// A provider whose offers and sync the test sets; it records what it was told.
class ScriptedProvider final : public IOffersProvider, public IOffersServiceEventsHandler {
public:
    // The id is stored with an offer in purchase, so a provider built after a restart needs the
    // same one.
    explicit ScriptedProvider(std::string id = "Scripted") : _id(std::move(id)) {}
    std::string Id() const override { return _id; }
    OffersViewPtr Offers() const override { return offers; }
    Task<void> ConfigureAsync(IOffersServiceData&, CancellationToken) override { return CompletedTask(); }
    Task<void> RunAsync(CancellationToken) override { return CompletedTask(); }
    std::optional<nlohmann::json> SerializeOffer(const IOffer& offer) override {
        // Writes the two members DeserializeOffer requires. An offer without a hash is written
        // with an empty one and comes back with that.
        return nlohmann::json{{"Id", offer.Id()}, {"Hash", offer.Hash().value_or("")}};
    }
    OfferPtr DeserializeOffer(const nlohmann::json& json) override {
        return MakeOffer(json.at("Id").get<std::string>(), json.at("Hash").get<std::string>());
    }
    Task<SyncResultPtr> SyncOffersAsync(CancellationToken) override {
        // Recorded on entry, so a test can measure how long the service waited and count the calls
        // by the size of the list.
        syncTimes.push_back(Time::RealtimeSinceStartup());
        SyncOffersStarted.Invoke(*this);
        auto result = std::make_shared<SyncOffersResult>();
        // Without a scripted list the events are still raised, but the result stays empty and the
        // view stays as it is.
        if (next) {
            auto fresh = std::make_shared<OffersView>(*next);
            // The diff needs the old view, so it is taken before the view is replaced below.
            auto diff =
                OffersServiceUtils::MergeOffers(offers ? offers->Items() : std::vector<OfferPtr>{}, *next);
            result->UnionWith(*diff);
            offers = fresh;
            // A list serves one sync; the next sync changes nothing unless the test sets a new
            // one.
            next.reset();
        }
        // Raised after the view is replaced, so a subscriber that reads Offers() already sees the
        // new one.
        SyncOffersCompleted.Invoke(*this, result);
        return FromResult<SyncResultPtr>(result);
    }
    void ResetLocalState(IOffersServiceData&) override { offers = std::make_shared<OffersView>(); }
    Task<void> ResetRemoteStateAsync(CancellationToken) override { return CompletedTask(); }

    // Keeps repeats, which lets a test see that the provider was told twice.
    void OnConsumeOffer(const std::string& id) override { consumed.push_back(id); }
    void OnDismissOffer(const std::string& id) override { dismissed.push_back(id); }
    void OnApplicationResume(float) override {}

    OffersViewPtr offers = std::make_shared<OffersView>();
    // None leaves the offers alone, whereas an empty list removes them.
    std::optional<std::vector<OfferPtr>> next;
    std::vector<double> syncTimes;
    std::vector<std::string> consumed;
    std::vector<std::string> dismissed;

private:
    std::string _id;
};

class OffersTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        wf::testing::EngineTest::SetUp();
        storage::StorageService::ResetForTests();
        // The path is set before the storage service runs, so its files land in the temporary
        // folder.
        Application::SetPersistentDataPath(folder.Path());
        OffersService::ResetForTests();
        logger = std::make_shared<RecordingLogger>();
        // A running storage service: its SaveAll is the autosave.
        host = GameObject::Create("Host")->AddComponent<app::CommonAppHostObject>();
        storage::StorageService::Instance().Run({}, *host);
    }
    void TearDown() override {
        // The services are reset while the engine, whose scene holds the host they ran on, still
        // exists.
        OffersService::ResetForTests();
        storage::StorageService::ResetForTests();
        wf::testing::EngineTest::TearDown();
    }

    // Configures and runs the service over the providers.
    void Start(std::vector<std::shared_ptr<IOffersProvider>> providers, bool enabled = true) {
        OffersServiceConfig config;
        config.Enabled = enabled;
        config.Providers = std::move(providers);
        config.Loggers = {logger};
        auto configure = OffersService::Instance().ConfigureAsync(config, {});
        // Finish only tells that the task ended, even if by an exception, so the fault is checked
        // separately. A failed ASSERT leaves this method alone; the calling test goes on.
        ASSERT_TRUE(wf::testing::Finish(configure));
        ASSERT_FALSE(configure.IsFaulted());
        auto run = OffersService::Instance().RunAsync(host, {});
        ASSERT_TRUE(wf::testing::Finish(run));
        ASSERT_FALSE(run.IsFaulted());
    }

    // A new process over the same data folder.
    void Restart() {
        // The folder, its path and the host stay, so the new instances read what was written
        // before. References taken from Instance() earlier belong to the old ones.
        OffersService::ResetForTests();
        storage::StorageService::ResetForTests();
        storage::StorageService::Instance().Run({}, *host);
    }

    nlohmann::json StateFile() {
        // With exceptions turned off, text that is not JSON gives a discarded value instead of
        // throwing.
        return nlohmann::json::parse(wf::testing::ReadFile(folder / OffersService::kFileName), nullptr,
                                     false);
    }
    bool StateFileExists() { return std::filesystem::exists(folder / OffersService::kFileName); }

    wf::testing::TempDir folder;
    std::shared_ptr<RecordingLogger> logger;
    // Belongs to the engine's scene, not to the fixture; null until SetUp has created it.
    app::CommonAppHostObject* host = nullptr;
};

inline std::string Thrown(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    // An empty string means that nothing was thrown. Something thrown that is not a std::exception
    // is not caught and passes through to the test.
    return {};
}

}  // namespace wf::mailoffers::testing
