/*
 * Drives the game's side of mail through the running mail service, with the on-device provider
 * that Configure supplies and a scripted one in the publisher's place. A test starts the service,
 * adds letters locally or through a sync, and reads the outcome from two sides: the helper's
 * lookups in the local mailbox, and the analytics file, which holds one JSON object per line.
 * Helper, service and kit keep their state per process, so the fixture resets them to keep one
 * test's letters and events out of the next.
 */
#include "mailoffers/mail/MailServiceHelper.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/system/DeviceClock.h"
#include "mailoffers/mail/MailTestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "services/localization/InMemoryLocalizationProvider.h"
#include "services/localization/LocalizationService.h"
#include "services/localization/LocalizationServiceConfig.h"
#include "settings/GameSettings.h"
#include "settings/Sections.h"
#include "storage/save/ResourceStorageTestSupport.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SavePatrolMembers.h"

namespace wf::mailoffers {
namespace {

using testing::MakeLetter;
using testing::ScriptedMailProvider;
using wf::testing::Finish;

// The payload is raw JSON text. The tracking test expects the same characters back as the event's
// parameter, so its spacing and key order matter.
std::shared_ptr<CorvGamesLetterModel> PublisherModel(const std::string& id, const std::string& payload) {
    auto model = std::make_shared<CorvGamesLetterModel>();
    model->Id = id;
    model->Hash = "h";
    model->TrackingPayload = payload;
    return model;
}

class MailServiceHelperTest : public testing::MailTest {
protected:
    // The base comes first because it brings up the engine, the storage and the mail service that
    // the rest builds on.
    void SetUp() override {
        MailTest::SetUp();
        MailServiceHelper::ResetForTests();
        platform::CorvKit::ResetForTests();
        // Events reads the whole file, so lines left by an earlier run would be counted too. A
        // missing file is fine: remove then reports false instead of throwing.
        std::filesystem::remove(platform::CorvKit::AnalyticsFilePath());
    }
    // The helper lets go of its provider before the base resets the service and the engine.
    void TearDown() override {
        MailServiceHelper::ResetForTests();
        MailTest::TearDown();
    }
    // The game's configuration with a scripted provider in place of the publisher's.
    std::shared_ptr<ScriptedMailProvider> StartGameMail() {
        MailServiceConfig config;
        MailServiceHelper::Configure(config, nullptr);
        EXPECT_EQ(config.Providers.size(), 1u) << "offline only the local letters come";
        EXPECT_EQ(config.Loggers.size(), 2u);
        auto publisher = std::make_shared<ScriptedMailProvider>("CorvGamesMailProvider");
        // The scripted provider has to join the list before ConfigureAsync gets the config; it
        // stands second, after the local one.
        config.Providers.push_back(publisher);
        auto configure = MailService::Instance().ConfigureAsync(config, {});
        EXPECT_TRUE(Finish(configure));
        auto run = MailService::Instance().RunAsync({});
        EXPECT_TRUE(Finish(run));
        return publisher;
    }
    // The "mail_*" events the kit recorded, by name, with their payloads.
    std::vector<std::string> Events(const std::string& name) {
        std::vector<std::string> payloads;
        const auto path = platform::CorvKit::AnalyticsFilePath();
        // No file means that nothing was recorded, so a test can check for the absence of an
        // event.
        if (!std::filesystem::exists(path)) return payloads;
        std::istringstream in(wf::testing::ReadFile(path));
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json call = nlohmann::json::parse(line);
            // An event without a parameter still yields an entry, an empty string, so the size of
            // the result equals the number of events of that name.
            if (call["call"] == "trackEvent" && call["name"] == name)
                payloads.push_back(call["params"].value("eventParam", ""));
        }
        return payloads;
    }
};

TEST_F(MailServiceHelperTest, AddedLettersOfBothProvidersAreTrackedOnceAndLocalOnesWarnOfNoPayload) {
    auto publisher = StartGameMail();
    // The capture begins after the start, so warnings logged while the service comes up stay out
    // of the exact comparison below.
    LogCapture capture;
    auto publisherLetter = std::make_shared<GameLetter>(*PublisherModel("p1", "{\"campaign\":3}"));
    // The scripted provider's view is still empty, so the merge reports p1 as added and the helper
    // tracks it. local1 goes straight into the local provider and reaches the same tracking
    // through the joined sync.
    publisher->next = std::vector<LetterPtr>{publisherLetter};
    MailServiceHelper::AddLocalLetter("local1", std::string("Hello"), std::nullopt);
    auto sync = MailService::Instance().SyncLettersAsync({});
    ASSERT_TRUE(Finish(sync));
    // The limit of 30 frames keeps a flag that never drops from hanging the test.
    for (int i = 0; i < 30 && MailService::Instance().IsSyncInProgerss(); ++i) Frames(1);

    EXPECT_EQ(Events("mail_received"), (std::vector<std::string>{"{\"campaign\":3}"}));
    EXPECT_EQ(capture.Messages(LogType::Warning),
              (std::vector<std::string>{"Letter 'local1' has no tracking payload."}));

    // The first sync used up the scripted batch, so this one finds nothing added and the event
    // count stays at 1.
    auto again = MailService::Instance().SyncLettersAsync({});
    ASSERT_TRUE(Finish(again));
    EXPECT_EQ(Events("mail_received").size(), 1u) << "a sync with no changes tracks nothing";

    MailService::Instance().ReadLetter("p1");
    // p1 has no attachment, so HasRewards is false and the claim leaves no event, although the
    // read just before it did.
    MailService::Instance().ClaimLetter("p1");
    EXPECT_EQ(Events("mail_read"), (std::vector<std::string>{"{\"campaign\":3}"}));
    EXPECT_TRUE(Events("mail_claimed").empty()) << "a game letter without rewards reports no claim";
    EXPECT_EQ(MailServiceHelper::FindLocalLetter("p1"), nullptr) << "only the publisher holds it";
    ASSERT_TRUE(MailServiceHelper::FindLocalLetter("local1"));
}

TEST_F(MailServiceHelperTest, ALocalLetterLastsTheDefaultThirtyDaysUnlessGivenItsOwnExpiry) {
    const std::int64_t now = DeviceClock::UtcNowTicks();
    // With the clock frozen, the letter's expiry and the expected value start from the same tick
    // and can be compared exactly.
    DeviceClock::SetOverride([now] { return now; });
    StartGameMail();
    const DateTime own(2031, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc);
    MailServiceHelper::AddLocalLetter("default", std::string("A"), std::nullopt);
    MailServiceHelper::AddLocalLetter("own", std::string("B"), std::nullopt, own);
    EXPECT_EQ(MailServiceHelper::FindLocalLetter("default")->ExpiredAt(),
              DateTime(now, DateTimeKind::Utc).AddDays(30));
    EXPECT_EQ(MailServiceHelper::FindLocalLetter("own")->ExpiredAt(), own);
    // The id alone decides: another title does not make a second "own" acceptable.
    EXPECT_THROW(MailServiceHelper::AddLocalLetter("own", std::string("C"), std::nullopt),
                 app::InvalidOperationException);
    // The override is global and would otherwise freeze the clock for later tests.
    DeviceClock::ClearOverride();
}

TEST_F(MailServiceHelperTest, AGameLetterIsEmptyWithoutTextAndWithoutRewards) {
    StartGameMail();
    struct Case {
        const char* what;
        std::optional<std::string> title, message;
        std::optional<nlohmann::json> attachment;
        bool empty, rewards;
    };
    // Of the three braces after "Resources", the first opens the array, the second its one object
    // and the third that object's first pair: 5 of Money.
    const nlohmann::json rewards = {{"Rewards", {{"Resources", {{{"_type", "Money"}, {"_value", 5}}}}}}};
    // Spaces and line breaks count as no text. Rewards alone keep a letter from being empty, while
    // an attachment of {} reads as one with Rewards unset, so the third case is empty.
    for (const Case& c : std::vector<Case>{
             {"a title only", "Hi", std::nullopt, std::nullopt, false, false},
             {"blank texts with rewards", " ", "\n", rewards, false, true},
             {"blank texts, an attachment without rewards", " ", " ", nlohmann::json::object(), true, false},
             {"nothing", std::nullopt, std::nullopt, std::nullopt, true, false}}) {
        LocalLetterModel model;
        model.Id = "x";
        model.Title = c.title;
        model.Message = c.message;
        model.Attachment = c.attachment;
        GameLetter letter(model);
        EXPECT_EQ(letter.IsEmpty(), c.empty) << c.what;
        EXPECT_EQ(letter.HasRewards(), c.rewards) << c.what;
    }
}

TEST_F(MailServiceHelperTest, TheUpdateInfoLetterComesOnceAndReplacesTheLastUpdatesLetter) {
    storage::testing::RegisterSaveFileProvider("gamesave.json", storage::RuntimeMode::Disabled,
                                               storage::RuntimeMode::Disabled);
    auto save = storage::RegisteredSave();
    ASSERT_TRUE(save);
    services::LocalizationService::ResetForTests();
    auto texts = std::make_shared<services::InMemoryLocalizationProvider>();
    texts->SetLocalizedStrings("en-US", {{"major_update_title_key", "A big update"}});
    auto localization = std::make_shared<services::LocalizationServiceConfig>();
    localization->SetLocalizationProvider(texts);
    localization->SetCurrentCulture(&CultureInfo::GetCulture("en-US"));
    services::LocalizationService::Instance().SetConfig(localization, nullptr);
    // Localization has to run before the letter is composed, because the title is resolved once,
    // at that moment.
    services::LocalizationService::Instance().Run();
    StartGameMail();
    auto& patrol = storage::SaveGroup<storage::SavePatrolMembers>(*save);
    // The saved id tells the composer which letter to take out, so both the id and a letter under
    // it are set up here.
    patrol.SetLastUpdateInfoMailId("0926updateInfo");
    MailServiceHelper::AddLocalLetter("0926updateInfo", std::string("Old news"), std::nullopt);

    LocalMailComposer::ComposeUpdateInfoMail();
    EXPECT_EQ(patrol.LastUpdateInfoMailId(), "1027updateInfo");
    EXPECT_FALSE(MailServiceHelper::ContainsLocalLetter("0926updateInfo"));
    auto letter = MailServiceHelper::FindLocalLetter("1027updateInfo");
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->Title(), "A big update") << "the title in the language of the moment";
    EXPECT_FALSE(letter->Message().has_value());
    EXPECT_FALSE(letter->IsEmpty());

    // Removing the letter leaves the saved id in place. The second call goes by that id, not by
    // what the mailbox holds, so a letter the player removed does not return.
    MailServiceHelper::RemoveLocalLetter("1027updateInfo");
    LocalMailComposer::ComposeUpdateInfoMail();
    EXPECT_FALSE(MailServiceHelper::ContainsLocalLetter("1027updateInfo")) << "put into the mailbox once";
    app::NimboGameSaveData::ResetForTests();
    services::LocalizationService::ResetForTests();
}

}  // namespace
}  // namespace wf::mailoffers
