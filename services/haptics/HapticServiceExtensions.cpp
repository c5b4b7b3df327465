#include "services/haptics/HapticServiceExtensions.h"

namespace wf::services::HapticServiceExtensions {

void DoFeedback(IHapticService& service) {
    service.DoFeedback(HapticFeedbackType::LightImpact);
}
void DoSoftImpact(IHapticService& service, bool skipIfNotSupported) {
    service.DoFeedback(skipIfNotSupported ? HapticFeedbackType::SoftNoneImpact
                                          : HapticFeedbackType::SoftLightImpact);
}
void DoLightImpact(IHapticService& service) {
    service.DoFeedback(HapticFeedbackType::LightImpact);
}
void DoMediumImpact(IHapticService& service) {
    service.DoFeedback(HapticFeedbackType::MediumImpact);
}
void DoHeavyImpact(IHapticService& service) {
    service.DoFeedback(HapticFeedbackType::HeavyImpact);
}
void DoRigidImpact(IHapticService& service) {
    service.DoFeedback(HapticFeedbackType::RigidImpact);
}
void DoSuccess(IHapticService& service) {
    service.DoFeedback(HapticFeedbackType::Success);
}
void DoFailure(IHapticService& service) {
    service.DoFeedback(HapticFeedbackType::Failure);
}
void DoSelection(IHapticService& service) {
    service.DoFeedback(HapticFeedbackType::Selection);
}
void DoCustomFeedback(IHapticService& service, float amplitude, float frequency,
                      HapticFeedbackType fallback) {
    service.DoCustomFeedback({amplitude, frequency}, fallback);
}
void StartContinuousFeedback(IHapticService& service, float amplitude, float frequency, float duration) {
    service.StartContinuousFeedback({amplitude, frequency, duration});
}
void UpdateContinuousFeedback(IHapticService& service, float amplitude, float frequency) {
    service.UpdateContinuousFeedback({amplitude, frequency});
}
void DoMultipleFeedback(IHapticService& service, HapticFeedbackType feedbackType, int count, float interval,
                        const std::string& tag) {
    service.DoMultipleFeedback({feedbackType, count, interval, tag});
}
void DoMultipleFeedback(IHapticService& service, HapticFeedbackType feedbackType, int count,
                        const std::string& tag) {
    DoMultipleFeedback(service, feedbackType, count, 0, tag);
}
void DoInfiniteFeedback(IHapticService& service, HapticFeedbackType feedbackType, float interval,
                        const std::string& tag) {
    service.DoMultipleFeedback({feedbackType, -1, interval, tag});
}
void DoInfiniteFeedback(IHapticService& service, HapticFeedbackType feedbackType, const std::string& tag) {
    DoInfiniteFeedback(service, feedbackType, 0, tag);
}
void StopInfiniteFeedback(IHapticService& service, const std::string& tag) {
    service.StopMultipleFeedback(tag);
}

}  // namespace wf::services::HapticServiceExtensions
