#include "services/haptics/NimboVibrationsModule.h"

#include <gtest/gtest.h>

#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/ServiceContainer.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "platform/vibration/VibrationManager.h"
#include "services/haptics/CommonHapticService.h"
#include "services/haptics/NimboVibrationsService_Android.h"
#include "services/haptics/NimboVibrationsService_Dummy.h"

namespace wf::services {
namespace {

using platform::VibrationCall;
using platform::VibrationManager;
using Calls = std::vector<VibrationCall>;

class NimboVibrationsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        VibrationManager::Reset();
    }
    void TearDown() override {
        VibrationManager::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(NimboVibrationsTest, EveryTypeHasItsAndroidPreset) {
    using V = VibrationType;
    const std::pair<V, AndroidVibrationPreset> presets[] = {
        {V::Pop, {15, 10, true}},
        {V::Peek, {15, 10, true}},
        {V::NotificationError, {15, 20, true}},
        {V::NotificationSuccess, {15, 20, true}},
        {V::NotificationWarning, {15, 20, true}},
        {V::ImpactSoft, {15, 40, true}},
        {V::ImpactLight, {10, 40, true}},
        {V::ImpactMedium, {15, 100, false}},
        {V::ImpactHeavy, {35, 200, false}},
        {V::Selection, {10, 20, true}},
        {V::Failed, {150, 70, false}},
        {V::Cancel, {50, 70, false}},
        {V::TryAgain, {150, 50, false}},
        {V::Standard, {150, 50, false}},
        {V::Alert, {150, 50, false}},
    };
    NimboVibrationsService_Android android;
    for (auto& [type, preset] : presets) {
        SCOPED_TRACE(ToString(type));
        VibrationManager::ClearCalls();
        android.PlayVibration(type);
        EXPECT_EQ(VibrationManager::Calls(),
                  (Calls{{preset.Duration, preset.Amplitude, preset.IsLowAmplitude}}));
    }
    VibrationManager::ClearCalls();
    android.PlayVibration(V::None);
    EXPECT_TRUE(VibrationManager::Calls().empty());
}

TEST_F(NimboVibrationsTest, KindsMapToVibrationsAndTheSwitchSilencesThem) {
    using H = HapticFeedbackType;
    using V = VibrationType;
    const std::pair<H, V> mapping[] = {
        {H::SoftLightImpact, V::ImpactSoft}, {H::LightImpact, V::ImpactLight},
        {H::MediumImpact, V::ImpactMedium},  {H::HeavyImpact, V::ImpactHeavy},
        {H::RigidImpact, V::ImpactHeavy},    {H::Success, V::NotificationSuccess},
        {H::Failure, V::NotificationError},  {H::Warning, V::ImpactLight},
        {H::Selection, V::Selection},        {H::SoftNoneImpact, V::ImpactLight},
        {H::None, V::ImpactLight},
    };
    for (auto& [kind, vibration] : mapping) {
        EXPECT_EQ(NimboVibrationsService::VibrationFor(kind), vibration) << ToString(kind);
    }
    NimboVibrationsService_Android android;
    android.DoFeedback(H::HeavyImpact);
    android.SetIsEnabled(false);
    android.DoFeedback(H::HeavyImpact);
    android.PlayVibration(V::Alert);
    EXPECT_EQ(VibrationManager::Calls(), (Calls{{35, 200, false}}));
}

TEST_F(NimboVibrationsTest, ATypeWithoutPresetIsAnErrorAndPlaysNothing) {
    NimboVibrationsService_Android android;
    LogCapture log;
    android.PlayVibration(static_cast<VibrationType>(55));
    EXPECT_TRUE(log.Contains("Internal error. Vibration type '55' is not implemented."));
    EXPECT_TRUE(VibrationManager::Calls().empty());

    NimboVibrationsService_Dummy dummy;
    EXPECT_FALSE(dummy.IsAnyVibrationAvailable());
    dummy.DoFeedback(HapticFeedbackType::HeavyImpact);
    EXPECT_TRUE(VibrationManager::Calls().empty());
}

TEST_F(NimboVibrationsTest, TheRecorderCanWriteEachCallToTheLog) {
    VibrationManager::SetWriteToLog(true);
    LogCapture log;
    NimboVibrationsService_Android().PlayVibration(VibrationType::ImpactMedium);
    EXPECT_TRUE(log.Contains("VibrationManager.playVibration(15, 100, false)"));
}

TEST_F(NimboVibrationsTest, TheModuleGivesTheHapticServiceOfTheNextLayerTheAndroidVibrations) {
    app::AppHost::ResetForTests();
    auto builder = app::AppHost::CreateDefault();
    NimboVibrationsModuleExtensions::AddNimboVibrations(*builder);
    // The framework core's actions on the layer below, as the game's start-up adds them.
    app::AddConfigureAction(
        *builder, app::AppHostLayer::CommonServices,
        [](app::IAppHost& host) { HapticService::TryConfigureDefaultService(host); }, "haptics.configure");
    app::AddRunAction(
        *builder, app::AppHostLayer::CommonServices,
        [](app::IAppHost& host) { HapticService::TryRunDefaultService(host, HapticServiceConfig{0.1f}); },
        "haptics.run");
    std::shared_ptr<app::IAppHost> host = builder->Build();
    Task<void> run = host->RunAsync({});
    Frames(2);
    ASSERT_TRUE(run.IsCompletedSuccessfully());

    app::IServiceContainer& container = host->ServiceContainer();
    auto module = app::GetService<IHapticServiceModule>(container);
    ASSERT_TRUE(std::dynamic_pointer_cast<NimboVibrationsService_Android>(module));
    EXPECT_EQ(
        std::dynamic_pointer_cast<IHapticServiceModule>(app::GetService<NimboVibrationsService>(container)),
        module);
    auto haptics = app::GetRequiredService<IHapticService>(container);
    EXPECT_TRUE(haptics->IsSupported());
    haptics->SetIsEnabled(true);
    haptics->DoFeedback(HapticFeedbackType::RigidImpact);
    EXPECT_EQ(VibrationManager::Calls(), (Calls{{15, 100, false}}));
    app::AppHost::ResetForTests();
}

}  // namespace
}  // namespace wf::services
