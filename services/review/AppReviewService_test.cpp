/*
 * Exercises the review service, its helper and the kit-backed module together over a built host,
 * replacing the saved flag, the banner and the link opener with small fakes. The service, host,
 * ads and kit keep process-wide state, so the fixture resets them before and after each test.
 * RunWithKit attaches a host, binds the module and the banner counter in its container and then
 * runs the service, which looks its module up there.
 */
#include "services/review/AppReviewService.h"

#include <gtest/gtest.h>

#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/ServiceContainer.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "services/ads/AdsService.h"
#include "services/ads/CommonAdsService.h"
#include "services/review/AppReviewServiceHelper.h"
#include "services/review/AppReviewServiceModule.h"

namespace wf::services {
namespace {

using platform::CorvKit;

class SavedFlag : public IReviewRequestsRecord {
public:
    bool HasReviewRequests() const override { return value; }
    void SetHasReviewRequests(bool v) override { value = v; }
    bool value = false;
};

// Counts at the protected hook, so the base class's own ShowBanner still runs on the way to it.
class BannerCounter : public CommonAdsService_Runtime {
public:
    BannerCounter() : CommonAdsService_Runtime(nullptr) {}
    int banners = 0;

protected:
    void ShowBannerImpl() override { ++banners; }
};

class AppReviewTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CorvKit::ResetForTests();
        AppReviewService::ResetForTests();
        app::AppHost::ResetForTests();
        AdsService::ResetForTests();
        Application::SetPersistentDataPath(_data.Path());
        // The lambda reads hasSave on each call, so a test can take the player state away midway
        // by clearing the flag.
        AppReviewServiceHelper::SetRecordSource([this] { return hasSave ? &saved : nullptr; });
    }
    void TearDown() override {
        // The source captures this fixture and would outlive it in the helper's static, so it is
        // dropped first; with a null source the helper finds no record.
        AppReviewServiceHelper::SetRecordSource(nullptr);
        AppReviewService::ResetForTests();
        AdsService::ResetForTests();
        app::AppHost::ResetForTests();
        CorvKit::ResetForTests();
        EngineTest::TearDown();
    }
    // Runs the service over the kit-backed module, with an ads service that counts banners.
    void RunWithKit(std::function<bool()> filter = {}) {
        _host = app::AppHost::CreateDefault()->Build();
        // Run without a container argument uses the attached host's, and the helper shows no
        // banner without a host, so attaching comes before both.
        app::AppHost::AttachAppHost(_host);
        app::IServiceContainer& container = _host->ServiceContainer();
        app::CreateService<AppReviewServiceModule>(container).BindTo<IAppReviewServiceModule>().AsSingleton();
        // Binds the fixture's own instance, which lets a test read the count through ads.
        app::CreateService<BannerCounter>(container, ads).BindTo<IAdsService>().AsSingleton();
        AppReviewService::Instance().Run({"1584213907", std::move(filter)});
    }

    testing::TempDir _data;
    std::shared_ptr<app::IAppHost> _host;
    std::shared_ptr<BannerCounter> ads = std::make_shared<BannerCounter>();
    SavedFlag saved;
    bool hasSave = true;
};

TEST_F(AppReviewTest, NotReadyOrWithoutAModuleEveryRequestIsRefused) {
    AppReviewService& service = AppReviewService::Instance();
    EXPECT_FALSE(service.IsReady());
    EXPECT_FALSE(service.IsReviewRequestAllowed());
    EXPECT_FALSE(service.TryRequestReview());

    app::ServiceContainer empty;
    LogCapture log;
    // The empty id is logged but does not stop Run. The container holds no module, so the service
    // ends up ready yet not enabled, and the requests below are refused by the module check even
    // though a null filter allows everything.
    service.Run({"", nullptr}, empty);
    EXPECT_EQ(log.Messages(LogType::Error), std::vector<std::string>{"Apple App Id not specified."});
    EXPECT_TRUE(service.IsReady());
    EXPECT_FALSE(service.IsEnabled());
    EXPECT_FALSE(service.IsReviewRequestAllowed());
    EXPECT_FALSE(service.TryRequestReview());
    EXPECT_FALSE(service.HasReviewRequests());
    EXPECT_EQ(CorvKit::RateAppPopupRequests(), 0);
}

TEST_F(AppReviewTest, ARequestGoesThroughTheFilterThenTheKitAndShowsTheBanner) {
    bool allowed = false;
    // The filter reads allowed by reference at each request, so one running service first refuses
    // and then accepts.
    RunWithKit([&] { return allowed; });
    AppReviewServiceHelper::TryRequestReview();
    EXPECT_EQ(CorvKit::RateAppPopupRequests(), 0);
    EXPECT_EQ(ads->banners, 0);
    EXPECT_FALSE(AppReviewServiceHelper::HasReviewRequests());

    allowed = true;
    EXPECT_TRUE(AppReviewServiceHelper::IsReviewRequestAllowed());
    AppReviewServiceHelper::TryRequestReview();
    EXPECT_EQ(CorvKit::RateAppPopupRequests(), 1);
    EXPECT_EQ(ads->banners, 1);
    EXPECT_TRUE(AppReviewServiceHelper::HasReviewRequests());  // the kit now reports its popup shown
    // The filter still answers true at this point; the refusal comes from the helper's own look at
    // the two records.
    EXPECT_FALSE(AppReviewServiceHelper::IsReviewRequestAllowed());
}

TEST_F(AppReviewTest, ValidationReconcilesTheTwoRecordsInTheRequestedDirectionOnly) {
    // The first two fields set up the records, the last two are what ValidateReviewStatus should
    // leave behind. The field kitMarkedReviewed is true just for the row where SetReviewed has to
    // run.
    struct Case {
        bool savedBefore;
        bool kitBefore;
        bool savedAfter;
        bool kitMarkedReviewed;
    };
    // The rows cover all four combinations. With only the saved flag set, the kit is marked; with
    // only the kit's set, the saved flag turns true and the kit is left alone; with equal flags
    // neither is touched.
    for (Case c : {Case{false, false, false, false}, Case{true, false, true, true},
                   Case{false, true, true, false}, Case{true, true, true, false}}) {
        SCOPED_TRACE(std::to_string(c.savedBefore) + std::to_string(c.kitBefore));
        CorvKit::ResetForTests();
        Preferences::DeleteAll();
        // The module caches the kit's answer, so each round drops the old service and host and
        // gets a new module from RunWithKit.
        AppReviewService::ResetForTests();
        app::AppHost::ResetForTests();
        if (c.kitBefore) CorvKit::ShowRateAppPopup();
        saved.value = c.savedBefore;
        RunWithKit();
        AppReviewServiceHelper::ValidateReviewStatus();
        EXPECT_EQ(saved.value, c.savedAfter);
        // The kit's custom popup setting holds a value once SetReviewed has written it, so its
        // presence tells whether that call was made.
        EXPECT_EQ(CorvKit::CustomRateAppPopup().has_value(), c.kitMarkedReviewed);
        EXPECT_EQ(AppReviewService::Instance().HasReviewRequests(), c.savedBefore || c.kitBefore);
    }

    // Once either side says "requested", no second request is allowed.
    EXPECT_FALSE(AppReviewServiceHelper::IsReviewRequestAllowed());

    // Without a player state nothing changes.
    hasSave = false;
    saved.value = true;
    CorvKit::ResetForTests();
    Preferences::DeleteAll();
    AppReviewServiceHelper::ValidateReviewStatus();
    EXPECT_FALSE(CorvKit::CustomRateAppPopup().has_value());
}

TEST_F(AppReviewTest, TheStorePageTriesTheStoreAppThenItsWebPage) {
    AppReviewService& service = AppReviewService::Instance();
    std::vector<std::string> tried;
    service.SetLinkOpener([&](const std::string& url) {
        tried.push_back(url);
        // Matching at position 0 tests for the prefix. Throwing, where the second opener below
        // returns false, covers the other way an address can fail.
        if (url.rfind("market://", 0) == 0) throw std::runtime_error("no store app");
        return true;
    });
    LogCapture log;
    service.OpenApplicationPage();
    EXPECT_EQ(tried, (std::vector<std::string>{
                         "market://details?id=com.nimbostar.wrenfall",
                         "https://play.google.com/store/apps/details?id=com.nimbostar.wrenfall"}));
    // One address failing is no error as long as the next one opens.
    EXPECT_TRUE(log.Records().empty());

    service.SetLinkOpener([](const std::string&) { return false; });
    service.OpenApplicationPage();
    EXPECT_EQ(log.Messages(LogType::Error), std::vector<std::string>{"Failed to open app store page."});
}

}  // namespace
}  // namespace wf::services
