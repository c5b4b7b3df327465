#pragma once
// Shortcuts over IHapticService.

#include <string>

#include "services/haptics/IHapticService.h"

namespace wf::services::HapticServiceExtensions {

void DoFeedback(IHapticService& service);
// skipIfNotSupported: a soft impact that is dropped where the device cannot soften it, instead of being
// played as a light impact.
void DoSoftImpact(IHapticService& service, bool skipIfNotSupported);
void DoLightImpact(IHapticService& service);
void DoMediumImpact(IHapticService& service);
void DoHeavyImpact(IHapticService& service);
void DoRigidImpact(IHapticService& service);
void DoSuccess(IHapticService& service);
void DoFailure(IHapticService& service);
void DoSelection(IHapticService& service);
void DoCustomFeedback(IHapticService& service, float amplitude, float frequency, HapticFeedbackType fallback);
void StartContinuousFeedback(IHapticService& service, float amplitude, float frequency, float duration);
void UpdateContinuousFeedback(IHapticService& service, float amplitude, float frequency);
void DoMultipleFeedback(IHapticService& service, HapticFeedbackType feedbackType, int count, float interval,
                        const std::string& tag);
void DoMultipleFeedback(IHapticService& service, HapticFeedbackType feedbackType, int count,
                        const std::string& tag);
void DoInfiniteFeedback(IHapticService& service, HapticFeedbackType feedbackType, float interval,
                        const std::string& tag);
void DoInfiniteFeedback(IHapticService& service, HapticFeedbackType feedbackType, const std::string& tag);
void StopInfiniteFeedback(IHapticService& service, const std::string& tag);

}  // namespace wf::services::HapticServiceExtensions
