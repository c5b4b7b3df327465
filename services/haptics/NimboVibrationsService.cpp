#include "services/haptics/NimboVibrationsService.h"

namespace wf::services {

std::string ToString(VibrationType type) {
    switch (type) {
        case VibrationType::None:
            return "None";
        case VibrationType::Standard:
            return "Standard";
        case VibrationType::Alert:
            return "Alert";
        case VibrationType::Peek:
            return "Peek";
        case VibrationType::Pop:
            return "Pop";
        case VibrationType::Cancel:
            return "Cancel";
        case VibrationType::TryAgain:
            return "TryAgain";
        case VibrationType::Failed:
            return "Failed";
        case VibrationType::NotificationSuccess:
            return "NotificationSuccess";
        case VibrationType::NotificationWarning:
            return "NotificationWarning";
        case VibrationType::NotificationError:
            return "NotificationError";
        case VibrationType::ImpactLight:
            return "ImpactLight";
        case VibrationType::ImpactMedium:
            return "ImpactMedium";
        case VibrationType::ImpactHeavy:
            return "ImpactHeavy";
        case VibrationType::Selection:
            return "Selection";
        case VibrationType::ImpactSoft:
            return "ImpactSoft";
    }
    return std::to_string(static_cast<int>(type));
}

VibrationType NimboVibrationsService::VibrationFor(HapticFeedbackType feedbackType) {
    switch (feedbackType) {
        case HapticFeedbackType::SoftLightImpact:
            return VibrationType::ImpactSoft;
        case HapticFeedbackType::MediumImpact:
            return VibrationType::ImpactMedium;
        case HapticFeedbackType::HeavyImpact:
        case HapticFeedbackType::RigidImpact:
            return VibrationType::ImpactHeavy;
        case HapticFeedbackType::Success:
            return VibrationType::NotificationSuccess;
        case HapticFeedbackType::Failure:
            return VibrationType::NotificationError;
        case HapticFeedbackType::Selection:
            return VibrationType::Selection;
        default:
            return VibrationType::ImpactLight;
    }
}

void NimboVibrationsService::DoFeedback(HapticFeedbackType feedbackType) {
    VibrationType vibration = VibrationFor(feedbackType);
    if (_isEnabled) PlayVibrationImpl(vibration);
}

void NimboVibrationsService::PlayVibration(VibrationType vibrationType) {
    if (vibrationType != VibrationType::None && _isEnabled) PlayVibrationImpl(vibrationType);
}

}  // namespace wf::services
