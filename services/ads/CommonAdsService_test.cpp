/*
 * Drives the common ads service through fake modules and fake playback controls, checking which
 * requests are accepted, what the callback and the completion events receive, and how input and
 * music are paused and restored. A show request travels from the service through the filters and
 * the optional impressions handler to the module, and its answer comes back when the test calls
 * Close on the fake. The fixture's lists of events and the fake's counters are the shared state
 * that the checks read. Two further tests build the development service and the container-bound
 * default service without the fixture.
 */
#include "services/ads/CommonAdsService.h"

#include <gtest/gtest.h>

#include "app/core/Exceptions.h"
#include "app/core/NimboGameSettings.h"
#include "app/host/ServiceContainer.h"
#include "app/host/testing/ContainerOnlyHost.h"
#include "engine/system/Log.h"
#include "services/ads/AdsService.h"
#include "services/ads/CorvKitAdsPlacement.h"

namespace wf::services {
namespace {

using Code = AdsImpressionResultCode;

// Ads that stay on screen until the test closes them.
class FakeAdsModule : public IInterstitialAdsServiceModule,
                      public IRewardedVideoAdsServiceModule,
                      public IBannerAdsServiceModule {
public:
    // An empty name is the one case the fake refuses, which lets a test tell a refusal by the
    // module from a refusal by a filter.
    bool IsInterstitialAvailable(const std::string& placement) override { return !placement.empty(); }
    // Returning without calling the callback is what keeps the impression open. Both kinds write
    // to the same pending slot, so a second show before Close would replace the first callback.
    void ShowInterstitial(const std::string& placement, AdsImpressionCallback callback) override {
        shown.push_back(placement);
        pending = std::move(callback);
    }
    bool IsRewardedVideoAvailable(const std::string& placement) override { return !placement.empty(); }
    void ShowRewardedVideo(const std::string& placement, AdsImpressionCallback callback) override {
        shown.push_back(placement);
        pending = std::move(callback);
    }
    void ShowBanner() override { ++bannerShows; }
    void HideBanner() override { ++bannerHides; }

    // Plays the part of the ad being dismissed. A failed assertion returns from Close only, so the
    // calling test still runs on.
    void Close(const IAdsImpressionResult& result) {
        ASSERT_TRUE(pending);
        AdsImpressionCallback callback = std::move(pending);
        // Moving need not leave the slot empty, so it is cleared by hand. This happens before the
        // call because the callback may start another impression, whose own pending callback must
        // not be wiped afterwards.
        pending = nullptr;
        callback(result);
    }

    // Placements that reached the module, interstitials and rewarded videos together in order of
    // arrival. An empty list proves that a request was stopped earlier.
    std::vector<std::string> shown;
    AdsImpressionCallback pending;
    int bannerShows = 0;
    int bannerHides = 0;
};

// Two plain flags behind the interface. Tests preset them directly and read them back to see what
// the service changed.
class FakeControls : public IAdsPlaybackControls {
public:
    bool IsInputEnabled() override { return input; }
    void SetInputEnabled(bool enabled) override { input = enabled; }
    bool IsMusicOn() override { return music; }
    void SetMusicOn(bool on) override { music = on; }
    bool input = true;
    bool music = true;
};

// Keeps the decision for the test to make.
class DeferringHandler : public IInterstitialImpressionsHandler {
public:
    // Returns without a decision, so the impression stays undecided until the test calls SetResult
    // on the stored context.
    void HandleInterstitialImpression(std::shared_ptr<IAdsImpressionHandlerContext> c) override {
        context = c;
    }
    // Shared ownership keeps the context usable after the handler has returned. The next
    // impression overwrites it.
    std::shared_ptr<IAdsImpressionHandlerContext> context;
};

// A copy of the two values in a result, kept because callbacks receive the result by reference and
// the checks run later.
struct Outcome {
    Code code;
    bool watched;
    // Memberwise equality lets whole vectors be compared, so one check covers the count, order and
    // content of the answers.
    bool operator==(const Outcome&) const = default;
};

// GoogleTest builds a new fixture object for each test, so the fakes and lists start fresh. Tests
// needing filters or a handler call Make again with their own config.
class CommonAdsServiceTest : public ::testing::Test {
protected:
    void SetUp() override { Make({}); }

    // Replaces the service but keeps the same fakes, so calls made before a second Make would
    // still show in their counters.
    void Make(AdsServiceConfig config) {
        _service = std::make_shared<CommonAdsService_Runtime>(&config);
        _service->SetModules(_module, _module, _module);
        _service->SetPlaybackControls(_controls);
        // The lists belong to the fixture and not to the service, so they are emptied before the
        // new service can add to them.
        _interstitialEvents.clear();
        _rewardedEvents.clear();
        _service->InterstitialImpressionCompleted().Subscribe([this](const IAdsImpressionResult& r) {
            _interstitialEvents.push_back({r.ResultCode(), r.IsWatched()});
        });
        _service->RewardedVideoImpressionCompleted().Subscribe([this](const IAdsImpressionResult& r) {
            _rewardedEvents.push_back({r.ResultCode(), r.IsWatched()});
        });
    }
    // The returned callback holds a reference, so the vector must outlive the impression. An
    // impression that has not been answered leaves it as it was.
    AdsImpressionCallback Into(std::vector<Outcome>& outcomes) {
        return [&outcomes](const IAdsImpressionResult& r) {
            outcomes.push_back({r.ResultCode(), r.IsWatched()});
        };
    }

    std::shared_ptr<FakeAdsModule> _module = std::make_shared<FakeAdsModule>();
    std::shared_ptr<FakeControls> _controls = std::make_shared<FakeControls>();
    std::shared_ptr<CommonAdsService_Runtime> _service;
    std::vector<Outcome> _interstitialEvents;
    std::vector<Outcome> _rewardedEvents;
};

// The first video stays open while a video and an interstitial are requested. Both are refused at
// once through their callbacks, which shows that the two kinds share one slot.
TEST_F(CommonAdsServiceTest, OneImpressionAtATimeAcrossBothKinds) {
    std::vector<Outcome> first, second, third;
    _service->ShowRewardedVideo(CorvKitAdsPlacement::ReviveRewardedVideo, Into(first));
    _service->ShowRewardedVideo(CorvKitAdsPlacement::ReviveRewardedVideo, Into(second));
    _service->ShowInterstitial(CorvKitAdsPlacement::CaveInInterstitial, Into(third));
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<Outcome>{{Code::ConcurentOperationDenied, false}}));
    EXPECT_EQ(third, (std::vector<Outcome>{{Code::ConcurentOperationDenied, false}}));
    // Three requests were made but one reached the module, so the refused ones were stopped inside
    // the service.
    EXPECT_EQ(_module->shown.size(), 1u);
    EXPECT_TRUE(_rewardedEvents.empty() && _interstitialEvents.empty());  // immediate answers raise nothing

    _module->Close(AdsImpressionResult(true));
    EXPECT_EQ(first, (std::vector<Outcome>{{Code::Ok, true}}));
    // The event carries the same result as the callback, and it is raised once for the accepted
    // impression.
    EXPECT_EQ(_rewardedEvents, first);
    EXPECT_FALSE(_service->IsPlaying());

    // The next one is accepted; a video closed early is Ok but not watched.
    _service->ShowRewardedVideo(CorvKitAdsPlacement::ReviveRewardedVideo, Into(second));
    _module->Close(AdsImpressionResult(false));
    // The vector already holds the earlier refusal as its first element, so only the last one is
    // compared.
    EXPECT_EQ(second.back(), (Outcome{Code::Ok, false}));
}

// Checks that the earlier values are put back, not simply switched on. With input off and music
// on, for example, both are off during the ad and only music returns.
TEST_F(CommonAdsServiceTest, InputAndMusicArePausedAndRestoredAsTheyWere) {
    struct Case {
        bool input;
        bool music;
    };
    for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        _controls->input = c.input;
        _controls->music = c.music;
        // The callback is empty here, so completion must cope with having nothing to call.
        _service->ShowInterstitial(CorvKitAdsPlacement::BoatInInterstitial, {});
        EXPECT_FALSE(_controls->input);
        EXPECT_FALSE(_controls->music);
        _module->Close(AdsImpressionResult(AdsImpressionResultCode::Failed));  // a failed show restores too
        EXPECT_EQ(_controls->input, c.input);
        EXPECT_EQ(_controls->music, c.music);
        EXPECT_FALSE(_service->IsPlaying());
    }
}

TEST_F(CommonAdsServiceTest, FiltersRefuseWithAdsNotAvailable) {
    AdsServiceConfig config;
    // The parameter is a std::string, so the comparison is by text and not by pointer.
    config.InterstitialFilter = std::make_shared<InterstitialAdsFilterFunc>(
        [](const std::string& placement) { return placement != CorvKitAdsPlacement::HubInInterstitial; });
    config.RewardedVideoFilter =
        std::make_shared<RewardedVideoAdsFilterFunc>([](const std::string&) { return false; });
    bool bannerAllowed = false;
    // Captured by reference, so changing the flag later alters the answer without building another
    // service.
    config.BannerFilter = std::make_shared<BannerAdsFilterFunc>([&] { return bannerAllowed; });
    Make(config);

    EXPECT_FALSE(_service->IsInterstitialAvailable(CorvKitAdsPlacement::HubInInterstitial));
    EXPECT_TRUE(_service->IsInterstitialAvailable(CorvKitAdsPlacement::HubOutInterstitial));
    // This filter would accept an empty name, so the refusal comes from the fake module. Both have
    // to agree.
    EXPECT_FALSE(_service->IsInterstitialAvailable(""));  // the module has none
    std::vector<Outcome> outcomes;
    _service->ShowInterstitial(CorvKitAdsPlacement::HubInInterstitial, Into(outcomes));
    _service->ShowRewardedVideo(CorvKitAdsPlacement::ReviveRewardedVideo, Into(outcomes));
    EXPECT_EQ(outcomes,
              (std::vector<Outcome>{{Code::AdsNotAvailable, false}, {Code::AdsNotAvailable, false}}));
    // Neither refused request got as far as the module, and therefore nothing was paused either.
    EXPECT_TRUE(_module->shown.empty());
    EXPECT_FALSE(_service->IsPlaying());
    EXPECT_TRUE(_controls->input && _controls->music);

    // Refused while the flag is false. Of the two ShowBanner calls only the second is counted,
    // giving one show.
    _service->ShowBanner();
    bannerAllowed = true;
    _service->ShowBanner();
    bannerAllowed = false;
    _service->HideBanner();  // forwarded even while the filter refuses
    EXPECT_EQ(_module->bannerShows, 1);
    EXPECT_EQ(_module->bannerHides, 1);

    EXPECT_THROW(InterstitialAdsFilterFunc(nullptr), app::ArgumentNullException);
    // Written as try and catch because the exception's parameter name has to be read. If nothing
    // is thrown, ADD_FAILURE marks the test as failed.
    try {
        BannerAdsFilterFunc filter(nullptr);
        ADD_FAILURE();
    } catch (const app::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "predicate");
    }
}

// Follows an interstitial whose handler has not decided yet, first to a skip and then, with a new
// request, to a show.
TEST_F(CommonAdsServiceTest, TheImpressionsHandlerDecidesAndBlocksOthersMeanwhile) {
    auto handler = std::make_shared<DeferringHandler>();
    AdsServiceConfig config;
    config.InterstitialImpressionsHandler = handler;
    Make(config);

    std::vector<Outcome> skipped, denied;
    _service->ShowInterstitial(CorvKitAdsPlacement::ResultInterstitial, Into(skipped));
    // Stops the test here if the handler was not asked, since the next lines dereference the
    // context.
    ASSERT_TRUE(handler->context);
    EXPECT_EQ(handler->context->Placement(), CorvKitAdsPlacement::ResultInterstitial);
    // Nothing is on screen yet, but the undecided interstitial already occupies the single slot.
    _service->ShowRewardedVideo(CorvKitAdsPlacement::ReviveRewardedVideo, Into(denied));
    EXPECT_EQ(denied, (std::vector<Outcome>{{Code::ConcurentOperationDenied, false}}));
    EXPECT_TRUE(_controls->input && _controls->music);  // nothing is paused while the handler decides

    handler->context->SetResult(AdsImpressionHandlerResult::Skip);
    // If this second decision counted, the placement would appear in the module's list, which is
    // checked below to be empty.
    handler->context->SetResult(AdsImpressionHandlerResult::Show);  // decided once
    EXPECT_EQ(skipped, (std::vector<Outcome>{{Code::Aborted, false}}));
    // A skipped impression had been accepted, so it raises the event, unlike a request that is
    // refused at once.
    EXPECT_EQ(_interstitialEvents, skipped);
    EXPECT_TRUE(_module->shown.empty());
    EXPECT_TRUE(_controls->input && _controls->music);

    std::vector<Outcome> shown;
    _service->ShowInterstitial(CorvKitAdsPlacement::ResultInterstitial, Into(shown));
    // The second request stored a new context, so this decides the new impression and not the
    // skipped one.
    handler->context->SetResult(AdsImpressionHandlerResult::Show);
    EXPECT_FALSE(_controls->music);
    _module->Close(AdsImpressionResult(true));
    EXPECT_EQ(shown, (std::vector<Outcome>{{Code::Ok, true}}));
}

TEST_F(CommonAdsServiceTest, AThrowingCallbackIsSuppressedAndNeverBlocksTheNextImpression) {
    // The fixture's own listener was subscribed earlier, in Make. This one is added after it and
    // throws.
    _service->InterstitialImpressionCompleted().Subscribe(
        [](const IAdsImpressionResult&) { throw std::runtime_error("listener broke"); });
    LogCapture log;
    _service->ShowInterstitial(CorvKitAdsPlacement::CaveOutInterstitial, [](const IAdsImpressionResult&) {
        throw std::runtime_error("callback broke");
    });
    _module->Close(AdsImpressionResult(true));
    std::vector<std::string> exceptions = log.Messages(LogType::Exception);
    // One message comes from the callback and one from the listener. The assertion also guards the
    // indexing below.
    ASSERT_EQ(exceptions.size(), 2u);
    for (const std::string& message : exceptions)
        EXPECT_NE(message.find(AdsSuppressedException::Message), std::string::npos) << message;
    // The callback runs before the event, so its exception is logged first.
    EXPECT_NE(exceptions[0].find("callback broke"), std::string::npos);
    EXPECT_EQ(_interstitialEvents.size(), 1u);  // the event still ran after the failing callback

    std::vector<Outcome> next;
    // The throwing listener is still subscribed, yet the second impression is accepted and
    // answered normally.
    _service->ShowInterstitial(CorvKitAdsPlacement::CaveOutInterstitial, Into(next));
    _module->Close(AdsImpressionResult(true));
    EXPECT_EQ(next, (std::vector<Outcome>{{Code::Ok, true}}));
}

TEST_F(CommonAdsServiceTest, AModuleThatThrowsInsteadOfAnsweringCountsAsFailed) {
    // Only the interstitial show is overridden. It throws without using its callback, so the
    // service itself has to produce the answer.
    struct ThrowingModule : FakeAdsModule {
        void ShowInterstitial(const std::string&, AdsImpressionCallback) override {
            throw std::runtime_error("sdk crashed");
        }
    };
    auto module = std::make_shared<ThrowingModule>();
    _service->SetModules(module, module, module);
    LogCapture log;
    std::vector<Outcome> outcomes;
    _service->ShowInterstitial(CorvKitAdsPlacement::CaveInInterstitial, Into(outcomes));
    // Exactly one answer arrives, and the slot and the playback state are released as after a
    // normal ending.
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{Code::Failed, false}}));
    EXPECT_FALSE(_service->IsPlaying());
    EXPECT_TRUE(_controls->input && _controls->music);
}

// Uses the development service first with simulation on and no modules, then with modules, and
// finally with simulation of both full-screen kinds switched off.
TEST(CommonAdsServiceDevBuild, SimulatedImpressionsCompleteAtOnceAndTouchNothing) {
    auto module = std::make_shared<FakeAdsModule>();
    auto controls = std::make_shared<FakeControls>();
    AdsServiceConfig config;
    config.InterstitialFilter = std::make_shared<InterstitialAdsFilterFunc>(
        [](const std::string& placement) { return placement != CorvKitAdsPlacement::HubInInterstitial; });
    CommonAdsService_DevBuild service(&config, true);
    service.SetPlaybackControls(controls);
    // Simulated ads never take the screen, so input and music are left alone.
    EXPECT_FALSE(service.ControlInputAndMusic());

    std::vector<Outcome> outcomes;
    auto into = [&](const IAdsImpressionResult& r) { outcomes.push_back({r.ResultCode(), r.IsWatched()}); };
    service.ShowRewardedVideo(CorvKitAdsPlacement::ReviveRewardedVideo, into);  // no module: simulated
    service.ShowInterstitial(CorvKitAdsPlacement::HubInInterstitial, into);     // filters still apply
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{Code::Ok, true}, {Code::AdsNotAvailable, false}}));
    EXPECT_TRUE(controls->input && controls->music);

    service.SetModules(module, module, module);
    service.ShowBanner();
    service.HideBanner();
    // The show is simulated and does not reach the module, while the hide is forwarded.
    EXPECT_EQ(module->bannerShows, 0);
    EXPECT_EQ(module->bannerHides, 1);

    service.SetSimulateInterstitialImpressions(false);
    service.SetSimulateRewardedVideoImpressions(false);
    EXPECT_TRUE(service.ControlInputAndMusic());
    service.ShowInterstitial(CorvKitAdsPlacement::HubOutInterstitial, into);
    EXPECT_FALSE(controls->music);
    // Close asserts that a callback is pending, so this also proves that the request now reached
    // the real module path.
    module->Close(AdsImpressionResult(true));
    EXPECT_TRUE(controls->music);
}

TEST(AdsImpressionResultText, NamesTheCodeAndTheWatchedFlag) {
    EXPECT_EQ(AdsImpressionResult(true).ToString(), "AdsImpressionResult: ResultCode = Ok, IsWatched = True");
    // Built from a code alone, the result is not watched. Built from a bool, as above, its code is
    // Ok.
    EXPECT_EQ(AdsImpressionResult(Code::ConcurentOperationDenied).ToString(),
              "AdsImpressionResult: ResultCode = ConcurentOperationDenied, IsWatched = False");
    // 34 rewarded videos and 22 interstitials make 56. Only the size is compared, so a duplicated
    // entry would not be noticed here.
    EXPECT_EQ(CorvKitAdsPlacement::All.size(), 56u);
}

using FakeHost = app::testing::ContainerOnlyHost;

// Binds the default service into a container, then shows that it answers for the modules only
// after it has been run.
TEST(AdsServiceDefault, BindsOnceAndRunsWithTheContainersModules) {
    app::NimboGameSettings<>::DestroyInstance();
    FakeHost host;
    auto module = std::make_shared<FakeAdsModule>();
    // One object is bound under all three interfaces, so the counters read at the end are those of
    // the instance the service uses.
    app::CreateService<FakeAdsModule>(host.container, module)
        .BindTo<IInterstitialAdsServiceModule>()
        .BindTo<IRewardedVideoAdsServiceModule>()
        .BindTo<IBannerAdsServiceModule>()
        .AsSingleton();
    EXPECT_TRUE(AdsService::TryConfigureDefaultService(host, AdsServiceConfig{}));
    // The second attempt reports false because a service is already bound.
    EXPECT_FALSE(AdsService::TryConfigureDefaultService(host, AdsServiceConfig{}));
    std::shared_ptr<IAdsService> service = app::GetService<IAdsService>(host.container);
    ASSERT_TRUE(std::dynamic_pointer_cast<CommonAdsService_Runtime>(service));
    EXPECT_FALSE(std::dynamic_pointer_cast<CommonAdsService_DevBuild>(service));

    EXPECT_FALSE(service->IsInterstitialAvailable(CorvKitAdsPlacement::CaveInInterstitial));  // not run yet
    // Configuring alone left the interstitial unavailable. The same query succeeds after this
    // call.
    AdsService::TryRunDefaultService(host);
    EXPECT_TRUE(service->IsInterstitialAvailable(CorvKitAdsPlacement::CaveInInterstitial));
    service->ShowBanner();
    EXPECT_EQ(module->bannerShows, 1);
}

}  // namespace
}  // namespace wf::services
