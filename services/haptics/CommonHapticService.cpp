/*
 * Single requests pass the enabled switch, the module check, the lock and the mapping of emphasis
 * kinds before they reach the platform module. Repeated ones are tween sequences whose callback
 * goes back through DoFeedback, so every repetition meets the same checks. The list of running
 * sequences lets them be stopped by tag or all together.
 */
#include "services/haptics/CommonHapticService.h"

#include <algorithm>

#include "app/host/IAppHost.h"
#include "app/host/ServiceContainer.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweening.h"

namespace wf::services {

CommonHapticService::~CommonHapticService() {
    // The sequences' callbacks hold this object's address, so none may outlive it.
    KillMultipleFeedbacks(nullptr);
}

void CommonHapticService::Run(app::IAppHost& appHost, const HapticServiceConfig& config) {
    app::IServiceContainer& container = appHost.ServiceContainer();
    std::shared_ptr<IHapticServiceModule> module = app::GetService<IHapticServiceModule>(container);
    if (!module) return;
    Run(std::move(module), app::GetService<IHapticServiceEmphasisModule>(container), config);
}

void CommonHapticService::Run(std::shared_ptr<IHapticServiceModule> module,
                              std::shared_ptr<IHapticServiceEmphasisModule> emphasis,
                              const HapticServiceConfig& config) {
    if (!module) return;
    _commonModule = std::move(module);
    // The switch may have been set before there was a module, so it is passed on here.
    _commonModule->SetIsEnabled(_isEnabled);
    _emphasisModule = std::move(emphasis);
    _playingLockDuration = config.PlayingLockDuration;
}

void CommonHapticService::SetIsEnabled(bool enabled) {
    _isEnabled = enabled;
    if (_commonModule) _commonModule->SetIsEnabled(enabled);
    if (!enabled) {
        // Calls the module directly, because the service's own StopContinuousFeedback does nothing
        // once _isEnabled is false.
        if (IsEmphasisSupported()) _emphasisModule->StopContinuousFeedback();
        KillMultipleFeedbacks(nullptr);
    }
}

bool CommonHapticService::IsEmphasisSupported() const {
    return _emphasisModule && _emphasisModule->IsEmphasisSupported();
}

void CommonHapticService::DoFeedback(HapticFeedbackType feedbackType) {
    if (!_isEnabled || feedbackType == HapticFeedbackType::None || !_commonModule) return;
    if (_playingLockDuration > 0) {
        // With a lock of 0.1 s, a request accepted at 0.01 blocks until 0.11: one at 0.06 is
        // dropped without extending the lock, and one at 0.13 passes.
        double now = Time::RealtimeSinceStartup();
        if (now < _playingLockTime) return;
        _playingLockTime = now + _playingLockDuration;
    }
    if (!IsEmphasisSupported()) {
        if (feedbackType == HapticFeedbackType::SoftNoneImpact) return;
        if (feedbackType == HapticFeedbackType::RigidImpact) feedbackType = HapticFeedbackType::MediumImpact;
        if (feedbackType == HapticFeedbackType::SoftLightImpact)
            feedbackType = HapticFeedbackType::LightImpact;
    }
    _commonModule->DoFeedback(feedbackType);
}

void CommonHapticService::DoMultipleFeedback(const HapticMultipleFeedbackOptions& options) {
    if (!_isEnabled || !_commonModule || options.FeedbackType == HapticFeedbackType::None ||
        options.Count == 0 || options.Interval <= 0)
        return;
    // Tags may repeat, so a finished sequence finds its own entry by this id.
    std::uint64_t id = ++_nextFeedbackId;
    HapticFeedbackType type = options.FeedbackType;
    Sequence sequence = Tweening::CreateSequence();
    // The callback comes before the interval, so a count of 3 at 0.2 s plays at 0, 0.2 and 0.4 s
    // and completes at 0.6 s. A negative count loops without end, and such an entry leaves the
    // list only by being stopped.
    sequence.AppendCallback([this, type] { DoFeedback(type); })
        .AppendInterval(options.Interval)
        .SetLoops(options.Count < 0 ? -1 : options.Count)
        .OnComplete([this, id] {
            std::erase_if(_activeMultipleFeedbacks, [id](const ActiveFeedback& f) { return f.id == id; });
        });
    _activeMultipleFeedbacks.push_back({sequence, options.Tag, id});
}

void CommonHapticService::StopMultipleFeedback(const std::string& tag) {
    if (!_isEnabled || !_commonModule) return;
    KillMultipleFeedbacks(tag.empty() ? nullptr : &tag);
}

void CommonHapticService::KillMultipleFeedbacks(const std::string* tag) {
    // Taken out of the list before they are killed, so that no callback sees a half-edited list.
    std::vector<ActiveFeedback> stopped;
    // The entries to keep go to the front. A null tag keeps none; with tags a, b, a and the tag a,
    // only b stays.
    auto keep = std::stable_partition(_activeMultipleFeedbacks.begin(), _activeMultipleFeedbacks.end(),
                                      [tag](const ActiveFeedback& f) { return tag && f.tag != *tag; });
    std::move(keep, _activeMultipleFeedbacks.end(), std::back_inserter(stopped));
    _activeMultipleFeedbacks.erase(keep, _activeMultipleFeedbacks.end());
    for (ActiveFeedback& feedback : stopped) feedback.sequence.Kill();
}

void CommonHapticService::DoCustomFeedback(const HapticEmphasisOptions& options,
                                           HapticFeedbackType fallback) {
    if (!_isEnabled) return;
    // A custom feedback played by the emphasis module bypasses the lock; the fallback is subject
    // to it.
    if (IsEmphasisSupported())
        _emphasisModule->DoCustomFeedback(options);
    else
        DoFeedback(fallback);
}

void CommonHapticService::StartContinuousFeedback(const HapticEmphasisContinuousOptions& options) {
    if (_isEnabled && IsEmphasisSupported()) _emphasisModule->StartContinuousFeedback(options);
}

void CommonHapticService::UpdateContinuousFeedback(const HapticEmphasisOptions& options) {
    if (_isEnabled && IsEmphasisSupported()) _emphasisModule->UpdateContinuousFeedback(options);
}

void CommonHapticService::StopContinuousFeedback() {
    if (_isEnabled && IsEmphasisSupported()) _emphasisModule->StopContinuousFeedback();
}

}  // namespace wf::services
