/*
 * Checks the modules that attach to a NimboButton: one sells for a currency, one recolours the
 * button's parts, one applies a skin through it and one plays rewarded videos. A module binds to
 * its button when it is enabled, so the tests press the button by name and then read the events
 * the module raised. The currency tests charge a save kept in a temporary folder, which is reset
 * around each of them. The video tests use the fixture's ads service, which records each
 * availability check and holds a video's result callback until the test calls it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "app/save/NimboGameSaveData.h"
#include "engine/core/Time.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/text/Text.h"
#include "storage/service/JsonFileProvider.h"
#include "storage/service/StorageService.h"
#include "ui/buttons/ButtonSkinModule.h"
#include "ui/buttons/ButtonStateModule.h"
#include "ui/buttons/ButtonTestSupport.h"
#include "ui/buttons/CurrencyButtonModule.h"
#include "ui/buttons/RewardedVideoButtonModule.h"
#include "ui/hud/HudManager.h"
#include "ui/values/UIIntTextValue.h"

namespace wf::ui {
namespace {

using testing::ButtonTest;

// Counts whole messages equal to the text; a message that merely contains it is not counted.
int CountMessages(const LogCapture& log, const std::string& text) {
    auto messages = log.Messages();
    return static_cast<int>(std::count(messages.begin(), messages.end(), text));
}

TEST_F(ButtonTest, AModuleWithoutAButtonLogsItsTypeOncePerEnableAndStaysUnbound) {
    LogCapture log;
    GameObject* go = GameObject::Create("Lonely", &canvas->GetTransform());
    // The object is active, so each module is enabled inside AddComponent, looks for a button
    // there and logs that it found none.
    auto* currency = go->AddComponent<CurrencyButtonModule>();
    auto* state = go->AddComponent<ButtonStateModule>();
    auto* rewarded = go->AddComponent<RewardedVideoButtonModule>();
    // These texts are compared in full, so a change of a single letter in a module's message fails
    // the test.
    const std::string currencyError = "wf::ui::CurrencyButtonModule requires an any NimboButton to bind to.";
    const std::string stateError = "wf::ui::ButtonStateModule requires an any NimboButton to bind to.";
    const std::string rewardedError =
        "wf::ui::RewardedVideoButtonModule requires a component of type 'wf::ui::NimboButton' to bind to.";
    EXPECT_EQ(CountMessages(log, currencyError), 1);
    EXPECT_EQ(CountMessages(log, stateError), 1);
    EXPECT_EQ(CountMessages(log, rewardedError), 1);

    // Switching the module off and on runs its enable step a second time, which brings the second
    // message.
    currency->SetEnabled(false);
    currency->SetEnabled(true);
    EXPECT_EQ(CountMessages(log, currencyError), 2);
    EXPECT_EQ(currency->Button(), nullptr);
    EXPECT_EQ(rewarded->Button(), nullptr);
    // Unbound modules ignore everything else.
    currency->Init(0, 10, "shop");
    Frames(2);

    auto* button = go->AddComponent<NimboButton>();
    // Once a button is on the same object, a module that failed to bind can do so without being
    // enabled again.
    EXPECT_TRUE(state->TryAssignButton());
    EXPECT_EQ(state->Button(), button);
}

// ---- CurrencyButtonModule ----

class SaveForButtons : public app::NimboGameSaveData {
public:
    // The type adds no fields of its own; it is the save type that the provider in MakeSave is
    // built with.
    WF_SERIALIZABLE_DERIVED(SaveForButtons, app::NimboGameSaveData)
};

class CurrencyButtonModuleTest : public ButtonTest {
protected:
    using Change = std::tuple<int, std::int32_t, std::int32_t, std::string>;

    void SetUp() override {
        ButtonTest::SetUp();
        storage::StorageService::ResetForTests();
        app::NimboGameSaveData::ResetForTests();
        button = MakeButton<NimboButton>("Buy");
        module = button->gameObject()->AddComponent<CurrencyButtonModule>();
        module->SuccessPurchase.Subscribe([this] { ++successes; });
        // Keeps the amount of each report, not just their number, so a test can check how much was
        // missing.
        module->NotEnough.Subscribe([this](int missing) { shortfalls.push_back(missing); });
        Frames(1);
    }
    void TearDown() override {
        app::NimboGameSaveData::ResetForTests();
        storage::StorageService::ResetForTests();
        ButtonTest::TearDown();
    }
    // Registers a save and gives currency 1 the balance. Tests without a save do not call it.
    std::shared_ptr<app::NimboGameSaveData> MakeSave(std::int32_t balance) {
        // Set before the provider is created, so the save file belongs to the test's own folder.
        Application::SetPersistentDataPath(dir.Path());
        using Provider = storage::JsonFileProvider<SaveForButtons, app::NimboGameSaveData>;
        app::NimboGameSaveData::SetDataProvider(std::make_shared<Provider>(
            "gamesave.json", storage::RuntimeMode::Disabled, storage::RuntimeMode::Disabled));
        auto save = app::NimboGameSaveData::Instance();
        // The opening balance is set before the listener is connected, so it does not appear among
        // the recorded changes.
        save->SetCurrency(1, balance, "test");
        connection = save->CurrencyChanged.Connect(
            [this](int index, std::int32_t value, std::int32_t delta, const std::string& placement) {
                changes.emplace_back(index, value, delta, placement);
            });
        return save;
    }
    // The name must match the object made in SetUp. A failed assertion here leaves only this
    // helper; the calling test runs on.
    static void Click() { ASSERT_TRUE(PointerInjection::Press("Buy")); }

    wf::testing::TempDir dir;
    NimboButton* button = nullptr;
    CurrencyButtonModule* module = nullptr;
    int successes = 0;
    std::vector<int> shortfalls;
    // One entry per change: currency index, new balance, difference and placement. Paying 25 out
    // of 40 gives 1, 15, -25 and the placement.
    std::vector<Change> changes;
    EventConnection connection;
};

TEST_F(CurrencyButtonModuleTest, AShortBalanceReportsTheMissingAmountAndChargesNothing) {
    auto save = MakeSave(70);
    module->Init(1, 100, "shop_offer");
    Click();
    Click();
    // 100 - 70 = 30 is missing. Both clicks report it, because a click that buys nothing does not
    // use up a one-time purchase.
    EXPECT_EQ(shortfalls, (std::vector<int>{30, 30}));
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(module->Bought());
    EXPECT_EQ(save->GetCurrency(1), 70);
    EXPECT_TRUE(changes.empty());
}

TEST_F(CurrencyButtonModuleTest, ACoveredClickChargesOnceAndAOneTimePurchaseWaitsForTheNextInit) {
    auto save = MakeSave(100);
    // The price equals the balance, which is enough: 100 - 100 leaves 0.
    module->Init(1, 100, "shop_offer");
    Click();
    EXPECT_EQ(save->GetCurrency(1), 0);
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(module->Bought());
    EXPECT_EQ(changes, (std::vector<Change>{{1, 0, -100, "shop_offer"}}));

    // The purchase is already made, so this click neither sells again nor reports a shortfall,
    // although the balance is now 0.
    Click();
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(shortfalls.empty());

    // An empty placement keeps the one given before.
    save->SetCurrency(1, 40, "test");
    // Removes the entry made by the new balance of 40, so only the module's charge is left to
    // compare.
    changes.clear();
    module->Init(1, 25, "");
    // Init opens the module for another purchase, and the click below can buy again.
    EXPECT_FALSE(module->Bought());
    EXPECT_EQ(module->Placement(), "shop_offer");
    Click();
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(changes, (std::vector<Change>{{1, 15, -25, "shop_offer"}}));
}

TEST_F(CurrencyButtonModuleTest, WithoutAutoChargeOrWithoutASaveOnlySuccessIsReported) {
    struct Case {
        bool withSave;
        bool autoCharge;
        bool oneTime;
        int cost;
        int expectedSuccesses;
        std::vector<int> expectedShortfalls;
    };
    // Two clicks at 60 would cost 120, more than the balance of 100. Both succeed, as without the
    // automatic charge each is compared with the untouched balance. Without a save the balance
    // counts as zero, so a price of 5 is short by 5 on each click.
    const Case cases[] = {
        {true, false, false, 60, 2, {}},  // the subscriber charges; the balance stays
        {false, true, true, 0, 1, {}},    // no save: a free price still succeeds, once
        {false, true, false, 5, 0, {5, 5}},
    };
    std::shared_ptr<app::NimboGameSaveData> save;
    for (const Case& c : cases) {
        if (c.withSave && !save) save = MakeSave(100);
        // The global save is reset and the test's own pointer dropped with it; that pointer also
        // decides whether the balance is checked at the end of the round.
        if (!c.withSave) {
            app::NimboGameSaveData::ResetForTests();
            save.reset();
        }
        successes = 0;
        shortfalls.clear();
        // The two flags are set before Init, and Init also clears the purchase made in the round
        // before, so the rounds do not affect each other.
        module->SetIsAutoCharge(c.autoCharge);
        module->SetIsOneTimePurchase(c.oneTime);
        module->Init(1, c.cost, "case");
        Click();
        Click();
        EXPECT_EQ(successes, c.expectedSuccesses) << "cost " << c.cost;
        EXPECT_EQ(shortfalls, c.expectedShortfalls) << "cost " << c.cost;
        if (save) {
            EXPECT_EQ(save->GetCurrency(1), 100);
        }
    }
}

TEST_F(CurrencyButtonModuleTest, ADisabledModuleIgnoresClicks) {
    auto save = MakeSave(100);
    module->Init(1, 10, "shop");
    // Only the module is disabled. The button still takes the press, but the module no longer
    // reacts to it.
    module->SetEnabled(false);
    Click();
    EXPECT_EQ(successes, 0);
    // Enabling is enough to sell again: price and placement from the earlier Init are kept, and
    // 100 - 10 leaves 90.
    module->SetEnabled(true);
    Click();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(save->GetCurrency(1), 90);
}

TEST_F(CurrencyButtonModuleTest, InitShowsTheCostAndTheHudsCurrencyIcon) {
    GameObject* hudObject = GameObject::Create("Hud");
    auto* hud = hudObject->AddComponent<HudManager>();
    // The index given to Init picks from this list: 0 is Coins and 1 is Gems.
    hud->SetCurrencies(
        {app::CurrencyDefinition("Coins", "Icons/Coin"), app::CurrencyDefinition("Gems", "Icons/Gem")},
        {nullptr, nullptr});

    auto* icon = GameObject::Create("Icon", &canvas->GetTransform())->AddComponent<Image>();
    auto* text = GameObject::Create("Cost", &canvas->GetTransform())->AddComponent<wf::Text>();
    // With no formatted value among the views, the cost is written to the plain text.
    module->SetViews(icon, nullptr, text);
    module->Init(1, 1250, "shop");
    EXPECT_EQ(icon->GetSprite(), Sprite::Named("Icons/Gem"));
    EXPECT_EQ(text->GetText(), "1250");

    // A sprite the designer set stays; a formatted value takes the place of the plain text.
    GameObject* valueObject = GameObject::Create("Value", &canvas->GetTransform());
    auto* valueText = valueObject->AddComponent<wf::Text>();
    auto* value = valueObject->AddComponent<UIIntTextValue>();
    value->SetText(valueText);
    value->SetPrefix("x");
    // A marker that would be overwritten if Init wrote to the plain text as well as to the
    // formatted value.
    text->SetText("untouched");
    module->SetViews(icon, value, text);
    // Currency 0 would bring the coin icon. The gem from the first Init stays, because only an
    // empty icon is filled.
    module->Init(0, 75, "shop");
    EXPECT_EQ(icon->GetSprite(), Sprite::Named("Icons/Gem"));
    EXPECT_EQ(value->Value(), 75);
    EXPECT_EQ(valueText->GetText(), "x75");
    EXPECT_EQ(text->GetText(), "untouched");
}

TEST_F(CurrencyButtonModuleTest, WithoutAHudTheIconStaysEmptyWithALoggedErrorAndTheCostIsShown) {
    LogCapture log;
    auto* icon = GameObject::Create("Icon", &canvas->GetTransform())->AddComponent<Image>();
    auto* text = GameObject::Create("Cost", &canvas->GetTransform())->AddComponent<wf::Text>();
    module->SetViews(icon, nullptr, text);
    // No HUD exists, so the lookup of its singleton fails and is logged, yet Init goes on to write
    // the cost.
    module->Init(0, 5, "shop");
    EXPECT_EQ(icon->GetSprite(), nullptr);
    EXPECT_EQ(text->GetText(), "5");
    EXPECT_TRUE(log.Contains("Failed to create singleton instance of"));
}

// ---- ButtonStateModule and ButtonSkinModule ----

TEST_F(ButtonTest, StateModulesColourTheFacesTextsAndIconsAndLeaveTheButtonAlone) {
    NimboButton* button = MakeButton<NimboButton>("Play");
    GameObject* go = button->gameObject();
    auto makeImage = [&](const char* name) {
        return GameObject::Create(name, &go->GetTransform())->AddComponent<Image>();
    };
    Image* stroke = makeImage("Stroke");
    Image* side = makeImage("Side");
    Image* top = makeImage("Top");
    Image* iconA = makeImage("IconA");
    Image* iconB = makeImage("IconB");
    auto* label = GameObject::Create("Label", &go->GetTransform())->AddComponent<wf::Text>();
    auto sprite = Sprite::Named("Icons/Play");
    iconA->SetSprite(sprite);
    label->SetText("Play");

    auto* state = go->AddComponent<ButtonStateModule>();
    // The colours stand in the order stroke, side, third face, text, icon. With the inactive skin
    // the stroke turns gray, the side black, the text cyan and the icons magenta.
    const ButtonSkin active(Color::white, Color::green, Color::blue, Color::black, Color::yellow);
    const ButtonSkin inactive(Color::gray, Color::black, Color::red, Color::cyan, Color::magenta);
    state->SetStates(active, inactive);
    // A face may be null; its colour is then not used.
    state->SetFaces(stroke, side, nullptr);
    state->SetTexts({label});
    state->SetIcons({iconA, iconB});

    // Neither skin contains this colour, so finding it unchanged shows that the module did not
    // touch the image.
    top->SetColor(Color::clear);
    state->SetIsButtonActive(false);
    EXPECT_FALSE(state->IsButtonActive());
    EXPECT_EQ(stroke->GetColor(), Color::gray);
    EXPECT_EQ(side->GetColor(), Color::black);
    EXPECT_EQ(top->GetColor(), Color::clear);  // not one of the module's faces
    EXPECT_EQ(label->GetColor(), Color::cyan);
    EXPECT_EQ(iconA->GetColor(), Color::magenta);
    EXPECT_EQ(iconB->GetColor(), Color::magenta);
    // The state is a matter of looks only: the inactive button can still be clicked, and its
    // sprite and text are unchanged.
    EXPECT_TRUE(button->Interactable());
    EXPECT_EQ(iconA->GetSprite(), sprite);
    EXPECT_EQ(label->GetText(), "Play");

    // Applied on every set, also when the flag does not change.
    stroke->SetColor(Color::clear);
    state->SetIsButtonActive(false);
    EXPECT_EQ(stroke->GetColor(), Color::gray);
    state->SetIsButtonActive(true);
    EXPECT_EQ(stroke->GetColor(), Color::white);
    EXPECT_EQ(label->GetColor(), Color::black);

    auto* skinModule = go->AddComponent<ButtonSkinModule>();
    const ButtonSkin festive(Color::red, Color::red, Color::red, Color::green, Color::blue);
    skinModule->SetSkin(festive);
    skinModule->SetStateModule(state);
    // Apply paints through the state module, so the skin reaches the faces, texts and icons
    // registered there; the skin module has no views of its own.
    skinModule->Apply();
    EXPECT_EQ(stroke->GetColor(), Color::red);
    EXPECT_EQ(label->GetColor(), Color::green);
    EXPECT_EQ(iconB->GetColor(), Color::blue);

    LogCapture log;
    // Without a state module Apply has nothing to paint with and logs that instead of failing.
    skinModule->SetStateModule(nullptr);
    skinModule->Apply();
    EXPECT_TRUE(log.Contains("wf::ui::ButtonSkinModule has no state module to apply its skin with."));
}

// ---- RewardedVideoButtonModule ----

class RewardedVideoButtonModuleTest : public ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        button = MakeButton<NimboButton>("Watch");
        loading = GameObject::Create("Loading", &button->GetTransform());
        ready = GameObject::Create("Ready", &button->GetTransform());
        GameObject* go = button->gameObject();
        // Kept inactive, so no availability check runs until a test activates the button. By then
        // placement, views and listeners are set.
        go->SetActive(false);
        module = go->AddComponent<RewardedVideoButtonModule>();
        module->SetViews(loading, ready);
        module->SetAdsPlacement("daily_chest");
        module->AdsImpressionStarting.Subscribe(
            [this](RewardedVideoButtonModule&) { log.push_back("starting"); });
        module->AdImpressionCompleted.Subscribe(
            [this](RewardedVideoButtonModule&, const services::IAdsImpressionResult& result) {
                log.push_back("completed " + services::FormatAdsImpressionResult(result));
            });
        module->AdImpressionComplete.Subscribe([this](RewardedVideoButtonModule&, bool watched) {
            log.push_back(watched ? "watched" : "not watched");
        });
    }
    // Four signs have to agree: the module's own answer, whether the button can be clicked, and
    // the two views, of which exactly one is shown.
    void ExpectView(bool available) {
        EXPECT_EQ(module->IsAdsAvailable(), available);
        EXPECT_EQ(button->Interactable(), available);
        EXPECT_EQ(ready->ActiveSelf(), available);
        EXPECT_EQ(loading->ActiveSelf(), !available);
    }

    NimboButton* button = nullptr;
    GameObject* loading = nullptr;
    GameObject* ready = nullptr;
    RewardedVideoButtonModule* module = nullptr;
    // The module's events in the order they arrive, so a test can compare the sequence as well as
    // the content.
    std::vector<std::string> log;
};

TEST_F(RewardedVideoButtonModuleTest, AnAdThatBecomesAvailableSwapsTheViewsWithinHalfASecondOfRealTime) {
    EXPECT_TRUE(ads->checks.empty());
    button->gameObject()->SetActive(true);
    // The first check is made on activation itself, not after the first interval.
    EXPECT_EQ(ads->checks, (std::vector<std::string>{"daily_chest"}));
    ExpectView(false);

    // With game time stopped, the next check can come only from real time.
    Time::SetTimeScale(0);
    ads->available = true;
    // Four frames make 0.4 s, too early for the next check. The fifth completes the half second,
    // and the second check finds the ad.
    Frames(4, 0.1f);
    ExpectView(false);
    Frames(1, 0.1f);
    ExpectView(true);
    EXPECT_EQ(ads->checks.size(), 2u);
}

TEST_F(RewardedVideoButtonModuleTest, AClickShowsTheVideoPausesTheChecksAndTheResultRestartsThem) {
    ads->available = true;
    button->gameObject()->SetActive(true);
    ExpectView(true);
    ASSERT_TRUE(PointerInjection::Press("Watch"));
    EXPECT_EQ(log, (std::vector<std::string>{"starting"}));
    ASSERT_EQ(ads->shown.size(), 1u);
    EXPECT_EQ(ads->shown[0].first, "daily_chest");
    EXPECT_FALSE(module->IsStatusUpdaterRunning());
    EXPECT_TRUE(module->IsVideoPlaying());

    // The count is taken after the click, so any check made while the video plays would raise it.
    const std::size_t checksBefore = ads->checks.size();
    ads->available = false;
    // Three seconds pass, long enough for several checks if the updater were still running.
    Frames(30, 0.1f);
    EXPECT_EQ(ads->checks.size(), checksBefore);
    ExpectView(true);  // the look of the last check stays while the video plays

    EXPECT_TRUE(module->IsVideoPlaying()) << "on screen until the ads service answers";
    // The test answers in place of the ads service by calling the callback it was given.
    ads->shown[0].second(services::AdsImpressionResult(true));
    EXPECT_FALSE(module->IsVideoPlaying());
    EXPECT_TRUE(module->IsStatusUpdaterRunning());
    // The result brings one check at once, without a frame. It finds that ads have become
    // unavailable in the meantime, so the view changes here.
    EXPECT_EQ(ads->checks.size(), checksBefore + 1);
    ExpectView(false);
    // The full result is reported before the plain yes or no.
    EXPECT_EQ(
        log, (std::vector<std::string>{
                 "starting", "completed AdsImpressionResult: ResultCode = Ok, IsWatched = True", "watched"}));

    // Not available: clicks are ignored.
    ASSERT_TRUE(PointerInjection::Press("Watch"));
    EXPECT_EQ(ads->shown.size(), 1u);
}

TEST_F(RewardedVideoButtonModuleTest, APlacementChangeRestartsRunningChecksOnlyAndDisablingStopsThem) {
    // The button is inactive, so the placement is only stored; the first check after activation
    // uses it.
    module->SetAdsPlacement("other");
    EXPECT_TRUE(ads->checks.empty());
    EXPECT_FALSE(module->IsStatusUpdaterRunning());
    button->gameObject()->SetActive(true);
    EXPECT_EQ(ads->checks, (std::vector<std::string>{"other"}));

    // The same placement again is no change and brings no check, while a new one is checked at
    // once.
    module->SetAdsPlacement("other");
    EXPECT_EQ(ads->checks.size(), 1u);
    module->SetAdsPlacement("shop");
    EXPECT_EQ(ads->checks, (std::vector<std::string>{"other", "shop"}));

    module->SetEnabled(false);
    EXPECT_FALSE(module->IsStatusUpdaterRunning());
    // Two seconds without a check show that disabling the module really stopped the updater.
    Frames(20, 0.1f);
    EXPECT_EQ(ads->checks.size(), 2u);
    // Enabling starts the updater again with an immediate check, the third in all.
    module->SetEnabled(true);
    EXPECT_EQ(ads->checks.size(), 3u);
}

TEST_F(RewardedVideoButtonModuleTest, AResultArrivingAfterTheModuleIsGoneIsDropped) {
    ads->available = true;
    button->gameObject()->SetActive(true);
    ASSERT_TRUE(PointerInjection::Press("Watch"));
    ASSERT_EQ(ads->shown.size(), 1u);
    Object::Destroy(module);
    // Destroy takes effect with the frame, so the module is gone before the result arrives.
    Frames(1);
    // The service still holds the callback of the destroyed module. Calling it must do nothing, so
    // the log keeps only its first entry.
    ads->shown[0].second(services::AdsImpressionResult(true));
    EXPECT_EQ(log, (std::vector<std::string>{"starting"}));
}

}  // namespace
}  // namespace wf::ui
