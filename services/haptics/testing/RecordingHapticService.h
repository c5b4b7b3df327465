#pragma once
// A haptic service for tests: it keeps every single feedback asked for, while switched on, and does
// nothing else.

#include <functional>
#include <string>
#include <vector>

#include "services/haptics/IHapticService.h"

namespace wf::services::testing {

class RecordingHapticService : public IHapticService {
public:
    bool IsEnabled() const override { return enabled; }
    void SetIsEnabled(bool value) override { enabled = value; }
    bool IsSupported() const override { return true; }
    void DoFeedback(HapticFeedbackType type) override {
        feedbacks.push_back(type);
        if (onFeedback) onFeedback();
    }
    void DoMultipleFeedback(const HapticMultipleFeedbackOptions&) override {}
    void StopMultipleFeedback(const std::string&) override {}
    bool IsEmphasisSupported() const override { return false; }
    void DoCustomFeedback(const HapticEmphasisOptions& options, HapticFeedbackType fallback) override {
        if (enabled) customFeedbacks.push_back({options.Amplitude, options.Frequency, fallback});
    }
    void StartContinuousFeedback(const HapticEmphasisContinuousOptions& options) override {
        continuousStarts.push_back(options);
    }
    void UpdateContinuousFeedback(const HapticEmphasisOptions&) override {}
    void StopContinuousFeedback() override { ++continuousStops; }

    bool enabled = true;
    std::vector<HapticFeedbackType> feedbacks;
    struct Custom {
        float amplitude;
        float frequency;
        HapticFeedbackType fallback;
    };
    std::vector<Custom> customFeedbacks;
    std::vector<HapticEmphasisContinuousOptions> continuousStarts;
    int continuousStops = 0;
    // Called after each recorded feedback (to see what else had happened by then).
    std::function<void()> onFeedback;
};

}  // namespace wf::services::testing
