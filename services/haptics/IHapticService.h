#pragma once
// Haptic feedback as the game asks for it: abstract feedback kinds, repeated feedbacks by tag and the
// optional amplitude/frequency ("emphasis") control, plus HapticService, the static door to the host's
// IHapticService. Main thread only.

#include <string>

#include "app/core/ServiceSingleton.h"

namespace wf::app {
class IAppHost;
}

namespace wf::services {

enum class HapticFeedbackType {
    None = 0,
    SoftLightImpact = 1,
    LightImpact = 2,
    MediumImpact = 3,
    HeavyImpact = 4,
    RigidImpact = 5,
    Success = 6,
    Failure = 7,
    Warning = 8,
    Selection = 9,
    SoftNoneImpact = 10,
    Default = LightImpact,
};

// The kind's name ("LightImpact"); the number for values outside the enumeration.
std::string ToString(HapticFeedbackType type);

struct HapticMultipleFeedbackOptions {
    HapticFeedbackType FeedbackType = HapticFeedbackType::None;
    // -1 repeats without end.
    int Count = 0;
    // Seconds between two feedbacks.
    float Interval = 0;
    std::string Tag;
};

struct HapticEmphasisOptions {
    float Amplitude = 0;
    float Frequency = 0;
};

struct HapticEmphasisContinuousOptions {
    float Amplitude = 0;
    float Frequency = 0;
    float Duration = 0;
};

class IHapticService {
public:
    virtual ~IHapticService() = default;
    virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool enabled) = 0;
    virtual bool IsSupported() const = 0;
    virtual void DoFeedback(HapticFeedbackType feedbackType) = 0;
    virtual void DoMultipleFeedback(const HapticMultipleFeedbackOptions& options) = 0;
    // An empty tag stops every repeated feedback.
    virtual void StopMultipleFeedback(const std::string& tag) = 0;
    virtual bool IsEmphasisSupported() const = 0;
    virtual void DoCustomFeedback(const HapticEmphasisOptions& options, HapticFeedbackType fallback) = 0;
    virtual void StartContinuousFeedback(const HapticEmphasisContinuousOptions& options) = 0;
    virtual void UpdateContinuousFeedback(const HapticEmphasisOptions& options) = 0;
    virtual void StopContinuousFeedback() = 0;
};

struct HapticServiceConfig;

// The static door: HapticService::Instance() is the container's IHapticService (it must be registered).
class HapticService : public app::ServiceSingleton<IHapticService> {
public:
    // False when the container already holds an IHapticService; otherwise binds CommonHapticService
    // exclusively as the singleton IHapticService and returns true.
    static bool TryConfigureDefaultService(app::IAppHost& appHost);
    // Runs the container's IHapticService with config when it is a CommonHapticService.
    static void TryRunDefaultService(app::IAppHost& appHost, const HapticServiceConfig& config);
};

}  // namespace wf::services
