/*
 * Pins down how the offers service behaves over a scripted provider: how sync requests are merged
 * and delayed, which events surround a sync, how consumed ids and the offer in purchase are kept
 * on disk, and what a disabled or unready service answers. A test sets the provider's next list,
 * runs a sync to its end, and then reads the service, the provider's records and the log. The last
 * two tests cover the handler that holds results back and the component that reports pauses. The
 * service is one shared instance, so a reference to it is taken anew after a reset.
 */
#include "mailoffers/offers/OffersService.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "mailoffers/offers/OffersTestSupport.h"
#include "mailoffers/offers/SyncOffersHandler.h"

namespace wf::mailoffers {
namespace {

using testing::MakeOffer;
using testing::ScriptedProvider;
using testing::Thrown;
using wf::testing::Finish;

class OffersServiceTest : public testing::OffersTest {
protected:
    // The offers are added before Start, so they are in view from the beginning. The service and
    // the test share the returned provider, which lets the test script later syncs on it.
    std::shared_ptr<ScriptedProvider> StartWithOffers(std::vector<std::string> ids) {
        auto provider = std::make_shared<ScriptedProvider>();
        for (auto& id : ids) provider->offers->Add(MakeOffer(id));
        Start({provider});
        return provider;
    }
    // Ticks until the service's pending sync ended.
    void FinishSync() {
        // Joins the pending sync instead of starting a second one: the delay test counts a single
        // provider call after three requests and this one.
        auto pending = OffersService::Instance().SyncOffersAsync({});
        ASSERT_TRUE(Finish(pending));
    }
};

TEST_F(OffersServiceTest, RequestsBeforeTheSyncEndsShareItAndTheFirstDelayIsKeptForLaterOnes) {
    auto provider = StartWithOffers({"a"});
    auto& service = OffersService::Instance();
    const double start = Time::RealtimeSinceStartup();
    service.SyncOffers(2);
    service.SyncOffers(0.5f);
    service.SyncOffers(5);
    // The first request fixes the delay at 2 s = 2000 ms; neither the shorter 0.5 s nor the longer
    // 5 s replaces it.
    EXPECT_EQ(service.SyncOffersDelay(), 2000);
    FinishSync();
    ASSERT_EQ(provider->syncTimes.size(), 1u);
    // The small tolerance absorbs rounding of the clock; the upper bound leaves 0.2 s for the
    // ticks that notice the delay has passed.
    EXPECT_GE(provider->syncTimes[0] - start, 2.0 - 1e-6);
    EXPECT_LT(provider->syncTimes[0] - start, 2.2);

    const double later = Time::RealtimeSinceStartup();
    // Asks without a delay of its own, yet waits 2 s again, because the delay of the earlier
    // request is kept after its sync ended.
    service.SyncOffers();
    FinishSync();
    ASSERT_EQ(provider->syncTimes.size(), 2u);
    EXPECT_GE(provider->syncTimes[1] - later, 2.0 - 1e-6);
    EXPECT_LT(provider->syncTimes[1] - later, 2.2);
}

TEST_F(OffersServiceTest, OneBracketPerSyncWhoeverStartsIt) {
    auto provider = StartWithOffers({"a"});
    auto& service = OffersService::Instance();
    int started = 0;
    std::vector<SyncResultPtr> completed;
    service.SyncOffersStarted.Subscribe([&] { ++started; });
    service.SyncOffersCompleted.Subscribe([&](const SyncResultPtr& result) { completed.push_back(result); });

    // The first entry is the very offer already in view and counts as unchanged; "b" is new and
    // makes HasChanges true.
    provider->next = std::vector<OfferPtr>{provider->offers->GetOffer("a"), MakeOffer("b")};
    auto sync = service.SyncOffersAsync({});
    ASSERT_TRUE(Finish(sync));
    // The provider raises its own started event inside the service's sync, yet subscribers must
    // see one start and one completion.
    EXPECT_EQ(started, 1);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_TRUE(completed[0]->HasChanges());
    EXPECT_TRUE(service.Offers()->Contains("b")) << "the cached view is dropped after a sync with changes";
    EXPECT_TRUE(logger->Has(app::LogLevel::Information, "Offers synchronization started by OffersService."));

    // The provider's own cycle opens and closes the bracket by its events alone.
    auto own = provider->SyncOffersAsync({});
    ASSERT_TRUE(Finish(own));
    EXPECT_EQ(started, 2);
    EXPECT_EQ(completed.size(), 2u);
    EXPECT_TRUE(logger->Has(app::LogLevel::Information,
                            "Offers synchronization completed by Scripted (has changes = False)."));
    EXPECT_FALSE(service.IsSyncInProgerss());
}

TEST_F(OffersServiceTest, ConsumingTwiceTellsTheProviderTwiceStoresTheIdOnceAndRaisesTwice) {
    auto provider = StartWithOffers({"a", "b"});
    auto& service = OffersService::Instance();
    std::vector<std::string> raised;
    service.OfferConsumed.Subscribe([&](const OfferPtr& offer) { raised.push_back(offer->Id()); });
    service.ConsumeOffer("a");
    // A consumed offer can still be found by its id, so it can be consumed again, this time
    // through the pointer overload.
    service.ConsumeOffer(service.FindOffer("a").get());
    EXPECT_EQ(provider->consumed, (std::vector<std::string>{"a", "a"}));
    // The provider and the subscribers hear of both calls, while the stored ids form a set and
    // keep "a" once.
    EXPECT_EQ(service.Data()->ConsumedOfferIds(), (std::set<std::string>{"a"}));
    EXPECT_EQ(raised, (std::vector<std::string>{"a", "a"}));
    EXPECT_TRUE(service.IsOfferConsumed("a"));
    EXPECT_FALSE(service.FindOffer("a")->IsAvailable());
    EXPECT_TRUE(service.FindOffer("b")->IsAvailable());
    OfferModel model;
    model.Id = "a";
    // A model that carries nothing but an id is enough, as the check goes by the stored ids.
    EXPECT_TRUE(OfferModelExtensions::IsConsumedOrDismissed(model));
    model.Id = "b";
    EXPECT_FALSE(OfferModelExtensions::IsConsumedOrDismissed(model));

    // An unknown id is only logged and does not reach the provider. An empty id or a null offer,
    // below, is a caller's error and throws.
    service.DismissOffer("nobody");
    EXPECT_TRUE(logger->Has(app::LogLevel::Warning, "Failed to dismiss offer nobody. Offer not found."));
    EXPECT_TRUE(provider->dismissed.empty());
    EXPECT_EQ(Thrown([&] { service.ConsumeOffer(""); }), "Value cannot be null. (Parameter 'id')");
    // The cast picks the pointer overload, whose message names 'offer' instead of 'id'.
    EXPECT_EQ(Thrown([&] { service.ConsumeOffer(static_cast<const IOffer*>(nullptr)); }),
              "Value cannot be null. (Parameter 'offer')");

    // A subscriber that throws is logged; the consume still counts.
    service.OfferConsumed.Subscribe([](const OfferPtr&) { throw std::runtime_error("screen gone"); });
    service.ConsumeOffer("b");
    EXPECT_TRUE(service.IsOfferConsumed("b"));
    EXPECT_TRUE(logger->Has(app::LogLevel::Error, "screen gone"));
}

TEST_F(OffersServiceTest, ADisabledServiceIsReadyWithoutStateAndSyncsToTheEmptyResult) {
    struct Case {
        const char* name;
        bool enabled;
        bool withProvider;
    };
    // Both routes lead to the same disabled state: the switch turned off with a provider present,
    // and the switch on with nothing to serve.
    for (const Case& c : {Case{"disabled", false, true}, Case{"no provider", true, false}}) {
        SCOPED_TRACE(c.name);
        // Each round needs a fresh service, since the round before has already configured the
        // shared instance.
        OffersService::ResetForTests();
        auto provider = std::make_shared<ScriptedProvider>();
        provider->offers->Add(MakeOffer("a"));
        if (c.withProvider)
            Start({provider}, c.enabled);
        else
            Start({}, c.enabled);
        auto& service = OffersService::Instance();
        EXPECT_TRUE(service.IsReady());
        // The provider of the first case does hold an offer, but a disabled service does not show
        // it.
        EXPECT_EQ(service.Offers()->Count(), 0u);
        EXPECT_EQ(service.OfferInPurchase(), nullptr);
        // Questions about the offers as a whole get an empty answer, while those that need stored
        // ids throw, because no state was loaded.
        EXPECT_EQ(Thrown([&] { service.IsOfferConsumed("a"); }), "Service is not configured.");
        EXPECT_EQ(Thrown([&] { service.ConsumeOffer("a"); }), "Service is not configured.");
        auto sync = service.SyncOffersAsync({});
        ASSERT_TRUE(Finish(sync));
        EXPECT_EQ(sync.Result(), SyncOffersResult::Empty());
        EXPECT_TRUE(provider->syncTimes.empty());
        // An autosave would write the file if the service had registered its state with the
        // storage.
        storage::StorageService::Instance().SaveAll();
        EXPECT_FALSE(StateFileExists());
    }
    EXPECT_TRUE(logger->Has(app::LogLevel::Warning, "No offer providers. Disable service."));
}

TEST_F(OffersServiceTest, BeforeItIsReadyTheServiceRefusesWithItsOwnTexts) {
    auto& service = OffersService::Instance();
    // Nothing was started, and the two texts differ by what the call needs: the offers need a
    // ready service, the stored state a configured one.
    EXPECT_EQ(Thrown([&] { service.Offers(); }), "Service is not ready.");
    EXPECT_EQ(Thrown([&] { service.OfferInPurchase(); }), "Service is not configured.");
    EXPECT_EQ(Thrown([&] { service.IsOfferDismissed("a"); }), "Service is not configured.");
    // The refusal does not leave the call as an exception; it arrives in the returned task, which
    // has to be finished and asked for it.
    auto sync = service.SyncOffersAsync({});
    ASSERT_TRUE(Finish(sync));
    EXPECT_EQ(wf::testing::ErrorMessage(sync.Exception()), "Service is not ready.");
}

TEST_F(OffersServiceTest, TheStateFileKeepsIdsAtAutosaveAndTheOfferInPurchaseAtOnce) {
    StartWithOffers({"a", "b"});
    auto& service = OffersService::Instance();
    service.ConsumeOffer("a");
    EXPECT_FALSE(StateFileExists()) << "consume does not write the file";
    storage::StorageService::Instance().SaveAll();
    nlohmann::json file = StateFile();
    EXPECT_TRUE(file["ProvidersData"].is_object());
    EXPECT_EQ(file["ConsumedOfferIds"], nlohmann::json::array({"a"}));
    // A set that was never filled is written as null, not as an empty array, and the offer in
    // purchase is left out altogether.
    EXPECT_TRUE(file["DismissedOfferIds"].is_null());
    EXPECT_FALSE(file.contains("OfferInPurchase"));

    // No SaveAll follows: this setter writes the file itself, so a purchase cut short by the end
    // of the process can be found again.
    service.SetOfferInPurchase(service.FindOffer("b"));
    file = StateFile();
    EXPECT_EQ(file["OfferInPurchase"]["ProviderId"], "Scripted");
    // OfferData is what the provider's SerializeOffer returned, stored next to the provider's id.
    EXPECT_EQ(file["OfferInPurchase"]["OfferData"]["Id"], "b");
    EXPECT_EQ(Thrown([&] { service.SetOfferInPurchase(MakeOffer("elsewhere")); }),
              "Offer elsewhere not found.");

    // A new process rebuilds the offer in purchase from the file through its provider.
    Restart();
    // Only "b" is offered now, yet "a" is still known as consumed: the ids outlive their offers.
    // The provider must carry the same id, "Scripted", for the stored offer to find its way back
    // to it.
    StartWithOffers({"b"});
    auto& again = OffersService::Instance();
    EXPECT_TRUE(again.IsOfferConsumed("a"));
    ASSERT_NE(again.OfferInPurchase(), nullptr);
    EXPECT_EQ(again.OfferInPurchase()->Id(), "b");
    again.ResetOfferInPurchase();
    EXPECT_FALSE(StateFile().contains("OfferInPurchase"));
    EXPECT_FALSE(again.HasOfferInPurchase());
}

TEST_F(OffersServiceTest, AHeldBackHandlerGetsOneCombinedDiffOrNothingWhenTheOffersAreBack) {
    auto provider = StartWithOffers({"a"});
    OfferPtr a = provider->offers->GetOffer("a");
    std::vector<SyncResultPtr> delivered;
    // The false starts the handler held back, with {a} as the state later offers are compared to.
    SyncOffersHandler handler([&](const SyncResultPtr& result) { delivered.push_back(result); }, false);
    for (auto next : {std::vector<OfferPtr>{a, MakeOffer("b")}, std::vector<OfferPtr>{MakeOffer("c")},
                      std::vector<OfferPtr>{a, MakeOffer("c")}}) {
        provider->next = next;
        auto sync = OffersService::Instance().SyncOffersAsync({});
        ASSERT_TRUE(Finish(sync));
    }
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(handler.SkippedSyncCount(), 3);
    handler.SetSyncAllowed(true);
    ASSERT_EQ(delivered.size(), 1u);
    // The held state is {a}; the syncs bring {a, b}, then {c}, then {a, c}. The diff runs from the
    // first to the last, so it lists "a" and "c", and "b", which came and went in between, is
    // missing.
    EXPECT_EQ(delivered[0]->Items().size(), 2u);
    auto* diff = dynamic_cast<const SyncOffersResult*>(delivered[0].get());
    ASSERT_NE(diff, nullptr);
    EXPECT_EQ(diff->StatusOf("a"), OfferSyncStatus::Unchanged);
    EXPECT_EQ(diff->StatusOf("c"), OfferSyncStatus::Added);

    // Held back again, and the offers come back to the held state: nothing is delivered.
    handler.SetSyncAllowed(false);
    provider->next = std::vector<OfferPtr>{MakeOffer("x")};
    auto away = OffersService::Instance().SyncOffersAsync({});
    ASSERT_TRUE(Finish(away));
    // This "c" is a new object, but its id and default hash equal those held, and that is what the
    // comparison goes by.
    provider->next = std::vector<OfferPtr>{a, MakeOffer("c")};  // the same ids and hashes as when held
    auto back = OffersService::Instance().SyncOffersAsync({});
    ASSERT_TRUE(Finish(back));
    handler.SetSyncAllowed(true);
    // The count is still that of the first delivery.
    EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(OffersServiceTest, ThePauseComponentReportsEachChangeOnceAndAPauseBeforeItsEnd) {
    auto* object = GameObject::Create("OffersServiceEventsHandler");
    auto* handler = object->AddComponent<OffersServiceEventsHandler>();
    std::vector<bool> reports;
    handler->ApplicationPause.Subscribe([&](bool paused) { reports.push_back(paused); });
    Engine::Tick();
    handler->OnApplicationPause(true);
    // The repeated true is swallowed, so the three calls give only true and false. The last true
    // in the list comes from destroying the object while it is not paused.
    handler->OnApplicationPause(true);
    handler->OnApplicationPause(false);
    Object::Destroy(object);
    // Destroy takes effect during a tick, so the final report exists only after this one.
    Engine::Tick();
    EXPECT_EQ(reports, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace wf::mailoffers
