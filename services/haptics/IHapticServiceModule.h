#pragma once
// The platform's part of haptics: renders one feedback kind on the device.

#include "services/haptics/IHapticService.h"

namespace wf::services {

class IHapticServiceModule {
public:
    virtual ~IHapticServiceModule() = default;
    virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool enabled) = 0;
    virtual void DoFeedback(HapticFeedbackType feedbackType) = 0;
};

// An optional platform part with amplitude and frequency control. Nothing in the game binds one, so
// emphasis is never supported there.
class IHapticServiceEmphasisModule {
public:
    virtual ~IHapticServiceEmphasisModule() = default;
    virtual bool IsEmphasisSupported() const = 0;
    virtual void DoCustomFeedback(const HapticEmphasisOptions& options) = 0;
    virtual void StartContinuousFeedback(const HapticEmphasisContinuousOptions& options) = 0;
    virtual void UpdateContinuousFeedback(const HapticEmphasisOptions& options) = 0;
    virtual void StopContinuousFeedback() = 0;
};

}  // namespace wf::services
