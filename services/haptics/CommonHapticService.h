#pragma once
// The default haptic service: drops requests while switched off, without a platform module or inside
// the lock window after the previous accepted one (real time, unaffected by time scale), maps kinds that
// need emphasis to nearby ones when the device has none, runs repeated feedbacks on timer sequences (game
// time) and hands each single feedback to the platform module found when it is run.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "services/haptics/HapticServiceConfig.h"
#include "services/haptics/IHapticService.h"
#include "services/haptics/IHapticServiceModule.h"

namespace wf::app {
class IAppHost;
}

namespace wf::services {

class CommonHapticService : public IHapticService {
public:
    CommonHapticService() = default;
    ~CommonHapticService() override;
    CommonHapticService(const CommonHapticService&) = delete;
    CommonHapticService& operator=(const CommonHapticService&) = delete;

    bool IsEnabled() const override { return _isEnabled; }
    // Passes the value on to the platform module; switching off also stops continuous feedback and every
    // repeated feedback (switching on again restarts none).
    void SetIsEnabled(bool enabled) override;
    bool IsSupported() const override { return _commonModule != nullptr; }
    void DoFeedback(HapticFeedbackType feedbackType) override;
    void DoMultipleFeedback(const HapticMultipleFeedbackOptions& options) override;
    void StopMultipleFeedback(const std::string& tag) override;
    bool IsEmphasisSupported() const override;
    void DoCustomFeedback(const HapticEmphasisOptions& options, HapticFeedbackType fallback) override;
    void StartContinuousFeedback(const HapticEmphasisContinuousOptions& options) override;
    void UpdateContinuousFeedback(const HapticEmphasisOptions& options) override;
    void StopContinuousFeedback() override;

    // Takes the container's platform module (and optional emphasis module) and the lock duration. Without
    // a module nothing is taken and the service stays unsupported.
    void Run(app::IAppHost& appHost, const HapticServiceConfig& config);
    // The same with the modules given directly (hosts without a container, tests).
    void Run(std::shared_ptr<IHapticServiceModule> module,
             std::shared_ptr<IHapticServiceEmphasisModule> emphasis, const HapticServiceConfig& config);

    // Number of repeated feedbacks now running.
    std::size_t ActiveMultipleFeedbackCount() const { return _activeMultipleFeedbacks.size(); }

private:
    struct ActiveFeedback {
        Sequence sequence;
        std::string tag;
        std::uint64_t id;
    };
    void KillMultipleFeedbacks(const std::string* tag);

    bool _isEnabled = false;
    std::shared_ptr<IHapticServiceModule> _commonModule;
    std::shared_ptr<IHapticServiceEmphasisModule> _emphasisModule;
    std::vector<ActiveFeedback> _activeMultipleFeedbacks;
    float _playingLockDuration = 0;
    double _playingLockTime = 0;
    std::uint64_t _nextFeedbackId = 0;
};

}  // namespace wf::services
