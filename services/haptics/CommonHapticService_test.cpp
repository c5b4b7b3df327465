/*
 * The tests run the service over the Android vibration module, whose calls are recorded by
 * VibrationManager, or over recording modules that show exactly what was passed on. Time moves
 * only by the frames a test asks for, so locks and repeats can be worked out by hand. The last
 * test goes through a host's container instead of giving the modules directly.
 */
#include "services/haptics/CommonHapticService.h"

#include <gtest/gtest.h>

#include "app/host/IAppHost.h"
#include "app/host/ServiceContainer.h"
#include "app/host/testing/ContainerOnlyHost.h"
#include "engine/core/Time.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweening.h"
#include "platform/vibration/VibrationManager.h"
#include "services/haptics/HapticServiceExtensions.h"
#include "services/haptics/NimboVibrationsService_Android.h"

namespace wf::services {
namespace {

using platform::VibrationCall;
using platform::VibrationManager;
using Calls = std::vector<VibrationCall>;
namespace ext = HapticServiceExtensions;

using FakeHost = app::testing::ContainerOnlyHost;

// Records the kinds a module receives and the switches it is given.
class RecordingModule : public IHapticServiceModule {
public:
    bool IsEnabled() const override { return enabled; }
    void SetIsEnabled(bool value) override { enabled = value; }
    void DoFeedback(HapticFeedbackType type) override { kinds.push_back(type); }
    // Starts on, so a test can see Run switch it off.
    bool enabled = true;
    std::vector<HapticFeedbackType> kinds;
};

class RecordingEmphasis : public IHapticServiceEmphasisModule {
public:
    bool IsEmphasisSupported() const override { return supported; }
    void DoCustomFeedback(const HapticEmphasisOptions& o) override { custom.push_back(o.Amplitude); }
    void StartContinuousFeedback(const HapticEmphasisContinuousOptions&) override { ++starts; }
    void UpdateContinuousFeedback(const HapticEmphasisOptions&) override { ++updates; }
    void StopContinuousFeedback() override { ++stops; }
    // Can be changed during a test, as the service asks for support anew on each call.
    bool supported = true;
    std::vector<float> custom;
    int starts = 0, updates = 0, stops = 0;
};

class CommonHapticServiceTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Sequences and recorded vibrations are static state, so leftovers from another test would
        // show up in the counts.
        Tweening::Reset();
        VibrationManager::Reset();
    }
    void TearDown() override {
        // Destroyed before the tweens are reset, so that its destructor kills its sequences while
        // the tween system still has them.
        service.reset();
        Tweening::Reset();
        VibrationManager::Reset();
        EngineTest::TearDown();
    }
    // A running, enabled service over the Android vibrations with the game's lock.
    CommonHapticService& AndroidService(float lock = 0.1f) {
        service = std::make_unique<CommonHapticService>();
        service->SetIsEnabled(true);
        // Without an emphasis module the service has to map or drop the kinds that need one.
        service->Run(std::make_shared<NimboVibrationsService_Android>(), nullptr, HapticServiceConfig{lock});
        return *service;
    }
    std::unique_ptr<CommonHapticService> service;
};

// Goes through both the mapping of kinds and the presets: a rigid impact, for example, must come
// out with the same values as a medium one. An empty expected list means that nothing may vibrate.
TEST_F(CommonHapticServiceTest, EachKindVibratesWithItsPreset) {
    using H = HapticFeedbackType;
    struct Case {
        std::function<void(IHapticService&)> call;
        const char* name;
        Calls expected;
    };
    const Case cases[] = {
        {[](IHapticService& s) { ext::DoFeedback(s); }, "default", {{10, 40, true}}},
        {[](IHapticService& s) { ext::DoLightImpact(s); }, "light", {{10, 40, true}}},
        {[](IHapticService& s) { ext::DoMediumImpact(s); }, "medium", {{15, 100, false}}},
        {[](IHapticService& s) { ext::DoHeavyImpact(s); }, "heavy", {{35, 200, false}}},
        {[](IHapticService& s) { ext::DoRigidImpact(s); }, "rigid becomes medium", {{15, 100, false}}},
        {[](IHapticService& s) { ext::DoSuccess(s); }, "success", {{15, 20, true}}},
        {[](IHapticService& s) { ext::DoFailure(s); }, "failure", {{15, 20, true}}},
        {[](IHapticService& s) { ext::DoSelection(s); }, "selection", {{10, 20, true}}},
        {[](IHapticService& s) { s.DoFeedback(H::Warning); }, "warning", {{10, 40, true}}},
        {[](IHapticService& s) { ext::DoSoftImpact(s, true); }, "soft, skipped without emphasis", {}},
        {[](IHapticService& s) { ext::DoSoftImpact(s, false); }, "soft becomes light", {{10, 40, true}}},
        {[](IHapticService& s) { s.DoFeedback(H::None); }, "none", {}},
        {[](IHapticService& s) { ext::DoCustomFeedback(s, 1, 1, H::None); }, "custom, fallback none", {}},
        {[](IHapticService& s) { ext::DoCustomFeedback(s, 1, 1, H::Selection); },
         "custom, fallback selection",
         {{10, 20, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VibrationManager::ClearCalls();
        // A new service without a lock for each case, so that no case can hold back the next.
        AndroidService(0);
        c.call(*service);
        EXPECT_EQ(VibrationManager::Calls(), c.expected);
    }
}

// The light impact at 0.01 locks until 0.11, so the heavy one at 0.06 is lost and the medium one
// at 0.13 plays. A time scale of 0 shows that the lock does not run on game time.
TEST_F(CommonHapticServiceTest, TheLockDropsFeedbacksTooCloseOnRealTimeAlsoWhilePaused) {
    CommonHapticService& haptics = AndroidService(0.1f);
    Time::SetTimeScale(0);
    Frames(1, 0.01f);
    ext::DoLightImpact(haptics);  // t = 0.01
    Frames(5, 0.01f);
    ext::DoHeavyImpact(haptics);  // t = 0.06: dropped, not queued
    Frames(7, 0.01f);
    ext::DoMediumImpact(haptics);  // t = 0.13
    // Another 0.3 s, in which a queued heavy impact would have had time to play.
    Frames(30, 0.01f);
    EXPECT_EQ(VibrationManager::Calls(), (Calls{{10, 40, true}, {15, 100, false}}));
}

TEST_F(CommonHapticServiceTest, AnInfiniteFeedbackRepeatsUntilStoppedByItsTag) {
    CommonHapticService& haptics = AndroidService(0.1f);
    ext::DoInfiniteFeedback(haptics, HapticFeedbackType::Selection, "charging");  // no interval: nothing
    EXPECT_EQ(haptics.ActiveMultipleFeedbackCount(), 0u);

    // Two endless repeats under different tags, so that stopping one can be seen to leave the
    // other running.
    ext::DoInfiniteFeedback(haptics, HapticFeedbackType::Selection, 0.5f, "charging");
    ext::DoInfiniteFeedback(haptics, HapticFeedbackType::HeavyImpact, 0.5f, "other");
    EXPECT_EQ(haptics.ActiveMultipleFeedbackCount(), 2u);
    Frames(1, 0.05f);
    // The two sequences start in the same frame, so the lock lets one of them through.
    std::size_t first = VibrationManager::Calls().size();
    EXPECT_EQ(first, 1u);
    ext::StopInfiniteFeedback(haptics, "other");
    EXPECT_EQ(haptics.ActiveMultipleFeedbackCount(), 1u);

    // The first frame's vibration is cleared away, so the count below covers the repetitions
    // alone.
    VibrationManager::ClearCalls();
    Frames(40, 0.05f);  // 2 s: a repetition every 0.5 s, each let through by the 0.1 s lock
    EXPECT_EQ(VibrationManager::Calls(), Calls(4, VibrationCall{10, 20, true}));

    ext::StopInfiniteFeedback(haptics, "charging");
    EXPECT_EQ(haptics.ActiveMultipleFeedbackCount(), 0u);
    VibrationManager::ClearCalls();
    // Two more seconds are four intervals, enough for a sequence that was not really killed to
    // show itself.
    Frames(40, 0.05f);
    EXPECT_TRUE(VibrationManager::Calls().empty());
}

// Of the three requests one is accepted: a count of 0 and a missing interval are both refused
// before a sequence is made, so they never enter the list.
TEST_F(CommonHapticServiceTest, ACountedFeedbackEndsByItselfAndLeavesTheList) {
    CommonHapticService& haptics = AndroidService(0);
    ext::DoMultipleFeedback(haptics, HapticFeedbackType::MediumImpact, 3, 0.2f, "burst");
    ext::DoMultipleFeedback(haptics, HapticFeedbackType::MediumImpact, 0, 0.2f, "none");
    ext::DoMultipleFeedback(haptics, HapticFeedbackType::MediumImpact, 3, "no interval");
    EXPECT_EQ(haptics.ActiveMultipleFeedbackCount(), 1u);
    // Three loops of 0.2 s are over after 0.6 s. The 3 s that pass here also show that no fourth
    // vibration follows and that the completion callback has removed the entry.
    Frames(60, 0.05f);
    EXPECT_EQ(VibrationManager::Calls(), Calls(3, VibrationCall{15, 100, false}));
    EXPECT_EQ(haptics.ActiveMultipleFeedbackCount(), 0u);
}

TEST_F(CommonHapticServiceTest, SwitchingOffStopsRepeatsAndSwitchingOnRestartsNone) {
    CommonHapticService& haptics = AndroidService(0.1f);
    ext::DoInfiniteFeedback(haptics, HapticFeedbackType::LightImpact, 0.3f, "a");
    ext::DoInfiniteFeedback(haptics, HapticFeedbackType::LightImpact, 0.3f, "b");
    // Half a second, longer than the 0.3 s interval, so both repeats are well under way when the
    // service is switched off.
    Frames(10, 0.05f);
    haptics.SetIsEnabled(false);
    EXPECT_EQ(haptics.ActiveMultipleFeedbackCount(), 0u);
    ext::DoLightImpact(haptics);
    haptics.SetIsEnabled(true);
    VibrationManager::ClearCalls();
    // The service is on again, so a surviving sequence would no longer be held back by the switch
    // and would vibrate within these 2 s.
    Frames(40, 0.05f);
    EXPECT_TRUE(VibrationManager::Calls().empty());

    // An empty tag stops every repeat.
    ext::DoInfiniteFeedback(haptics, HapticFeedbackType::LightImpact, 0.3f, "a");
    ext::DoInfiniteFeedback(haptics, HapticFeedbackType::LightImpact, 0.3f, "b");
    haptics.StopMultipleFeedback("");
    EXPECT_EQ(haptics.ActiveMultipleFeedbackCount(), 0u);
}

// Follows one service through its states: without a module, run but off, on with emphasis, off
// again, and on with emphasis no longer supported.
TEST_F(CommonHapticServiceTest, ModulesFollowTheSwitchAndEmphasisIsUsedOnlyWhenSupported) {
    auto module = std::make_shared<RecordingModule>();
    auto emphasis = std::make_shared<RecordingEmphasis>();
    CommonHapticService haptics;
    // With no module and the switch off, a request must simply do nothing.
    ext::DoLightImpact(haptics);
    EXPECT_FALSE(haptics.IsSupported()) << "no module before the run";

    haptics.Run(module, emphasis, {});
    EXPECT_TRUE(haptics.IsSupported());
    EXPECT_FALSE(module->enabled) << "the run passes the service's switch (off by construction) on";
    ext::DoLightImpact(haptics);
    ext::StartContinuousFeedback(haptics, 1, 1, 1);
    EXPECT_TRUE(module->kinds.empty());
    EXPECT_EQ(emphasis->starts, 0);

    haptics.SetIsEnabled(true);
    EXPECT_TRUE(module->enabled);
    // The emphasis module takes this one, so the fallback kind Selection must not turn up among
    // the module's kinds below.
    ext::DoCustomFeedback(haptics, 0.7f, 1, HapticFeedbackType::Selection);
    ext::DoSoftImpact(haptics, true);
    ext::DoRigidImpact(haptics);
    ext::StartContinuousFeedback(haptics, 1, 1, 1);
    ext::UpdateContinuousFeedback(haptics, 1, 1);
    EXPECT_EQ(emphasis->custom, std::vector<float>{0.7f});
    EXPECT_EQ(module->kinds,
              (std::vector{HapticFeedbackType::SoftNoneImpact, HapticFeedbackType::RigidImpact}))
        << "with emphasis the kinds reach the module unchanged";
    EXPECT_EQ(emphasis->starts, 1);
    EXPECT_EQ(emphasis->updates, 1);

    haptics.SetIsEnabled(false);
    EXPECT_EQ(emphasis->stops, 1) << "switching off stops continuous feedback";
    EXPECT_FALSE(module->enabled);

    // The emphasis module is still there but reports no support, so the custom feedback goes to
    // the common module as its fallback kind and the list of custom amplitudes stays at one.
    emphasis->supported = false;
    haptics.SetIsEnabled(true);
    ext::DoCustomFeedback(haptics, 0.7f, 1, HapticFeedbackType::Success);
    EXPECT_EQ(module->kinds.back(), HapticFeedbackType::Success);
    EXPECT_EQ(emphasis->custom.size(), 1u);
}

// Uses three hosts: one with a module, one with none, and one that brings its own service.
TEST_F(CommonHapticServiceTest, TheHostsModuleIsFoundAtRunAndAHostsOwnServiceIsKept) {
    FakeHost host;
    // The first call binds the default service; the second finds a service already bound and
    // reports that it added nothing.
    EXPECT_TRUE(HapticService::TryConfigureDefaultService(host));
    EXPECT_FALSE(HapticService::TryConfigureDefaultService(host));
    auto module = std::make_shared<RecordingModule>();
    // Bound after the service was configured but before it runs, which shows that modules are
    // looked up at the run.
    app::CreateService<RecordingModule>(host.container, module)
        .ExclusivelyBindTo<IHapticServiceModule>()
        .AsSingleton();
    HapticService::TryRunDefaultService(host, HapticServiceConfig{0.1f});
    auto haptics = app::GetRequiredService<IHapticService>(host.container);
    ASSERT_TRUE(std::dynamic_pointer_cast<CommonHapticService>(haptics));
    EXPECT_TRUE(haptics->IsSupported());
    // No emphasis module was bound; it is optional, and its absence does not keep the service from
    // being supported.
    EXPECT_FALSE(haptics->IsEmphasisSupported());
    haptics->SetIsEnabled(true);
    // No frame passes between the two requests, so the second falls inside the 0.1 s lock and a
    // single kind is recorded.
    haptics->DoFeedback(HapticFeedbackType::Failure);
    haptics->DoFeedback(HapticFeedbackType::Failure);  // inside the configured lock
    EXPECT_EQ(module->kinds, std::vector{HapticFeedbackType::Failure});

    // Without a module the service stays unsupported.
    FakeHost bare;
    HapticService::TryConfigureDefaultService(bare);
    HapticService::TryRunDefaultService(bare, {});
    EXPECT_FALSE(app::GetRequiredService<IHapticService>(bare.container)->IsSupported());

    // A host that bound its own service keeps it.
    FakeHost own;
    // Of the same class as the default, so the comparison by pointer at the end is what proves
    // that it was not replaced.
    auto mine = std::make_shared<CommonHapticService>();
    app::CreateService<CommonHapticService>(own.container, mine)
        .ExclusivelyBindTo<IHapticService>()
        .AsSingleton();
    EXPECT_FALSE(HapticService::TryConfigureDefaultService(own));
    EXPECT_EQ(app::GetRequiredService<IHapticService>(own.container), mine);
}

}  // namespace
}  // namespace wf::services
