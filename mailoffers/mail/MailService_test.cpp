/*
 * Exercises the mail service over scripted providers, from shared sync requests and read or claim
 * records to errors, the disabled mode, joined results and the saved state file. A test fills
 * providers with letters, starts the service over them and calls it through its single instance.
 * It then checks both ends: what the providers were told, and what the service returned, raised,
 * logged or saved. The service must be configured and run before letters and counts can be asked
 * for, and tasks are driven by Finish before their results are read.
 */
#include "mailoffers/mail/MailService.h"

#include <gtest/gtest.h>

#include "app/core/Exceptions.h"
#include "mailoffers/mail/MailTestSupport.h"

namespace wf::mailoffers {
namespace {

using testing::MakeLetter;
using testing::ScriptedMailProvider;
using testing::Thrown;
using wf::testing::Finish;

class MailServiceTest : public testing::MailTest {
protected:
    // The letters go in before the start, so they are in the service's view without a sync. They
    // share the default hash "h"; a test that needs a changed letter gives another hash.
    std::shared_ptr<ScriptedMailProvider> StartWithLetters(std::vector<std::string> ids,
                                                           std::string providerId = "Scripted") {
        auto provider = std::make_shared<ScriptedMailProvider>(std::move(providerId));
        for (auto& id : ids) provider->letters->Add(MakeLetter(id));
        Start({provider});
        return provider;
    }
};

TEST_F(MailServiceTest, RequestsBeforeTheSyncStartsShareItAndTheShortestWaitWins) {
    auto provider = StartWithLetters({"a"});
    auto& service = MailService::Instance();
    const double start = Time::RealtimeSinceStartup();
    // The waits are in milliseconds. The second request pulls the shared start forward from 2.0 s
    // to 0.5 s, and the third, with 5 s, does not push it back.
    auto first = service.SyncLettersAsync(2000, {});
    auto second = service.SyncLettersAsync(500, {});
    auto third = service.SyncLettersAsync(5000, {});
    ASSERT_TRUE(Finish(third));
    ASSERT_EQ(provider->syncTimes.size(), 1u) << "one sync for the three requests";
    // The lower bound allows for floating-point rounding, the upper one for the frames that pass
    // before the wait is noticed. A sync that kept the first wait would come at 2.0 s and fail.
    EXPECT_GE(provider->syncTimes[0] - start, 0.5 - 1e-6);
    EXPECT_LT(provider->syncTimes[0] - start, 0.65);
    EXPECT_TRUE(first.IsCompleted() && second.IsCompleted());
    // The requests get the very same result object, so a caller must not treat it as its own.
    EXPECT_EQ(first.Result(), third.Result());
    EXPECT_EQ(second.Result(), third.Result());

    // The float form counts seconds; a request of 0 starts without any wait.
    service.SyncLetters(0.25f);
    // This request joins the one still waiting its 0.25 s and cuts the wait to nothing. One sync
    // serves both, so the count goes from 1 to 2, not to 3.
    auto now = service.SyncLettersAsync({});
    ASSERT_TRUE(Finish(now));
    ASSERT_EQ(provider->syncTimes.size(), 2u);
    EXPECT_LT(provider->syncTimes[1] - provider->syncTimes[0], 0.65 + 0.1);
}

TEST_F(MailServiceTest, ReadingTwiceTellsTheProviderTwiceRaisesOnceAndCountsOnce) {
    auto provider = StartWithLetters({"a", "b"});
    auto& service = MailService::Instance();
    std::vector<std::string> raised;
    service.LetterRead.Subscribe([&](const LetterPtr& letter) { raised.push_back(letter->Id()); });
    ASSERT_EQ(service.UnreadLettersCount(), 2);

    service.ReadLetter("a");
    // The overload taking a letter must behave like the one taking an id: the provider hears "a"
    // again, but the letter is already recorded, so there is no second event and the count goes
    // from 2 to 1, not to 0.
    service.ReadLetter(service.Letters()->FindLetter("a").get());
    EXPECT_EQ(provider->read, (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(raised, (std::vector<std::string>{"a"}));
    EXPECT_EQ(service.UnreadLettersCount(), 1);
    EXPECT_TRUE(service.Letters()->FindLetter("a")->IsRead());
    EXPECT_EQ(service.UnclaimedLettersCount(), 2) << "reading claims nothing";

    // A subscriber that throws is logged; the claim still counts.
    service.LetterClaimed.Subscribe([](const LetterPtr&) { throw std::runtime_error("screen gone"); });
    // The claim has to be recorded even though a subscriber throws; the error goes to the log and
    // does not reach this caller.
    service.ClaimLetter("b");
    EXPECT_TRUE(service.IsLetterClaimed("b"));
    EXPECT_TRUE(logger->Has(app::LogLevel::Error, "screen gone"));
    EXPECT_EQ(service.UnclaimedLettersCount(), 1);

    // An id no provider holds: a warning, nobody told, nothing recorded.
    service.ReadLetter("gone");
    service.ClaimLetter("gone");
    EXPECT_TRUE(logger->Has(app::LogLevel::Warning, "Failed to read letter gone. The letter not found."));
    EXPECT_TRUE(logger->Has(app::LogLevel::Warning, "Failed to claim letter gone. The letter not found."));
    // The two entries are those of letter a; the unknown id added none.
    EXPECT_EQ(provider->read.size(), 2u);
    EXPECT_FALSE(service.IsLetterRead("gone"));

    // The ids outlive the process in the state file.
    const nlohmann::json file = StateFile();
    // The id stands in the file once although the letter was read twice.
    EXPECT_EQ(file["ReadLettersIds"], nlohmann::json::array({"a"}));
    EXPECT_EQ(file["ClaimedLetterIds"], nlohmann::json::array({"b"}));
}

TEST_F(MailServiceTest, MisuseFailsWithTheFixedTexts) {
    auto& service = MailService::Instance();
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string expected;
    };
    // The fixture resets the service but does not configure it, so these calls meet a bare one.
    // Reading and claim queries ask for configuration, while letters, counts and the local reset
    // ask for a finished run, hence the two texts.
    const std::vector<Case> before = {
        {"read before configuration", [&] { service.ReadLetter("a"); }, "Service is not configured."},
        {"is-claimed before configuration", [&] { service.IsLetterClaimed("a"); },
         "Service is not configured."},
        {"letters before the run", [&] { service.Letters(); }, "Service is not ready."},
        {"counts before the run", [&] { service.UnreadLettersCount(); }, "Service is not ready."},
        {"reset before the run", [&] { service.ResetLocalState(); }, "Service is not ready."},
    };
    for (const Case& c : before) EXPECT_EQ(Thrown(c.call), c.expected) << c.what;
    // The call itself does not throw; the error is carried by the task and shows once its wait is
    // over.
    auto early = service.SyncLettersAsync({});
    ASSERT_TRUE(Finish(early));
    EXPECT_TRUE(early.IsFaulted()) << "a sync asked before the run fails after its wait";

    StartWithLetters({"a"});
    // The service is started first, so that the argument check is what fails here and not the
    // configuration check. An empty id is refused like a null letter.
    EXPECT_THROW(service.ReadLetter(std::string()), app::ArgumentNullException);
    // The cast picks the overload taking a letter; a bare nullptr would also fit the one taking a
    // string.
    EXPECT_THROW(service.IsLetterRead(static_cast<const ILetter*>(nullptr)), app::ArgumentNullException);
    EXPECT_EQ(Thrown([&] { service.ClaimLetter(static_cast<const ILetter*>(nullptr)); }),
              app::ArgumentNullException("letter").what());
}

TEST_F(MailServiceTest, ADisabledServiceRunsEmptyReadsNothingAndWritesNoFile) {
    auto provider = std::make_shared<ScriptedMailProvider>();
    provider->letters->Add(MakeLetter("a"));
    // The provider holds a letter, yet the disabled service shows none and passes nothing on to
    // it.
    Start({provider}, false);
    auto& service = MailService::Instance();
    EXPECT_TRUE(service.IsReady());
    EXPECT_FALSE(service.IsEnabled());
    EXPECT_EQ(service.Letters()->Count(), 0u);
    service.ReadLetter("a");
    EXPECT_FALSE(service.IsLetterRead("a"));
    EXPECT_TRUE(provider->read.empty());
    int started = 0;
    service.SyncLettersStarted.Subscribe([&] { ++started; });
    // The task completes with an empty result instead of failing, so callers need no special case
    // for a disabled service. No start event is raised and no provider is asked.
    auto sync = service.SyncLettersAsync({});
    ASSERT_TRUE(Finish(sync));
    EXPECT_TRUE(sync.Result()->Items().empty());
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(provider->syncTimes.empty());
    // Saving is forced first, so a missing file means there was nothing to write and not that the
    // save had yet to come.
    storage::StorageService::Instance().SaveAll();
    EXPECT_FALSE(StateFileExists());

    // With no provider at all the service switches itself off.
    MailService::ResetForTests();
    // Start passes enabled as true, so it is the empty list that turns the service off.
    Start({});
    EXPECT_TRUE(logger->Has(app::LogLevel::Warning, "No mail providers. Disable service."));
    EXPECT_FALSE(MailService::Instance().IsEnabled());
}

TEST_F(MailServiceTest, WithTwoProvidersAFailingOneCountsAsUnchangedAndTheJoinedDiffArrives) {
    auto failing = std::make_shared<ScriptedMailProvider>("Failing");
    failing->letters->Add(MakeLetter("f1"));
    failing->failSync = true;
    auto working = std::make_shared<ScriptedMailProvider>("Working");
    working->letters->Add(MakeLetter("w1"));
    working->letters->Add(MakeLetter("w2"));
    Start({failing, working});
    auto& service = MailService::Instance();
    ASSERT_EQ(service.Letters()->Count(), 3u);
    std::vector<LettersResultPtr> completed;
    service.SyncLettersCompleted.Subscribe([&](const LettersResultPtr& r) { completed.push_back(r); });

    // Measured against the old letters, w1 is the same object and stays unchanged, w2 keeps its id
    // but has a new hash and is changed, and w3 has no earlier letter and is added.
    working->next =
        std::vector<LetterPtr>{working->letters->FindLetter("w1"), MakeLetter("w2", "new"), MakeLetter("w3")};
    auto sync = service.SyncLettersAsync({});
    ASSERT_TRUE(Finish(sync));
    EXPECT_TRUE(logger->HasPrefix(app::LogLevel::Error, "Failing: Failed to synchronize letters."));
    // The cast reaches StatusOf, which the tests call on the concrete result. The failing provider
    // costs a log entry, not the sync: its letter f1 stays in the joined result.
    EXPECT_EQ(static_cast<const SyncLettersResult&>(*sync.Result()).StatusOf("f1"),
              LetterSyncStatus::Unchanged);
    ASSERT_EQ(completed.size(), 1u) << "one bracket for the whole sync";
    const auto& diff = static_cast<const SyncLettersResult&>(*completed[0]);
    EXPECT_TRUE(diff.HasChanges());
    EXPECT_EQ(diff.StatusOf("f1"), LetterSyncStatus::Unchanged);
    EXPECT_EQ(diff.StatusOf("w1"), LetterSyncStatus::Unchanged);
    EXPECT_EQ(diff.StatusOf("w2"), LetterSyncStatus::Changed);
    EXPECT_EQ(diff.StatusOf("w3"), LetterSyncStatus::Added);
    // One letter of the failing provider and three of the working one; a stale view would still
    // give 3.
    EXPECT_EQ(service.Letters()->Count(), 4u) << "the cached view is dropped after a sync with changes";

    // A provider's own sync brackets the service by its events, with its id as the source.
    auto own = working->SyncLettersAsync({});
    ASSERT_TRUE(Finish(own));
    EXPECT_EQ(completed.size(), 2u);
    EXPECT_TRUE(logger->Has(app::LogLevel::Information, "Letters synchronization started by Working."));
    EXPECT_FALSE(service.IsSyncInProgerss());
}

TEST_F(MailServiceTest, ARemoteResetTriesEveryProviderAndRaisesTheirErrorsTogether) {
    auto first = std::make_shared<ScriptedMailProvider>("One");
    auto second = std::make_shared<ScriptedMailProvider>("Two");
    // With both failing, an aggregate error shows that the first failure did not stop the second
    // provider from being tried.
    first->failReset = second->failReset = true;
    Start({first, second});
    auto reset = MailService::Instance().ResetRemoteStateAsync({});
    ASSERT_TRUE(Finish(reset));
    ASSERT_TRUE(reset.IsFaulted());
    // The inner catch takes an AggregateException; another type would escape it and fail the
    // check.
    EXPECT_NO_THROW(try { std::rethrow_exception(reset.Exception()); } catch (const AggregateException&){});
    EXPECT_TRUE(logger->HasPrefix(app::LogLevel::Error, "Failed to reset mail service remote state.\n"));
    // The Try form turns the same failure into false.
    auto attempt = MailService::Instance().TryResetRemoteStateAsync({});
    ASSERT_TRUE(Finish(attempt));
    EXPECT_FALSE(attempt.Result());
    second->failReset = first->failReset = false;
    auto again = MailService::Instance().TryResetRemoteStateAsync({});
    ASSERT_TRUE(Finish(again));
    EXPECT_TRUE(again.Result());
}

TEST_F(MailServiceTest, ProviderDataOfAProviderNoLongerConfiguredIsKeptUnchanged) {
    std::filesystem::create_directories(folder.Path());
    // The file must be in place before the service starts and reads it. No configured provider is
    // called "Gone", so its block has to pass through as it was.
    wf::testing::WriteFile(
        folder / MailService::kFileName,
        R"({"ProvidersData":{"Gone":{"Letters":[{"Id":"x","IsRead":false,"IsClaimed":false}],)"
        R"("LastChangeId":4}},"ReadLettersIds":["x"],"ClaimedLetterIds":null})");
    StartWithLetters({"a"});
    // StateFile saves before it reads, so these checks see what the service writes back, including
    // the null list, which stays null.
    const nlohmann::json file = StateFile();
    EXPECT_EQ(file["ProvidersData"]["Gone"]["LastChangeId"], 4);
    EXPECT_EQ(file["ReadLettersIds"], nlohmann::json::array({"x"}));
    EXPECT_TRUE(file["ClaimedLetterIds"].is_null());
    // No provider holds x; the answer comes from the saved ids alone.
    EXPECT_TRUE(MailService::Instance().IsLetterRead("x")) << "ids outlive their letters";
}

}  // namespace
}  // namespace wf::mailoffers
