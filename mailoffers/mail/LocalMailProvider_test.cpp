/*
 * Drives the local provider through a running mail service: the timing of a requested sync,
 * persistence across a restart, expiry, a damaged state file and calls before configuration. The
 * fixture subscribes to the service's sync events and collects the results in order, and tests
 * advance frames until enough of them have arrived. The results list outlives a restart inside a
 * test, so a test that starts the provider again clears it first.
 */
#include "mailoffers/mail/LocalMailProvider.h"

#include <gtest/gtest.h>

#include "engine/system/DeviceClock.h"
#include "mailoffers/mail/MailTestSupport.h"

namespace wf::mailoffers {
namespace {

using testing::Thrown;
using wf::testing::Finish;

// Leaves the received time and the hash unset, so adding the model has to fill them.
LocalLetterModelPtr Model(const std::string& id, std::optional<DateTime> expiry = {}) {
    auto model = std::make_shared<LocalLetterModel>();
    model->Id = id;
    model->Title = "Title of " + id;
    model->ExpiredAt = expiry;
    return model;
}

class LocalMailProviderTest : public testing::MailTest {
protected:
    void TearDown() override {
        DeviceClock::ClearOverride();
        MailTest::TearDown();
    }
    void StartLocal(LocalMailProviderConfig config = {}) {
        provider = std::make_shared<LocalMailProvider>(config);
        Start({provider});
        // Subscribed after Start, so the counter and the results cover just what happens from here
        // on.
        MailService::Instance().SyncLettersStarted.Subscribe([this] {
            ++started;
            startedAt = Time::RealtimeSinceStartup();
        });
        MailService::Instance().SyncLettersCompleted.Subscribe([this](const LettersResultPtr& result) {
            results.push_back(std::static_pointer_cast<const SyncLettersResult>(result));
        });
    }
    // Counts results since the list was last cleared, not since the call. The limit of 600 frames
    // turns a sync that never completes into a failed test instead of a hang.
    bool WaitForResults(std::size_t count) {
        for (int frame = 0; frame < 600 && results.size() < count; ++frame) Frames(1);
        return results.size() >= count;
    }

    std::shared_ptr<LocalMailProvider> provider;
    int started = 0;
    double startedAt = -1;
    std::vector<std::shared_ptr<const SyncLettersResult>> results;
};

TEST_F(LocalMailProviderTest, AnAddedLetterOpensTheBracketAtOnceAndArrivesAboutATenthOfASecondLater) {
    StartLocal();
    const double addedAt = Time::RealtimeSinceStartup();
    provider->AddLetter(Model("a"));
    EXPECT_EQ(started, 1) << "the bracket opens with the request";
    EXPECT_TRUE(provider->ContainsLetter("a")) << "stored, not synced yet";
    EXPECT_FALSE(provider->Letters()->Contains("a"));
    const LetterPtr early = provider->FindLetter("a");
    ASSERT_TRUE(early);
    EXPECT_NE(early, provider->FindLetter("a")) << "made anew from the stored model until the sync";
    // Joins the sync that "a" has started; its equal delay neither shortens nor restarts the wait.
    provider->AddLetter(Model("b"));
    EXPECT_EQ(Thrown([&] { provider->AddLetter(Model("a")); }), "Letter with id 'a' already exists.")
        << "also before its sync";

    ASSERT_TRUE(WaitForResults(1));
    const double took = Time::RealtimeSinceStartup() - addedAt;
    // The 100 ms wait sets the lower bound, with a tiny allowance for rounding; the upper bound
    // leaves room for frame steps but not for a second wait.
    EXPECT_GE(took, 0.1 - 1e-6);
    EXPECT_LT(took, 0.2);
    ASSERT_EQ(results[0]->Items().size(), 2u) << "two letters within the wait: one sync";
    EXPECT_EQ(results[0]->StatusOf("a"), LetterSyncStatus::Added);
    EXPECT_EQ(results[0]->StatusOf("b"), LetterSyncStatus::Added);
    const LetterPtr a = provider->Letters()->FindLetter("a");
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->ReceivedAt().has_value());
    ASSERT_TRUE(a->Hash().has_value());
    EXPECT_EQ(a->Hash()->size(), 32u);
    EXPECT_EQ(provider->FindLetter("a"), a);

    // Removed: still there until the sync has rebuilt the letters; then the id can come again.
    EXPECT_TRUE(provider->RemoveLetter("a"));
    // The stored model is already gone; the answer comes from the view, which the sync has not
    // replaced yet.
    EXPECT_TRUE(provider->ContainsLetter("a"));
    ASSERT_TRUE(WaitForResults(2));
    EXPECT_EQ(results[1]->StatusOf("a"), LetterSyncStatus::Removed);
    EXPECT_FALSE(provider->ContainsLetter("a"));
    EXPECT_NO_THROW(provider->AddLetter(Model("a")));
    EXPECT_EQ(Thrown([&] { provider->AddLetter(Model(" ")); }), "Invalid letter model.");
}

TEST_F(LocalMailProviderTest, TheLettersLiveInTheStateFileAndComeBackUnchangedAfterARestart) {
    StartLocal();
    provider->AddLetter(Model("a"));
    ASSERT_TRUE(WaitForResults(1));
    MailService::Instance().ReadLetter("a");
    const nlohmann::json file = StateFile();
    const nlohmann::json& data = file["ProvidersData"]["LocalMailProvider"];
    ASSERT_TRUE(data["Letters"].is_array());
    EXPECT_EQ(data["Letters"][0]["Id"], "a");
    EXPECT_EQ(data["Letters"][0]["IsRead"], true) << "the stored model keeps the read state too";
    // One add makes 1; marking the letter as read changes the stored model without raising the id.
    EXPECT_EQ(data["LastChangeId"], 1);
    EXPECT_EQ(file["ReadLettersIds"], nlohmann::json::array({"a"}));

    Restart();
    results.clear();
    StartLocal();
    EXPECT_TRUE(provider->Letters()->Contains("a")) << "present from configuration on";
    auto sync = MailService::Instance().SyncLettersAsync({});
    ASSERT_TRUE(Finish(sync));
    // Configuration took over the stored change id 1, so this sync finds 1 equal to 1 and builds
    // nothing.
    EXPECT_FALSE(sync.Result()->HasChanges());
    EXPECT_TRUE(MailService::Instance().Letters()->FindLetter("a")->IsRead());
}

TEST_F(LocalMailProviderTest, AnExpiredLetterLeavesAtTheNextSyncUnlessAutomaticRemovalIsOff) {
    const std::int64_t now = DeviceClock::UtcNowTicks();
    for (bool autoRemove : {true, false}) {
        DeviceClock::SetOverride([now] { return now; });
        Restart();
        // Each round starts without stored state, so letters and change ids do not carry over.
        std::filesystem::remove(folder / MailService::kFileName);
        results.clear();
        LocalMailProviderConfig config;
        config.AutoRemoveExpiredLetters = autoRemove;
        StartLocal(config);
        provider->AddLetter(
            Model("soon" + std::to_string(autoRemove), DateTime(now, DateTimeKind::Utc).AddMinutes(1)));
        ASSERT_TRUE(WaitForResults(1));
        // The letter expires at 60 s and the clock now stands at 61. With automatic removal the
        // change id rises and the view ends empty; without it the id stays, so the sync reports no
        // change and the expired letter remains listed.
        DeviceClock::SetOverride([now] { return now + 61 * DeviceClock::TicksPerSecond; });
        auto sync = MailService::Instance().SyncLettersAsync({});
        ASSERT_TRUE(Finish(sync));
        EXPECT_EQ(sync.Result()->HasChanges(), autoRemove);
        EXPECT_EQ(provider->Letters()->Count(), autoRemove ? 0u : 1u);
    }
}

TEST_F(LocalMailProviderTest, ADamagedStateFileLeavesOutWhatCannotBeShownAndKeepsEverything) {
    std::filesystem::create_directories(folder.Path());
    wf::testing::WriteFile(folder / MailService::kFileName,
                           R"({"ProvidersData":{"LocalMailProvider":{"LastChangeId":3,"Letters":[)"
                           R"({"Id":"a","Title":"first","IsRead":false,"IsClaimed":false},)"
                           R"({"Id":"a","Title":"again","IsRead":false,"IsClaimed":false},)"
                           R"({"Id":"bad","Attachment":{"Rewards":5},"IsRead":false,"IsClaimed":false}]}}})");
    LocalMailProviderConfig config;
    struct Rewarded {
        std::vector<int> Rewards;
        WF_SERIALIZABLE(Rewarded, WF_MEMBER("Rewards", Rewards))
    };
    // Reading the attachment as Rewarded fails for "bad", whose Rewards is the number 5 and not a
    // list; the two "a" models have no attachment.
    config.LettersFactory = [](const LocalLetterModelPtr& model) -> LetterPtr {
        return std::make_shared<LetterOf<Rewarded>>(*model);
    };
    StartLocal(config);
    ASSERT_TRUE(MailService::Instance().IsReady());
    EXPECT_EQ(provider->Letters()->Count(), 1u);
    EXPECT_EQ(provider->FindLetter("a")->Title(), "first");
    EXPECT_TRUE(logger->HasPrefix(app::LogLevel::Error, "Stored letter 'a' is left out: "));
    EXPECT_TRUE(logger->HasPrefix(app::LogLevel::Error, "Stored letter 'bad' is left out: "));
    EXPECT_EQ(StateFile()["ProvidersData"]["LocalMailProvider"]["Letters"].size(), 3u) << "nothing is lost";
}

TEST_F(LocalMailProviderTest, EveryOperationWaitsForTheConfiguration) {
    LocalMailProvider unconfigured({});
    // The check runs in the call itself, not in the returned task, so the asynchronous entry
    // throws here as directly as the others.
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { unconfigured.AddLetter(Model("a")); }, [&] { unconfigured.RemoveLetter("a"); },
             [&] { unconfigured.FindLetter("a"); }, [&] { unconfigured.SyncLetters(); },
             [&] { unconfigured.SyncLettersAsync({}); }})
        EXPECT_EQ(Thrown(call), "Provider is not configured.");
}

}  // namespace
}  // namespace wf::mailoffers
