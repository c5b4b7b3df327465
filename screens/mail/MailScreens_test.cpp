#include "screens/mail/MailScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "app/host/AppHostObject.h"
#include "engine/scene/GameObject.h"
#include "mailoffers/mail/LocalMailProvider.h"
#include "mailoffers/mail/MailService.h"
#include "mailoffers/mail/MailTestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "screens/mail/GameUpdateInfoScreen.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/service/StorageService.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::screens {
namespace {

using mailoffers::GameLetter;
using mailoffers::LetterPtr;
using settings::ResourceType;

// A game letter: its title (none for a blank letter), received on the given day of March 2026, with the
// resources as its rewards (none: no attachment).
std::shared_ptr<GameLetter> Letter(const std::string& id, std::optional<std::string> title, int day,
                                   std::vector<std::pair<std::string, int>> resources = {}) {
    mailoffers::LocalLetterModel model;
    model.Id = id;
    model.Hash = "h";
    model.Title = std::move(title);
    model.ReceivedAt = DateTime(2026, 3, day, 9, 0, 0, 0, DateTimeKind::Utc);
    if (!resources.empty()) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [type, value] : resources) list.push_back({{"Type", type}, {"Value", value}});
        model.Attachment = nlohmann::json{{"Rewards", {{"Resources", list}}}};
    }
    return std::make_shared<GameLetter>(model);
}

// The sample content's mail screens over a mail service whose one provider holds the test's letters.
class MailScreensTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        _save.Install(_data.Path());
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        ServeBundledScreens();
        mailoffers::MailService::ResetForTests();
        _hostObject = GameObject::Create("MailHost")->AddComponent<app::CommonAppHostObject>();
        storage::StorageService::Instance().Run({}, *_hostObject);
    }
    void TearDown() override {
        mailoffers::MailService::ResetForTests();
        settings::GameSettings::DestroyInstance();
        _save.Uninstall();
        ScreenFixture::TearDown();
    }

    void StartMail(std::vector<LetterPtr> letters) {
        provider = std::make_shared<mailoffers::testing::ScriptedMailProvider>();
        provider->letters = std::make_shared<mailoffers::LettersView>(letters);
        mailoffers::MailServiceConfig config;
        config.Providers = {provider};
        auto configure = mailoffers::MailService::Instance().ConfigureAsync(config, {});
        ASSERT_TRUE(wf::testing::Finish(configure));
        auto run = mailoffers::MailService::Instance().RunAsync({});
        ASSERT_TRUE(wf::testing::Finish(run));
    }
    static void ShowUpdateInfo(bool show) {
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *settings::GameSettings::Instance(),
            std::string(R"({"_mail": {"_showUpdateInfoMessage": )") + (show ? "true" : "false") + "}}");
    }

    MailListScreen* OpenList() {
        ShellScreensOpener().ShowMailList();
        MailListScreen* list = nullptr;
        RunUntil([&] {
            list = ui::UIScreenLayout::FindScreen<MailListScreen>();
            return list && list->IsSetUp() && list->Interactable();
        });
        return list;
    }
    // The titles of the rows shown, in order, with "*" after a row that is no longer actual.
    static std::vector<std::string> Shown(const MailListScreen& list) {
        std::vector<std::string> rows;
        for (const Ref<UIMailMessage>& row : list.Rows())
            if (row && row->GetGameObject().ActiveSelf())
                rows.push_back(row->Title() + (row->IsActual() ? "" : "*"));
        return rows;
    }
    MailMessageScreen* OpenMessage(const std::shared_ptr<GameLetter>& letter,
                                   std::optional<MailMessageResult>& result) {
        MailMessageParameters parameters;
        parameters.MailData = letter;
        MailMessageScreen::Show(parameters, [&result](MailMessageResult r) { result = r; });
        MailMessageScreen* screen = nullptr;
        RunUntil([&] {
            screen = ui::UIScreenLayout::FindScreen<MailMessageScreen>();
            return screen && screen->Interactable();
        });
        RunUntil([] { return false; }, 3);
        return screen;
    }
    int Money() {
        return storage::SaveGroup<storage::SaveStorageMembers>(*_save.Save())
            .GetResource("PlayerStorage", ResourceType::Money);
    }
    bool Closed() {
        return RunUntil([] {
            return !ui::UIScreenLayout::FindScreen<MailMessageScreen>() &&
                   !ui::UIScreenLayout::FindScreen<MailListScreen>();
        });
    }

    std::shared_ptr<mailoffers::testing::ScriptedMailProvider> provider;

private:
    session::testing::TestSave _save;
    wf::testing::TempDir _data;
    app::CommonAppHostObject* _hostObject = nullptr;
};

// The list puts unclaimed letters first and the newest first within each group, hides empty letters and
// every update-info letter after the first (all of them while the designer data does not show it), and
// scrolls only with more than four letters, hidden ones counted.
TEST_F(MailScreensTest, TheListSortsHidesAndScrollsByItsRules) {
    struct Case {
        const char* what;
        bool showUpdateInfo;
        std::vector<LetterPtr> letters;
        std::vector<std::string> claimed;
        std::vector<std::string> rows;
        bool scrolling;
    };
    const std::string update = mailoffers::LocalMailComposer::UpdateInfoMailId;
    for (const Case& c :
         std::vector<Case>{{"empty mailbox", true, {}, {}, {}, false},
                           {"unclaimed first, newest first",
                            true,
                            {Letter("a", "Old", 1), Letter("b", "New", 5), Letter("c", "Claimed", 9)},
                            {"c"},
                            {"New", "Old", "Claimed*"},
                            false},
                           {"an empty first letter leaves the next rows",
                            true,
                            {Letter("e", std::nullopt, 9), Letter("a", "Old", 1), Letter("b", "New", 5),
                             Letter("d", "Older", 1), Letter("f", "Last", 1)},
                            {},
                            {"New", "Old", "Older", "Last"},
                            true},
                           {"update info hidden by the settings",
                            false,
                            {Letter(update, "Update", 9), Letter("a", "Hi", 1)},
                            {},
                            {"Hi"},
                            false}}) {
        SCOPED_TRACE(c.what);
        mailoffers::MailService::ResetForTests();
        ShowUpdateInfo(c.showUpdateInfo);
        StartMail(c.letters);
        for (const std::string& id : c.claimed) mailoffers::MailService::Instance().SetLetterClaimed(id);
        MailListScreen* list = OpenList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Shown(*list), c.rows);
        EXPECT_EQ(list->IsEmptyTextShown(), c.letters.empty());
        EXPECT_EQ(list->AreFadersShown(), c.scrolling);
        EXPECT_EQ(list->IsScrollingOn(), c.scrolling);
        list->CloseWithoutResult();
        ASSERT_TRUE(Closed());
    }
    // Only the first of two update-info letters has a row (the provider keeps one letter per id, so the
    // rule is shown on the plan).
    const std::vector<LetterPtr> twoUpdates = {Letter(update, "U1", 9), Letter("a", "A", 5),
                                               Letter(update, "U2", 1)};
    EXPECT_EQ(MailListScreen::PlanRows(twoUpdates, true),
              (std::vector<MailRowKind>{MailRowKind::UpdateInfo, MailRowKind::Message, MailRowKind::Hidden}));
}

// A reward letter opens unclaimed: the claim grants its money once into the hero's storage and turns the
// screen to claimed; closing gives GiftClaimed, so the list's row is done. Closed without claiming, the
// letter stays unclaimed and its row actual.
TEST_F(MailScreensTest, ClaimingGrantsTheGiftsOnceAndTheRowFollowsTheResult) {
    auto gift = Letter("gift", "Gift", 3, {{"Money", 40}, {"Wood", 2}});
    StartMail({gift});
    MailListScreen* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(Shown(*list), std::vector<std::string>{"Gift"});

    // Opened and closed unclaimed.
    list->Rows().front()->NimboButton()->onClick.Invoke();
    MailMessageScreen* message = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        message = ui::UIScreenLayout::FindScreen<MailMessageScreen>();
        return message && message->Interactable();
    }));
    EXPECT_EQ(message->State(), MailMessageScreen::ScreenState::GetGifts);
    ASSERT_EQ(message->Gifts().size(), 2u);
    EXPECT_EQ(message->Gifts()[0]->AmountText(), "x40");
    EXPECT_EQ(message->Gifts()[1]->AmountText(), "x2");
    EXPECT_TRUE(gift->IsRead());
    message->CloseWithoutResult();
    ASSERT_TRUE(RunUntil([] { return !ui::UIScreenLayout::FindScreen<MailMessageScreen>(); }));
    EXPECT_EQ(Shown(*list), std::vector<std::string>{"Gift"});
    EXPECT_FALSE(gift->IsClaimed());

    // Opened again and claimed; a second press grants nothing.
    const int before = Money();
    int claimedEvents = 0;
    mailoffers::MailService::Instance().LetterClaimed.Subscribe([&](const LetterPtr&) { ++claimedEvents; });
    list->Rows().front()->NimboButton()->onClick.Invoke();
    ASSERT_TRUE(RunUntil([&] {
        message = ui::UIScreenLayout::FindScreen<MailMessageScreen>();
        return message && message->Interactable();
    }));
    message->ClaimButton()->onClick.Invoke();
    message->OnClaimButtonClicked();
    EXPECT_EQ(Money(), before + 40);
    EXPECT_EQ(claimedEvents, 1);
    EXPECT_EQ(message->State(), MailMessageScreen::ScreenState::Claimed);
    EXPECT_FALSE(message->ClaimButton()->IsInteractable());
    message->CloseWithoutResult();
    ASSERT_TRUE(RunUntil([] { return !ui::UIScreenLayout::FindScreen<MailMessageScreen>(); }));
    EXPECT_EQ(Shown(*list), std::vector<std::string>{"Gift*"});
}

// A letter without rewards counts as claimed once opened (one claimed event, GiftClaimed true, the OK
// look); a claimed reward letter opens claimed and is not claimed again; up to three rewards sit centred
// without scrolling, four start from the left and scroll.
TEST_F(MailScreensTest, OpeningDecidesTheLookByRewardsAndClaimedState) {
    auto note = Letter("note", "Note", 1);
    auto claimed = Letter("old", "Old gift", 2, {{"Money", 5}});
    auto two = Letter("two", "Two", 3, {{"Money", 1}, {"Wood", 1}});
    auto four = Letter("four", "Four", 4, {{"Money", 1}, {"Wood", 1}, {"Stone", 1}, {"IronOre", 1}});
    StartMail({note, claimed, two, four});
    mailoffers::MailService::Instance().SetLetterClaimed("old");
    int claimedEvents = 0;
    mailoffers::MailService::Instance().LetterClaimed.Subscribe([&](const LetterPtr&) { ++claimedEvents; });

    std::optional<MailMessageResult> result;
    MailMessageScreen* screen = OpenMessage(note, result);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->State(), MailMessageScreen::ScreenState::Message);
    EXPECT_TRUE(note->IsClaimed());
    EXPECT_EQ(claimedEvents, 1);
    screen->ClaimButton()->onClick.Invoke();
    ASSERT_TRUE(Closed());
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->GiftClaimed);

    result.reset();
    screen = OpenMessage(claimed, result);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->State(), MailMessageScreen::ScreenState::Claimed);
    EXPECT_EQ(claimedEvents, 1);
    screen->CloseWithoutResult();
    ASSERT_TRUE(Closed());
    EXPECT_TRUE(result && result->GiftClaimed);

    for (const auto& [letter, scrolls] : {std::pair{two, false}, std::pair{four, true}}) {
        SCOPED_TRACE(letter->Id());
        result.reset();
        screen = OpenMessage(letter, result);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->IsGiftsScrollingOn(), scrolls);
        EXPECT_EQ(screen->GiftsPivot().x, scrolls ? 0.0f : 0.5f);
        screen->CloseWithoutResult();
        ASSERT_TRUE(Closed());
        EXPECT_TRUE(result && !result->GiftClaimed);
    }
}

// The badge shows while a letter is unread or unclaimed; reading alone does not refresh it, the claim
// does and hides it.
TEST_F(MailScreensTest, TheBadgeGoesWhenTheLastLetterIsClaimed) {
    auto gift = Letter("gift", "Gift", 3, {{"Money", 1}});
    StartMail({gift});
    GameObject* button = GameObject::Create("MailButton");
    button->SetActive(false);
    GameObject* badge = GameObject::Create("Badge");
    badge->GetTransform().SetParent(&button->GetTransform());
    badge->SetActive(false);
    auto* notificator = button->AddComponent<UnreadMailNotificator>();
    notificator->SetIcon(badge);
    button->SetActive(true);
    scene::DeferredComponent::InvokeDeferredEvents();
    EXPECT_TRUE(notificator->IsShown());
    mailoffers::LetterExtensions::Read(gift);
    EXPECT_TRUE(notificator->IsShown());
    mailoffers::LetterExtensions::Claim(gift);
    EXPECT_FALSE(notificator->IsShown());
}

// The update information turns a page per press and closes after its last one.
TEST_F(MailScreensTest, TheUpdateInformationClosesAfterItsLastPage) {
    std::optional<GameUpdateInfoResult> result;
    GameUpdateInfoScreen::Show([&result](GameUpdateInfoResult r) { result = r; });
    GameUpdateInfoScreen* screen = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        screen = ui::UIScreenLayout::FindScreen<GameUpdateInfoScreen>();
        return screen && screen->Interactable();
    }));
    ASSERT_EQ(screen->MaxStepCount(), 3);
    EXPECT_EQ(screen->TitleKey(), "update_info_title_1_key");
    screen->OnNextButtonClicked();
    EXPECT_EQ(screen->TitleKey(), "update_info_title_2_key");
    screen->OnNextButtonClicked();
    EXPECT_EQ(screen->TitleKey(), "update_info_title_3_key");
    EXPECT_FALSE(result);
    screen->OnNextButtonClicked();
    ASSERT_TRUE(RunUntil([] { return !ui::UIScreenLayout::FindScreen<GameUpdateInfoScreen>(); }));
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->IsRead);
}

// The kit's "mail_screen_open" events in order: (0 or 1 for a letter's message, the letters claimed).
std::vector<std::pair<int, int>> MailScreenOpenings() {
    std::vector<std::pair<int, int>> events;
    std::ifstream file(platform::CorvKit::AnalyticsFilePath());
    for (std::string line; std::getline(file, line);) {
        const nlohmann::json call = nlohmann::json::parse(line, nullptr, false);
        if (call.is_object() && call.value("call", "") == "trackEvent" &&
            call.value("name", "") == "mail_screen_open")
            events.emplace_back(call["params"].value("eventParam1", -1),
                                call["params"].value("eventParam2", -1));
    }
    return events;
}

// The list reports its opening with the number of its letters already claimed (not the unread ones), a
// pressed letter reports its message with the count of that moment, and a claim hands every gift to the
// player's storage under the mail screen's placement.
TEST_F(MailScreensTest, OpeningsReportTheClaimedCountAndTheGiftsArriveAsTheMailScreens) {
    auto done = Letter("done", "Done", 1);
    auto gift = Letter("gift", "Gift", 3, {{"Money", 40}, {"Wood", 2}});
    StartMail({done, gift});
    mailoffers::LetterExtensions::Claim(done);
    ASSERT_FALSE(done->IsRead()) << "claimed but unread: the count must be of the claimed letters";
    MailListScreen* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(MailScreenOpenings(), (std::vector<std::pair<int, int>>{{0, 1}}));

    std::vector<std::pair<ResourceType, std::string>> arrived;
    storage::SaveGroup<storage::SaveStorageMembers>()
        ->GetStorage("PlayerStorage")
        .ResourceUpdated.Subscribe([&](ResourceType type, int, int, const std::string& placement) {
            arrived.emplace_back(type, placement);
        });
    ASSERT_EQ(Shown(*list), (std::vector<std::string>{"Gift", "Done*"}));
    list->Rows().front()->NimboButton()->onClick.Invoke();
    EXPECT_EQ(MailScreenOpenings(), (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));
    MailMessageScreen* message = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        message = ui::UIScreenLayout::FindScreen<MailMessageScreen>();
        return message && message->Interactable();
    }));
    message->ClaimButton()->onClick.Invoke();
    ASSERT_FALSE(arrived.empty());
    EXPECT_NE(std::find(arrived.begin(), arrived.end(),
                        std::pair<ResourceType, std::string>{ResourceType::Wood, "mail_screen"}),
              arrived.end());
    for (const auto& [type, placement] : arrived)
        EXPECT_EQ(placement, "mail_screen") << static_cast<int>(type);
    message->CloseWithoutResult();
    list->CloseWithoutResult();
    ASSERT_TRUE(Closed());

    ASSERT_NE(OpenList(), nullptr);
    EXPECT_EQ(MailScreenOpenings().back(), (std::pair<int, int>{0, 2}));
}

}  // namespace
}  // namespace wf::screens
