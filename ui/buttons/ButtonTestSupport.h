/*
 * Replaces the haptic, audio and ads services with recorders, so that a test can press a button
 * and then read what it asked for. SetUp clears the cached services, binds the recorders in the
 * host's container, attaches the host and builds the canvas; TearDown clears the caches again
 * before the base fixture goes down. A test makes a button with MakeButton, presses it by name
 * with PressFor and checks the recorders through the fixture's shared pointers.
 */
#pragma once
// Test support for buttons: recording haptic, audio and ads services in a host of their own, a
// screen-space canvas, buttons under it, and presses through the event system's hit test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/host/AppHost.h"
#include "app/host/IAppHost.h"
#include "app/host/ServiceContainer.h"
#include "app/host/testing/ContainerOnlyHost.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "services/ads/AdsService.h"
#include "services/ads/IAdsService.h"
#include "services/audio/AudioLibrary.h"
#include "services/audio/AudioService.h"
#include "services/audio/IAudioService.h"
#include "services/haptics/testing/RecordingHapticService.h"

namespace wf::ui::testing {

using RecordingHaptics = services::testing::RecordingHapticService;

// Keeps the effects played, in call order; music and mute calls are dropped, and both mute getters
// answer false whatever was set.
class RecordingAudio : public services::IAudioService {
public:
    bool MuteMusic() override { return false; }
    void SetMuteMusic(bool) override {}
    bool MuteSfx() override { return false; }
    void SetMuteSfx(bool) override {}
    void PlayMusic(AudioClipPtr) override {}
    // A null clip is recorded too, so the size of effects is the number of PlaySfx calls.
    void PlaySfx(AudioClipPtr clip) override { effects.push_back(std::move(clip)); }
    void StopMusic() override {}

    std::vector<AudioClipPtr> effects;
};

// Records requests without showing anything: callbacks are stored, not run, so a test decides
// whether and when an ad completes by calling the stored one.
class RecordingAds : public services::IAdsService {
public:
    Event<const services::IAdsImpressionResult&>& InterstitialImpressionCompleted() override {
        return _interstitial;
    }
    Event<const services::IAdsImpressionResult&>& RewardedVideoImpressionCompleted() override {
        return _rewarded;
    }
    bool IsInterstitialAvailable(const std::string&) override { return false; }
    void ShowInterstitial(const std::string& placement, services::AdsImpressionCallback callback) override {
        interstitials.emplace_back(placement, std::move(callback));
    }
    // The check is logged even when the answer is no; a test sets available to true before the
    // press to offer a video.
    bool IsRewardedVideoAvailable(const std::string& placement) override {
        checks.push_back(placement);
        return available;
    }
    void ShowRewardedVideo(const std::string& placement, services::AdsImpressionCallback callback) override {
        shown.emplace_back(placement, std::move(callback));
    }
    bool IsBannerAvailable() override { return false; }
    void ShowBanner() override {}
    void HideBanner() override {}

    bool available = false;
    std::vector<std::string> checks;
    std::vector<std::pair<std::string, services::AdsImpressionCallback>> shown;
    std::vector<std::pair<std::string, services::AdsImpressionCallback>> interstitials;

private:
    Event<const services::IAdsImpressionResult&> _interstitial;
    Event<const services::IAdsImpressionResult&> _rewarded;
};

using RecordingHost = app::testing::ContainerOnlyHost;

class ButtonTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetServiceCaches();
        app::CreateService(host->container, haptics)
            .ExclusivelyBindTo<services::IHapticService>()
            .AsSingleton();
        app::CreateService(host->container, audio).ExclusivelyBindTo<services::IAudioService>().AsSingleton();
        app::CreateService(host->container, ads).ExclusivelyBindTo<services::IAdsService>().AsSingleton();
        // Attached once the three bindings are in, so that nothing resolves through a host that
        // still lacks them.
        app::AppHost::AttachAppHost(host);

        canvas = GameObject::Create("Canvas");
        GetRectTransform(*canvas);
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override {
        ResetServiceCaches();
        EngineTest::TearDown();
    }
    static void ResetServiceCaches() {
        app::AppHost::ResetForTests();
        services::HapticService::ResetForTests();
        services::AudioService::ResetForTests();
        services::AdsService::ResetForTests();
        services::AudioLibrary::ResetForTests();
    }

    // A button of type T, 200 × 100 in the middle of the screen, drawn by an image that takes the hits.
    template <class T>
    T* MakeButton(const std::string& name) {
        GameObject* go = GameObject::Create(name, &canvas->GetTransform());
        GetRectTransform(*go).SetSizeDelta(Vector2(200, 100));
        go->AddComponent<Image>();
        return go->AddComponent<T>();
    }

    // Down on the named object, held for the seconds (frames of dt), then up.
    static void PressFor(const std::string& name, float seconds, float dt = 0.05f) {
        // A failed ASSERT leaves only this function: the hold and release are then skipped, but
        // the calling test runs on.
        ASSERT_TRUE(PointerInjection::PressDown(name));
        // Adding 0.5 rounds to the nearest frame count: 0.3 s at 0.05 s gives 6 even if the
        // division lands just under 6, and 0.02 s gives no frame at all.
        Frames(static_cast<int>(seconds / dt + 0.5f), dt);
        ASSERT_TRUE(PointerInjection::Release(name));
    }

    // The fixture keeps its own references beside the container's, so the records stay readable
    // for the whole test; gtest builds a new fixture for each test, so none carry over.
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    std::shared_ptr<RecordingAds> ads = std::make_shared<RecordingAds>();
    GameObject* canvas = nullptr;
};

}  // namespace wf::ui::testing
